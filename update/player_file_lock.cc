#include "update/player_file_lock.h"

#include <fcntl.h>

#include <chrono>

namespace kanaboshi {

PlayerFileLock::PlayerFileLock(const std::filesystem::path& path) {
  // O_NONBLOCK: a FIFO in the file's place must not hold the update here.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  lock_.emplace(fd, LockKind::kExclusive, std::chrono::milliseconds(0));
  held_elsewhere_ = !lock_->held();
}

}  // namespace kanaboshi
