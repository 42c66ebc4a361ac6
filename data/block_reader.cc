#include "data/block_reader.h"

#include <fcntl.h>

#include <cstring>

namespace kanaboshi {
namespace {

constexpr size_t kBufferBytes = 64 * 1024;

}  // namespace

BlockReader::BlockReader(const std::filesystem::path& path, size_t block_size)
    : file_(path, O_RDONLY), block_size_(block_size), buffer_(kBufferBytes + block_size) {}

// Moves the unread tail to the front and reads more behind it. Returns false
// once the file has no more bytes.
bool BlockReader::Refill() {
  if (at_eof_) return false;
  const size_t tail = end_ - begin_;
  std::memmove(buffer_.data(), buffer_.data() + begin_, tail);
  begin_ = 0;
  end_ = tail;
  const size_t wanted = buffer_.size() - end_;
  const size_t got = file_.ReadAt(buffer_.data() + end_, wanted, file_offset_);
  file_offset_ += static_cast<off_t>(got);
  end_ += got;
  at_eof_ = got < wanted;
  return got > 0;
}

}  // namespace kanaboshi
