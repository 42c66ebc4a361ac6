// Reads a line file as consecutive fixed-size blocks, one line per block.
#ifndef KANABOSHI_DATA_IO_BLOCK_READER_H_
#define KANABOSHI_DATA_IO_BLOCK_READER_H_

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "data/io/line_source.h"
#include "data/io/posix_file.h"

namespace kanaboshi {

// Nothing looks for line ends: the file is cut into blocks of `block_size`
// bytes from its start, and a piece shorter than a block at the end is never
// returned. The file is opened for reading only and read front to back
// through a fixed buffer, so memory does not grow with the file. Only a
// regular file is read, and only up to the length it had when it was opened:
// a pipe, a device or a file that keeps growing can neither block the reader
// nor feed it for ever.
class BlockReader {
 public:
  // Opens the source's file; throws the input/output error when it cannot be
  // opened, and the invalid-file-name error when it is not a regular file.
  // Bytes in memory are read in place.
  BlockReader(const LineSource& source, size_t block_size);

  // Sets `*block` to the next whole block and returns true; returns false at
  // the end of the file. The view stays valid until the next call. Throws the
  // input/output error when a read fails.
  bool Next(std::string_view* block) {
    while (end_ - begin_ < block_size_) {
      if (!Refill()) return false;
    }
    *block = std::string_view(data_ + begin_, block_size_);
    begin_ += block_size_;
    ++block_number_;
    return true;
  }

  // The 1-based number of the block that Next() returned last, which is the
  // line number a reader reports; 0 before the first.
  size_t BlockNumber() const { return block_number_; }

 private:
  bool Refill();

  std::optional<PosixFile> file_;  // nothing for bytes in memory
  off_t file_length_ = 0;          // at opening; nothing behind it is read
  off_t file_offset_ = 0;          // where the next read starts
  size_t block_size_;
  std::vector<char> buffer_;
  const char* data_;  // buffer_'s bytes, or the bytes in memory
  size_t begin_ = 0;  // first unread byte in data_
  size_t end_ = 0;    // one past the last valid byte in data_
  bool at_eof_ = false;
  size_t block_number_ = 0;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_IO_BLOCK_READER_H_
