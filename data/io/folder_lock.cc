#include "data/io/folder_lock.h"

#include <fcntl.h>

#include <cerrno>

#include "data/io/error.h"

namespace kanaboshi {
namespace {

// A folder that may not be written can still be locked through a lock file
// that is there already: a read-only descriptor takes a flock(2) lock too.
// A reader makes none, so that reading leaves the folder as it is: -1 when
// there is none.
int OpenLockFile(const std::filesystem::path& path, LockKind kind) {
  if (kind == LockKind::kShared) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno != ENOENT) throw IoError(errno);
    return fd;
  }
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd >= 0 || (errno != EACCES && errno != EROFS)) {
    if (fd < 0) throw IoError(errno);
    return fd;
  }
  const int refusal = errno;
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd >= 0) return fd;
  // No lock file, and none may be made: the folder may not be written.
  throw IoError(errno == ENOENT ? refusal : errno);
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder, LockKind kind,
                               std::chrono::milliseconds wait)
    : folder_(folder), kind_(kind) {
  NamingFile(kLockFileName, [&] {
    const int fd = OpenLockFile(folder / kLockFileName, kind);
    if (fd >= 0) lock_.emplace(fd, kind, wait);
  });
  if (lock_ && !lock_->held()) throw Error(kBusyMessage);
}

}  // namespace kanaboshi
