/*
 * Checks how the bytes of a downloaded team page become player rows: the bytes are first cut to
 * page text, then the text is walked for table rows. Scan() chains both steps and dumps the rows
 * as one string, so that expected and scanned rows compare as plain text. The page builder and the
 * scan must get the same page index, since the row layout depends on it.
 */
#include "update/player_table_scan.h"

#include <string>
#include <vector>

#include "data/io/error.h"
#include "gtest/gtest.h"
#include "tests/support/update_fixtures.h"

namespace kanaboshi {
namespace {

using update_testing::DumpRows;
using update_testing::kAnchor;
using update_testing::NumberedRows;
using update_testing::PlayerRowHtml;
using update_testing::TeamPageHtml;
using update_testing::UpdateDir;

std::string Replace(std::string text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a replacement that itself contains `from` is
  // not replaced again.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string Scan(std::string_view page_bytes, int page_index) {
  return DumpRows(ScanPlayerTable(PageTextOf(page_bytes), page_index, nullptr));
}

TEST(PageTextOfTest, EndsAtEndByteNulOrLimitButNotAtLineEnds) {
  // The literals are split after \x1A because a hex escape swallows every hex digit that follows,
  // and 'a' to 'd' are such digits. The NUL case passes its length, as the string would otherwise
  // end at "ab".
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"a\r\nb\nc", "a\r\nb\nc"},
      {"ab\x1A"
       "cd",
       "ab"},
      {std::string("ab\0cd", 5), "ab"},
      {"\x1A"
       "abc",
       ""},
      {std::string(38001, 'x'), std::string(38000, 'x')},
  };
  for (const auto& c : cases) EXPECT_EQ(PageTextOf(c.bytes), c.text) << c.bytes.substr(0, 10);
}

TEST(ReadPageTextTest, ReadsAtMostTheLimitAndFailsOnMissingFile) {
  UpdateDir dir;
  dir.Write("temp.html", std::string(40000, 'y'));
  EXPECT_EQ(ReadPageText(dir.path() / "temp.html"), std::string(38000, 'y'));
  EXPECT_THROW(ReadPageText(dir.path() / "none.html"), Error);
}

TEST(ScanPlayerTableTest, CutsFourCellsOfEveryPlayerRow) {
  // "鈴木" with a full-width space.
  const std::vector<PlayerRow> rows = {{"7", "\x97\xE9\x96\xD8\x81\x40", "180", "75"},
                                       {"07", "Sato", "-", ""},
                                       {"23", "Ito", "1", "2"}};
  EXPECT_EQ(Scan(TeamPageHtml(rows, 0), 0), DumpRows(rows));
  EXPECT_EQ(Scan(TeamPageHtml(rows, 15), 15), DumpRows(rows));
}

TEST(ScanPlayerTableTest, PagesFromSixteenHaveNoTenthCell) {
  std::vector<PlayerRow> rows = NumberedRows(3);
  // The expected rows lose the cell too, or DumpRows(rows) would show a value that the scan of
  // these pages does not return.
  for (PlayerRow& row : rows) row.tenth_cell.clear();
  EXPECT_EQ(Scan(TeamPageHtml(rows, 16), 16), DumpRows(rows));
  EXPECT_EQ(Scan(TeamPageHtml(rows, 27), 27), DumpRows(rows));
}

TEST(ScanPlayerTableTest, PageVariants) {
  const std::vector<PlayerRow> rows = NumberedRows(2);
  const std::string page = TeamPageHtml(rows, 0);
  const std::string decoy = "<TABLE>" + PlayerRowHtml({"9", "Decoy", "1", "1"}, 0) + "</TABLE>";
  // An empty dump means that the whole page was refused, even if complete rows came first. The end
  // byte in place of "Player2" cuts off "</HTML>" as well, so row 1 is lost with it. A first cell
  // of "0" counts as a number, while " 7" with its leading space does not.
  const struct {
    const char* name;
    std::string bytes;
    std::string dump;
  } cases[] = {
      {"CR LF line ends", TeamPageHtml(rows, 0, "\r\n"), DumpRows(rows)},
      {"no </HTML", Replace(page, "</HTML>", "</BODY>"), ""},
      {"lower-case tags", Replace(Replace(page, "<TR", "<tr"), "<TD", "<td"), ""},
      {"missing anchor", Replace(page, kAnchor, "players"), DumpRows(rows)},
      {"rows before the anchor are passed", decoy + page, DumpRows(rows)},
      {"end byte inside the table", Replace(page, "Player2", "\x1A"), ""},
      {"first cells that are no number",
       TeamPageHtml({{" 7", "a", "x", "y"},
                     {"\x82\x56", "b", "x", "y"},
                     {"A", "c", "x", "y"},
                     {"0", "d", "1", "2"}},
                    0),
       "0|d|1|2\n"},
      {"no row ahead of the first player", Replace(page, "<TR", "<XX"), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Scan(c.bytes, 0), c.dump) << c.name;
}

TEST(ScanPlayerTableTest, EveryRowOfALongTableIsCut) {
  const std::vector<PlayerRow> rows = NumberedRows(40);
  EXPECT_EQ(Scan(TeamPageHtml(rows, 3), 3), DumpRows(rows));
}

TEST(ScanPlayerTableTest, OnlyTheFirst38000BytesAreScanned) {
  const std::vector<PlayerRow> rows = NumberedRows(2);
  // The comment is 4 + 38000 + 4 = 38008 bytes long, without its line end. Put first, it pushes
  // the whole page past the limit; put last, it leaves the page's end tag within reach.
  const std::string padding = "<!--" + std::string(38000, ' ') + "-->\n";
  const std::string page = TeamPageHtml(rows, 0);
  EXPECT_EQ(Scan(page + padding, 0), DumpRows(rows));
  EXPECT_EQ(Scan(padding + page, 0), "");
}

TEST(ScanPlayerTableTest, LetsTheWindowHandleMessagesAtEveryPass) {
  int calls = 0;
  const auto rows = ScanPlayerTable(TeamPageHtml(NumberedRows(5), 0), 0, [&] { ++calls; });
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_GT(calls, 6);  // before the walk, and at least once per row and at the end
  calls = 0;
  // Without an end tag the scan gives up before its first callback, hence no calls at all.
  ScanPlayerTable("no end tag", 0, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace kanaboshi
