#include "data/block_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "data/error.h"

namespace kanaboshi {
namespace {

constexpr size_t kBufferBytes = 64 * 1024;

}  // namespace

BlockReader::BlockReader(const std::filesystem::path& path, size_t block_size)
    : block_size_(block_size), buffer_(kBufferBytes + block_size) {
  do {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) throw IoError(errno);
}

BlockReader::~BlockReader() { ::close(fd_); }

// Moves the unread tail to the front and reads more behind it. Returns false
// once the file has no more bytes.
bool BlockReader::Refill() {
  if (at_eof_) return false;
  const size_t tail = end_ - begin_;
  std::memmove(buffer_.data(), buffer_.data() + begin_, tail);
  begin_ = 0;
  end_ = tail;
  ssize_t n;
  do {
    n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
  } while (n < 0 && errno == EINTR);
  if (n < 0) throw IoError(errno);
  if (n == 0) at_eof_ = true;
  end_ += static_cast<size_t>(n);
  return n > 0;
}

}  // namespace kanaboshi
