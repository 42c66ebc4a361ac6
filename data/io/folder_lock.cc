#include "data/io/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "data/io/error.h"

namespace kanaboshi {
namespace {

constexpr std::chrono::milliseconds kRetryEvery{20};

// A folder that may not be written can still be locked through a lock file
// that is there already: a read-only descriptor takes a flock(2) lock too.
int OpenLockFile(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd >= 0 || (errno != EACCES && errno != EROFS)) {
    if (fd < 0) throw IoError(errno);
    return fd;
  }
  const int refusal = errno;
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  // No lock file, and none may be made: the folder may not be written.
  if (fd < 0) throw IoError(errno == ENOENT ? refusal : errno);
  return fd;
}

// Whether the lock was taken before `deadline`.
bool LockBefore(int fd, std::chrono::steady_clock::time_point deadline) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) throw IoError(errno);
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kRetryEvery);
  }
  return true;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait)
    : folder_(folder) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  bool locked = false;
  NamingFile(kLockFileName, [&] {
    fd_ = OpenLockFile(folder / kLockFileName);
    try {
      locked = LockBefore(fd_, deadline);
    } catch (const Error&) {
      ::close(fd_);
      throw;
    }
  });
  if (!locked) {
    ::close(fd_);
    throw Error(kBusyMessage);
  }
}

DataFolderLock::~DataFolderLock() { ::close(fd_); }

}  // namespace kanaboshi
