#include "update/player_file.h"

#include <fcntl.h>

#include <algorithm>
#include <array>

#include "data/io/posix_file.h"
#include "data/text/shift_jis_width.h"
#include "update/player_record_format.h"

namespace kanaboshi {
namespace {

namespace fmt = player_record_format;

// Whole records per read while searching, so a large file is read in a few
// calls through a fixed buffer.
constexpr size_t kRecordsPerRead = 1024;

// Where the search stopped: at the record with the key, or at the first
// place that holds no whole record.
struct SearchEnd {
  bool found = false;
  off_t offset = 0;
};

// Only the length taken at the start is searched: a device that never ends
// (such as /dev/full) must not keep the search going.
SearchEnd FindRecord(const PosixFile& file, std::string_view key) {
  const off_t length = file.Length();
  std::array<char, kRecordsPerRead * fmt::kRecordBytes> buffer;
  off_t offset = 0;
  while (offset < length) {
    const size_t wanted = std::min(buffer.size(), static_cast<size_t>(length - offset));
    const size_t got = file.ReadAt(buffer.data(), wanted, offset);
    size_t place = 0;
    for (; place + fmt::kRecordBytes <= got; place += fmt::kRecordBytes) {
      const std::string_view stored(buffer.data() + place + fmt::kKeyOffset, fmt::kKeyBytes);
      if (StripKey(stored) == key) return {true, offset + static_cast<off_t>(place)};
    }
    offset += static_cast<off_t>(place);
    if (got < wanted || place < got) break;
  }
  return {false, offset};
}

}  // namespace

std::string_view StripKey(std::string_view text) {
  auto is_blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string BuildPlayerRecord(int page_index, const PlayerRow& row) {
  // "%02d" of a PageIndex, which is 0 to 27.
  std::string record = {static_cast<char>('0' + page_index / 10 % 10),
                        static_cast<char>('0' + page_index % 10)};
  record += fmt::kFieldSeparator;
  record += FitField(row.lead_cell, fmt::kLeadCellBytes);
  record += fmt::kFieldSeparator;
  record += FitField(row.key_cell, fmt::kKeyBytes);
  record += fmt::kFieldSeparator;
  record += FitField(row.ninth_cell, fmt::kNinthCellBytes);
  record += fmt::kCellPairSeparator;
  record += FitField(row.tenth_cell, fmt::kTenthCellBytes);
  record += fmt::kLineEnd;
  return record;
}

void StorePlayerRecord(const std::filesystem::path& path, int page_index, const PlayerRow& row) {
  PosixFile file(path, O_RDWR);
  const std::string key_field = FitField(row.key_cell, fmt::kKeyBytes);
  const SearchEnd end = FindRecord(file, StripKey(key_field));
  std::string record = BuildPlayerRecord(page_index, row);
  if (!end.found) record += fmt::kEndByte;
  file.WriteAt(record, end.offset);
  file.Close();
}

}  // namespace kanaboshi
