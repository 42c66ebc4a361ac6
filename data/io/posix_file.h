// A file descriptor that throws the input/output error when a call fails, so
// that each file is opened, used and closed within one operation.
#ifndef KANABOSHI_DATA_IO_POSIX_FILE_H_
#define KANABOSHI_DATA_IO_POSIX_FILE_H_

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace kanaboshi {

class PosixFile {
 public:
  // Opens `path` with the open(2) `flags`; new files get mode 0666 less the
  // umask. Throws the input/output error when it cannot be opened.
  PosixFile(const std::filesystem::path& path, int flags);
  ~PosixFile();  // closes a file that Close() did not
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  // The file's length in bytes.
  off_t Length() const;

  // The length of a regular file. Anything else (a folder, a pipe, a device)
  // has no end to read to and throws the invalid-file-name error.
  off_t RegularFileLength() const;

  // Reads up to `size` bytes from `offset`; fewer only at the end of the file.
  size_t ReadAt(char* buffer, size_t size, off_t offset) const;

  // Writes every byte of `bytes` at `offset`, or at the current position when
  // `offset` is negative. A write that moves no byte is the disk-full error.
  void WriteAt(std::string_view bytes, off_t offset);
  void Write(std::string_view bytes) { WriteAt(bytes, -1); }

  // Closes the file; a failing close (a delayed write error) throws.
  void Close();

 private:
  int fd_;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_IO_POSIX_FILE_H_
