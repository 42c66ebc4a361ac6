// The lock of a data folder: one change of its files at a time, and no
// reader while a change is made.
#ifndef KANABOSHI_DATA_IO_FOLDER_LOCK_H_
#define KANABOSHI_DATA_IO_FOLDER_LOCK_H_

#include <chrono>
#include <filesystem>
#include <optional>

#include "data/io/file_lock.h"
#include "data/text/messages.h"

namespace kanaboshi {

// The lock file in the data folder; its bytes mean nothing.
inline constexpr char kLockFileName[] = "Kanaboshi.lock";

// How long a writer waits for another one to finish, and a reader for a
// writer.
inline constexpr std::chrono::milliseconds kWriterWait{5000};

// The refusal of a writer or a reader that waited for the lock in vain.
using messages::kBusyMessage;

// A FileLock on Kanaboshi.lock in a data folder. A writer holds it
// exclusive from before it reads the files it changes until after its
// commit, so that no write rests on a stale read; a reader holds it shared
// while it reads the files, so that it sees them all from before a change
// or all from after it.
class DataFolderLock {
 public:
  // Takes the lock, waiting up to `wait` for a holder that excludes it; an
  // exclusive lock creates the lock file when it is missing. Throws an Error with
  // kBusyMessage when the wait runs out, and the input/output error, named
  // after the lock file, when it cannot be opened or locked. A shared lock
  // of a folder without a lock file holds nothing: no writer has changed
  // that folder yet.
  explicit DataFolderLock(const std::filesystem::path& folder, LockKind kind = LockKind::kExclusive,
                          std::chrono::milliseconds wait = kWriterWait);

  const std::filesystem::path& folder() const { return folder_; }
  LockKind kind() const { return kind_; }

 private:
  std::filesystem::path folder_;
  LockKind kind_;
  std::optional<FileLock> lock_;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_IO_FOLDER_LOCK_H_
