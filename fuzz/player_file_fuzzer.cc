// Stores arbitrary rows into a player file that starts empty and checks the
// layout after every store: whole 40-byte records ending in CR LF, and the
// end byte last.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A few dozen rows are enough to meet every branch of the search.
  if (size > 4096) return 0;
  // The player file lives in memory: a disk beneath costs more than the stores.
  static kanaboshi::fuzz::MemoryFile file("Sensyu.dat");
  const std::filesystem::path& path = file.Hold("");
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (const kanaboshi::PlayerRow& row : RowsOf(input)) {
    const int page_index = row.lead_cell.empty() ? 0 : static_cast<uint8_t>(row.lead_cell[0]) % 28;
    FUZZ_CHECK(kanaboshi::BuildPlayerRecord(page_index, row).size() == fmt::kRecordBytes);
    kanaboshi::StorePlayerRecord(path, page_index, row);
    FUZZ_CHECK(WellFormed(file.Content()));
  }
  return 0;
}
