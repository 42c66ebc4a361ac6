// Preloaded into a child process: every flush of a regular file fails with
// EIO, as on a disk that cannot write what it was given, so that a test sees
// what a writer does when its new file never reaches the disk whole. Folders
// are flushed as usual.
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

extern "C" int fsync(int fd) {
  struct stat status;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    errno = EIO;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}
