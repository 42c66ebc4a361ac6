#include "data/io/file_lock.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "data/io/error.h"

namespace kanaboshi {
namespace {

constexpr std::chrono::milliseconds kRetryEvery{20};

// Whether the lock was taken before `deadline`; LOCK_NB and retries, so
// that the wait has an end.
bool LockBefore(int fd, int operation, std::chrono::steady_clock::time_point deadline) {
  while (::flock(fd, operation | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) throw IoError(errno);
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kRetryEvery);
  }
  return true;
}

}  // namespace

FileLock::FileLock(int fd, LockKind kind, std::chrono::milliseconds wait) : fd_(fd) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  try {
    if (LockBefore(fd_, kind == LockKind::kExclusive ? LOCK_EX : LOCK_SH, deadline)) return;
  } catch (const Error&) {
    ::close(fd_);
    throw;
  }
  ::close(fd_);
  fd_ = -1;
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace kanaboshi
