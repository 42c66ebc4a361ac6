// Helpers shared by the fuzz targets: invariant checks that name what broke,
// and files held in memory.
#ifndef KANABOSHI_FUZZ_FUZZ_SUPPORT_H_
#define KANABOSHI_FUZZ_FUZZ_SUPPORT_H_

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

// Aborts with the condition's text, so that the crash log says which
// invariant an input broke; libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                     \
  do {                                                            \
    if (!(condition)) {                                           \
      std::fprintf(stderr, "invariant broken: %s\n", #condition); \
      std::abort();                                               \
    }                                                             \
  } while (0)

namespace kanaboshi::fuzz {

// A regular file that lives in memory and is opened by its /proc/self/fd
// path, so the code under test opens, reads and writes it as it would a file
// on disk, without the cost of a disk beneath.
class MemoryFile {
 public:
  explicit MemoryFile(const char* name)
      : fd_(::memfd_create(name, MFD_CLOEXEC)), path_("/proc/self/fd/" + std::to_string(fd_)) {
    FUZZ_CHECK(fd_ >= 0);
  }
  ~MemoryFile() { ::close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  // Makes `bytes` the whole content; returns the path to open it by.
  const std::filesystem::path& Hold(std::string_view bytes) {
    FUZZ_CHECK(::pwrite(fd_, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
    FUZZ_CHECK(::ftruncate(fd_, static_cast<off_t>(bytes.size())) == 0);
    return path_;
  }

  // The whole content as it is now.
  std::string Content() const {
    std::string bytes(static_cast<size_t>(::lseek(fd_, 0, SEEK_END)), '\0');
    FUZZ_CHECK(::pread(fd_, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
    return bytes;
  }

 private:
  int fd_;
  std::filesystem::path path_;
};

}  // namespace kanaboshi::fuzz

#endif  // KANABOSHI_FUZZ_FUZZ_SUPPORT_H_
