// Fixtures for the update's tests and benchmark: team pages laid out as the
// data site lays them out.
#ifndef KANABOSHI_TESTS_SUPPORT_UPDATE_FIXTURES_H_
#define KANABOSHI_TESTS_SUPPORT_UPDATE_FIXTURES_H_

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/test_files.h"
#include "update/player_row.h"
#include "update/update_job.h"

namespace kanaboshi::update_testing {

// The update's tests work in a scratch folder like every other test.
using UpdateDir = test_support::ScratchDir;

// Settings for `host` and `dir` with time-outs of 300 ms and a page bound
// of 2 s, so that a fault costs the tests little time.
UpdateJob QuickSettings(const std::string& host, const std::filesystem::path& dir);

// The anchor text "選手情報は" in Shift-JIS.
inline constexpr std::string_view kAnchor = "\x91\x49\x8E\xE8\x8F\xEE\x95\xF1\x82\xCD";

// One player row's markup: 11 cells on pages 0 to 15, 10 on pages 16 to 27,
// each TD with attributes and its text wrapped in FONT.
std::string PlayerRowHtml(const PlayerRow& row, int page_index);

// A whole team page: a heading table of three rows behind the anchor, the
// player rows, a footer row and "</HTML>", lines ended by `line_end`.
std::string TeamPageHtml(const std::vector<PlayerRow>& rows, int page_index,
                         std::string_view line_end = "\n");

// `count` rows with keys "<prefix>1", "<prefix>2", ...
std::vector<PlayerRow> NumberedRows(int count, std::string_view prefix = "Player");

// One line per row, "lead|key|ninth|tenth", to compare scans in one string.
std::string DumpRows(const std::vector<PlayerRow>& rows);

// The gzip stream of `count` copies of `byte`: about a thousandth of that
// on the wire.
std::string GzipOfRepeatedByte(char byte, size_t count);

// The names in `dir`, sorted; "temp.html" marked "temp.html (regular)" when
// it is a regular file, so that a link or FIFO left in its place shows.
std::vector<std::string> DirListing(const std::filesystem::path& dir);

}  // namespace kanaboshi::update_testing

#endif  // KANABOSHI_TESTS_SUPPORT_UPDATE_FIXTURES_H_
