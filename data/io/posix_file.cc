/*
 * Keeps one descriptor from open to close and turns failing system calls into thrown errors by way
 * of IoError. Reads and writes loop until the request is met, so a short transfer or a signal does
 * not reach the caller. An fd_ of -1 means closed, which tells the destructor to leave it alone.
 */
#include "data/io/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "data/io/error.h"

namespace kanaboshi {

PosixFile::PosixFile(const std::filesystem::path& path, int flags) {
  do {
    fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) throw IoError(errno);
}

PosixFile::~PosixFile() {
  if (fd_ >= 0) ::close(fd_);
}

off_t PosixFile::Length() const {
  struct stat status;
  if (::fstat(fd_, &status) != 0) throw IoError(errno);
  return status.st_size;
}

off_t PosixFile::RegularFileLength() const {
  struct stat status;
  if (::fstat(fd_, &status) != 0) throw IoError(errno);
  if (!S_ISREG(status.st_mode)) throw IoFailure(IoErrorMessage(kInvalidFileName));
  return status.st_size;
}

size_t PosixFile::ReadAt(char* buffer, size_t size, off_t offset) const {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd_, buffer + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw IoError(errno);
    // pread gives 0 at the end of the file: 100 bytes asked for at offset 950 of a 1000-byte file
    // return 50.
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

void PosixFile::WriteAt(std::string_view bytes, off_t offset) {
  size_t done = 0;
  while (done < bytes.size()) {
    const char* data = bytes.data() + done;
    const size_t size = bytes.size() - done;
    const ssize_t n = offset < 0 ? ::write(fd_, data, size)
                                 : ::pwrite(fd_, data, size, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw IoError(errno);
    if (n == 0) throw IoError(ENOSPC);
    done += static_cast<size_t>(n);
  }
}

void PosixFile::Close() {
  const int fd = fd_;
  // Cleared before the close, so that the destructor does not close the same number again when the
  // next line throws.
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) throw IoError(errno);
}

}  // namespace kanaboshi
