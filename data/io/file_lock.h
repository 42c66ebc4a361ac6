// An flock(2) lock on one open file: the one way the program keeps two
// processes (or two opens in one process) from working on the same files at
// once. flock, not fcntl: a process loses its fcntl locks on a file when it
// closes any descriptor of it, and the code under a lock opens and closes
// the locked files freely. The lock goes with the process, so a killed
// holder never leaves a file locked.
#ifndef KANABOSHI_DATA_IO_FILE_LOCK_H_
#define KANABOSHI_DATA_IO_FILE_LOCK_H_

#include <chrono>

namespace kanaboshi {

// Exclusive for those who change the files, shared for those who only read
// them: readers never wait on each other, only on a writer.
enum class LockKind { kExclusive, kShared };

class FileLock {
 public:
  // Takes `kind` on the open descriptor `fd`, which the lock owns from here
  // on, retrying until `wait` has passed while another open holds a lock
  // that excludes it. Whether it was taken tells held(); one not taken has
  // closed the descriptor. Throws the input/output error, the descriptor
  // closed, when the file system refuses locks.
  FileLock(int fd, LockKind kind, std::chrono::milliseconds wait);
  ~FileLock();  // closing the last descriptor of the open file releases it
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_IO_FILE_LOCK_H_
