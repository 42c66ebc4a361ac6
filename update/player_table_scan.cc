#include "update/player_table_scan.h"

#include <fcntl.h>

#include "data/io/posix_file.h"
#include "data/text/messages.h"
#include "update/team_pages.h"

namespace kanaboshi {
namespace {

constexpr std::string_view kPageComplete = "</HTML";
constexpr std::string_view kRow = "<TR";
constexpr std::string_view kCell = "<TD";

constexpr size_t kWide = 2500;
constexpr size_t kNarrow = 500;
constexpr int kRowsBeforeTable = 4;
constexpr int kCellsBeforeKey = 2;
constexpr int kCellsBeforeNinth = 6;

// 1-based place of the first `marker` in `window`, 0 when it is missing.
long Find(std::string_view marker, std::string_view window) {
  const size_t place = window.find(marker);
  return place == std::string_view::npos ? 0 : static_cast<long>(place) + 1;
}

// The walk over one page. The position is a 1-based byte number that starts
// at 0 and may move back by one, so windows clamp it to the first byte.
class TableWalk {
 public:
  explicit TableWalk(std::string_view text) : text_(text) {}

  void MoveToAnchor() { position_ += Find(messages::kPlayerTableAnchor, text_); }

  bool RowAhead() const { return Find(kRow, Window(kWide)) != 0; }

  // A marker that is missing still moves the position 3 bytes on.
  void Skip(std::string_view marker, size_t window, int times = 1) {
    for (int i = 0; i < times; ++i) position_ += Find(marker, Window(window)) + 3;
  }

  // The text between the second ">" ahead and the next "<"; the position is
  // left on that "<".
  std::string CutCell(size_t first, size_t second, size_t last) {
    position_ += Find(">", Window(first));
    position_ += Find(">", Window(second));
    const std::string_view window = Window(last);
    const long end = Find("<", window);
    position_ += end - 1;
    return end > 1 ? std::string(window.substr(0, end - 1)) : std::string();
  }

 private:
  std::string_view Window(size_t size) const {
    const size_t start = position_ < 1 ? 0 : static_cast<size_t>(position_ - 1);
    return start < text_.size() ? text_.substr(start, size) : std::string_view();
  }

  std::string_view text_;
  long position_ = 0;
};

bool StartsWithDigit(std::string_view cell) {
  return !cell.empty() && cell[0] >= '0' && cell[0] <= '9';
}

}  // namespace

std::string_view PageTextOf(std::string_view page_bytes) {
  page_bytes = page_bytes.substr(0, kPageTextMaxBytes);
  return page_bytes.substr(0, page_bytes.find_first_of(std::string_view("\x1A\0", 2)));
}

std::string ReadPageText(const std::filesystem::path& path) {
  PosixFile file(path, O_RDONLY);
  std::string bytes(kPageTextMaxBytes, '\0');
  bytes.resize(file.ReadAt(bytes.data(), bytes.size(), 0));
  file.Close();
  bytes.resize(PageTextOf(bytes).size());
  return bytes;
}

std::vector<PlayerRow> ScanPlayerTable(std::string_view page_text, int page_index,
                                       const ProcessEvents& process_events) {
  std::vector<PlayerRow> rows;
  if (page_text.find(kPageComplete) == std::string_view::npos) return rows;
  LetWindowHandleMessages(process_events);
  TableWalk walk(page_text);
  walk.MoveToAnchor();
  walk.Skip(kRow, kWide, kRowsBeforeTable);
  while (true) {
    LetWindowHandleMessages(process_events);
    if (!walk.RowAhead()) break;
    walk.Skip(kCell, kWide);
    PlayerRow row;
    row.lead_cell = walk.CutCell(kWide, kWide, kWide);
    // Header rows and rows of other layout fall through cell by cell.
    if (!StartsWithDigit(row.lead_cell)) continue;
    walk.Skip(kCell, kWide, kCellsBeforeKey);
    row.key_cell = walk.CutCell(kWide, kNarrow, kNarrow);
    walk.Skip(kCell, kNarrow, kCellsBeforeNinth);
    row.ninth_cell = walk.CutCell(kNarrow, kNarrow, kNarrow);
    if (page_index < kPagesWithTenthCell) {
      walk.Skip(kCell, kNarrow);
      row.tenth_cell = walk.CutCell(kNarrow, kNarrow, kNarrow);
    }
    walk.Skip(kCell, kWide);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace kanaboshi
