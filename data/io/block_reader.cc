#include "data/io/block_reader.h"

#include <fcntl.h>

#include <algorithm>
#include <cstring>

namespace kanaboshi {
namespace {

constexpr size_t kBufferBytes = 64 * 1024;

}  // namespace

// O_NONBLOCK keeps the open of a pipe from waiting for a writer; the pipe is
// then refused as not a regular file. A small file gets a buffer no larger
// than itself.
BlockReader::BlockReader(const LineSource& source, size_t block_size)
    : block_size_(block_size), data_(source.bytes().data()) {
  if (const std::filesystem::path* path = source.path()) {
    file_.emplace(*path, O_RDONLY | O_NONBLOCK);
    file_length_ = file_->RegularFileLength();
    buffer_.resize(std::min(kBufferBytes, static_cast<size_t>(file_length_)) + block_size);
    data_ = buffer_.data();
  } else {
    end_ = source.bytes().size();
    at_eof_ = true;
  }
}

// Moves the unread tail to the front and reads more behind it. Returns false
// once the file has no more bytes.
bool BlockReader::Refill() {
  if (at_eof_) return false;
  const size_t tail = end_ - begin_;
  std::memmove(buffer_.data(), buffer_.data() + begin_, tail);
  begin_ = 0;
  end_ = tail;
  const size_t wanted = buffer_.size() - end_;
  const size_t left = static_cast<size_t>(file_length_ - file_offset_);
  const size_t got = file_->ReadAt(buffer_.data() + end_, std::min(wanted, left), file_offset_);
  file_offset_ += static_cast<off_t>(got);
  end_ += got;
  at_eof_ = got < wanted;
  return got > 0;
}

}  // namespace kanaboshi
