// The fuzz targets' scratch folder and file writes.
#ifndef KANABOSHI_FUZZ_FUZZ_FILES_H_
#define KANABOSHI_FUZZ_FUZZ_FILES_H_

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// A scratch folder, removed when the fuzzer exits. In memory where the
// system has a place for it: a target that commits files flushes them to the
// disk, which on a real disk slows a run a hundredfold.
struct ScratchDir {
  ScratchDir() {
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string templ = (base / "kanaboshi-fuzz-XXXXXX").string();
    if (mkdtemp(templ.data()) == nullptr) std::abort();
    path = templ;
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::filesystem::path path;
};

// Writes `bytes` as the whole file at `path`, and returns the path.
inline std::filesystem::path WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

#endif  // KANABOSHI_FUZZ_FUZZ_FILES_H_
