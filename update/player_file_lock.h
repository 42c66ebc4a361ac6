// An exclusive lock on the player file for the length of one update. Each
// store opens the file, finds the end and writes there; two updates at once
// (two command lines, or the command line and the window) could both write
// at the same end and lose a record.
#ifndef KANABOSHI_UPDATE_PLAYER_FILE_LOCK_H_
#define KANABOSHI_UPDATE_PLAYER_FILE_LOCK_H_

#include <filesystem>
#include <optional>

#include "data/io/file_lock.h"

namespace kanaboshi {

class PlayerFileLock {
 public:
  // Takes an flock(2) lock on `path` without waiting; the file is opened for
  // reading only and never created or changed. A file that cannot be opened
  // is not locked: the update's first store reports why, as it would
  // without the lock. Throws the input/output error when the file system
  // refuses locks.
  explicit PlayerFileLock(const std::filesystem::path& path);

  // Whether another open of the file, in this process or another, holds the
  // lock; this one then holds nothing.
  bool held_elsewhere() const { return held_elsewhere_; }

 private:
  std::optional<FileLock> lock_;  // nothing when the file cannot be opened
  bool held_elsewhere_ = false;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_UPDATE_PLAYER_FILE_LOCK_H_
