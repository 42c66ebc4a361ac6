/*
 * Runs a test's body in a forked child and brings its text back through a pipe, so that limits and
 * user changes, which a process cannot always undo, end with the child. The other functions
 * prepare that child or the folder it works in. OpenToOthers has to run while the caller still has
 * the rights to change the folder, so before DropRootRights.
 */
#include "tests/support/child_process.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace kanaboshi::test_support {
namespace {

// Serves as both the user and the group number.
constexpr uid_t kNobody = 65534;

}  // namespace

std::string RunInChild(const std::function<std::string()>& body) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::close(pipe_fds[0]);
    std::string text;
    // An exception must not unwind into the child's copy of the test runner, so it travels back as
    // text.
    try {
      text = body();
    } catch (const std::exception& e) {
      text = std::string("exception: ") + e.what();
    }
    // A short write counts as a failure, so the parent never takes a cut text for a whole one.
    const bool written =
        ::write(pipe_fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::_exit(written ? 0 : 1);
  }
  ::close(pipe_fds[1]);
  // Read to the end before waiting: a child whose text overfills the pipe blocks until someone
  // reads, and waiting first would hang both.
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, n);
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("child failed");
  return text;
}

void LimitFileSize(off_t bytes) {
  // Past the limit the kernel sends SIGXFSZ; ignored, the write fails instead.
  ::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit = {static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit failed");
}

void DropRootRights() {
  if (::geteuid() != 0) return;
  // The group goes first, because after setuid the process no longer has the right to change it.
  if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
    throw std::runtime_error("cannot become nobody");
  }
}

void OpenToOthers(const std::filesystem::path& dir) {
  using std::filesystem::perms;
  // The iterator visits only what is inside, so the folder itself is opened here.
  std::filesystem::permissions(dir, perms::all);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    std::filesystem::permissions(entry.path(), entry.is_directory()
                                                   ? perms::all
                                                   : perms::owner_read | perms::owner_write |
                                                         perms::group_read | perms::group_write |
                                                         perms::others_read | perms::others_write);
  }
}

}  // namespace kanaboshi::test_support
