// Stores arbitrary rows into a player file and checks the layout after every
// store: whole 40-byte records ending in CR LF, and the end byte last. The
// file starts empty, or for inputs whose first byte is odd with 1,024
// records, a whole block of the search, so that stores reach its second.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "update/player_file.h"
#include "update/player_record_format.h"

namespace {

namespace fmt = kanaboshi::player_record_format;

// The input is cut at 0xFF bytes into cells, four to a row; a row's first
// cell byte picks its page.
std::vector<kanaboshi::PlayerRow> RowsOf(std::string_view input) {
  std::vector<std::string> cells;
  size_t start = 0;
  for (size_t end; (end = input.find('\xFF', start)) != std::string_view::npos; start = end + 1) {
    cells.emplace_back(input.substr(start, end - start));
  }
  cells.emplace_back(input.substr(start));
  std::vector<kanaboshi::PlayerRow> rows;
  for (size_t i = 0; i + 4 <= cells.size(); i += 4) {
    rows.push_back({cells[i], cells[i + 1], cells[i + 2], cells[i + 3]});
  }
  return rows;
}

bool WellFormed(const std::string& file) {
  if (file.size() % fmt::kRecordBytes != 1 || file.back() != fmt::kEndByte) return false;
  for (size_t at = 0; at + fmt::kRecordBytes <= file.size(); at += fmt::kRecordBytes) {
    if (file.compare(at + fmt::kRecordBytes - 2, 2, fmt::kLineEnd) != 0) return false;
  }
  return true;
}

// The scratch player file, removed when the fuzzer exits.
struct ScratchFile {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("player_file_fuzzer." + std::to_string(::getpid()));
  ~ScratchFile() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
};

// 1,024 records with keys of their own, and the end byte.
const std::string& OneSearchBlock() {
  static const std::string file = [] {
    std::string records;
    for (int i = 0; i < 1024; ++i) {
      records += kanaboshi::BuildPlayerRecord(0, {"1", "Block" + std::to_string(i), "1", "1"});
    }
    return records + fmt::kEndByte;
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A few dozen rows are enough to meet every branch of the search.
  if (size > 4096) return 0;
  static const ScratchFile scratch;
  const std::filesystem::path& path = scratch.path;
  const bool long_file = size > 0 && (data[0] & 1) != 0;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      << (long_file ? std::string_view(OneSearchBlock()) : std::string_view());
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (const kanaboshi::PlayerRow& row : RowsOf(input)) {
    const int page_index = row.lead_cell.empty() ? 0 : static_cast<uint8_t>(row.lead_cell[0]) % 28;
    if (kanaboshi::BuildPlayerRecord(page_index, row).size() != fmt::kRecordBytes) std::abort();
    kanaboshi::StorePlayerRecord(path, page_index, row);
    std::ifstream in(path, std::ios::binary);
    if (!WellFormed(std::string(std::istreambuf_iterator<char>(in), {}))) std::abort();
  }
  return 0;
}
