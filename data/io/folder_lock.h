// The writers' lock of a data folder: one change of its files at a time.
#ifndef KANABOSHI_DATA_IO_FOLDER_LOCK_H_
#define KANABOSHI_DATA_IO_FOLDER_LOCK_H_

#include <chrono>
#include <filesystem>

#include "data/text/messages.h"

namespace kanaboshi {

// The lock file in the data folder; its bytes mean nothing.
inline constexpr char kLockFileName[] = "Kanaboshi.lock";

// How long a writer waits for another one to finish.
inline constexpr std::chrono::milliseconds kWriterWait{5000};

// The refusal of a writer that waited for the lock in vain.
using messages::kBusyMessage;

// An exclusive flock(2) lock on Kanaboshi.lock in a data folder, held from
// before a writer reads the files it changes until after its commit, so
// that no write rests on a stale read. Readers take no lock. The lock goes
// with the process, so a killed writer never leaves the folder locked.
class DataFolderLock {
 public:
  // Creates the lock file when it is missing and takes the lock, waiting up
  // to `wait` for another holder. Throws an Error with kBusyMessage when the
  // wait runs out, and the input/output error, named after the lock file,
  // when it cannot be opened or locked.
  explicit DataFolderLock(const std::filesystem::path& folder,
                          std::chrono::milliseconds wait = kWriterWait);
  ~DataFolderLock();  // releases the lock
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  int fd_ = -1;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_IO_FOLDER_LOCK_H_
