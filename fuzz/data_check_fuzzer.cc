// Feeds arbitrary bytes as the two data files to the check, and checks what
// it finds: each file's faults in line order, on lines the file has.
//
// Input layout: bytes 0-1 give the ratings file's length; the ratings file
// and, for the rest, the round card file follow. Inputs are capped at 64 KiB:
// larger files only repeat the block walk that smaller ones already cover.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "data/check/folder_check.h"

namespace {

constexpr size_t kMaxInput = 64 * 1024;

// The scratch folder, removed when the fuzzer exits.
const std::filesystem::path& ScratchDir() {
  static const struct Dir {
    Dir() {
      std::string templ =
          (std::filesystem::temp_directory_path() / "kanaboshi-fuzz-XXXXXX").string();
      if (mkdtemp(templ.data()) == nullptr) std::abort();
      path = templ;
    }
    ~Dir() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
  } dir;
  return dir.path;
}

void WriteFile(const char* name, std::string_view bytes) {
  std::ofstream(ScratchDir() / name, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Faults in line order within each file, each on a line that the file has
// (or the one after its last whole line, for a short piece at the end).
void CheckFaults(const kanaboshi::DataFaults& faults, size_t ratings_bytes, size_t rounds_bytes) {
  size_t last_line = 0;
  std::string last_file;
  for (const kanaboshi::DataFault& fault : faults) {
    if (fault.message.empty()) std::abort();
    if (fault.file != last_file) last_line = 0;
    if (fault.line < last_line) std::abort();
    const bool ratings = fault.file == "Kanaboshi.dat";
    const size_t lines = ratings ? ratings_bytes / 12 : rounds_bytes / 17;
    if (fault.line > lines + 1) std::abort();
    last_file = fault.file;
    last_line = fault.line;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > kMaxInput) return 0;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t ratings_length = static_cast<uint8_t>(input[0]) | static_cast<uint8_t>(input[1])
                                                                     << 8;
  input.remove_prefix(2);
  const std::string_view ratings = input.substr(0, ratings_length);
  const std::string_view rounds = input.substr(ratings.size());
  WriteFile("Kanaboshi.dat", ratings);
  WriteFile("Toto.dat", rounds);
  CheckFaults(kanaboshi::CheckDataFiles(ScratchDir()), ratings.size(), rounds.size());
  return 0;
}
