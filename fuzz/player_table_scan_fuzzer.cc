// Feeds arbitrary page bytes to the scan of a team page. The first byte picks
// the page, so both row layouts (11 and 10 cells) are walked.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "update/player_table_scan.h"
#include "update/team_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // PageText is cut at 38000 bytes; a little more covers the cut itself.
  if (size == 0 || size > 40000) return 0;
  const int page_index = data[0] % kanaboshi::kTeamPageCount;
  const std::string_view page(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string_view text = kanaboshi::PageTextOf(page);
  for (const kanaboshi::PlayerRow& row : kanaboshi::ScanPlayerTable(text, page_index, nullptr)) {
    const bool digit_first =
        !row.lead_cell.empty() && row.lead_cell[0] >= '0' && row.lead_cell[0] <= '9';
    const bool tenth_allowed =
        page_index < kanaboshi::kPagesWithTenthCell || row.tenth_cell.empty();
    if (!digit_first || !tenth_allowed) std::abort();
  }
  return 0;
}
