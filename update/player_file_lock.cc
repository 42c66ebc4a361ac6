#include "update/player_file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "data/io/error.h"

namespace kanaboshi {
namespace {

// flock, not fcntl: a process loses its fcntl locks on a file when it
// closes any descriptor of it, and every store closes the file it opened.
int TryLock(int fd) {
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : errno;
}

}  // namespace

PlayerFileLock::PlayerFileLock(const std::filesystem::path& path) {
  // O_NONBLOCK: a FIFO in the file's place must not hold the update here.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) return;
  const int error = TryLock(fd_);
  if (error == 0) return;
  ::close(fd_);
  fd_ = -1;
  if (error != EWOULDBLOCK) throw IoError(error);
  held_elsewhere_ = true;
}

PlayerFileLock::~PlayerFileLock() {
  // Closing the last descriptor of the open file releases its lock.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace kanaboshi
