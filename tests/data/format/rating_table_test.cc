/*
 * Writes small rating files, loads them with LoadRatingTable and checks which slot each line ends
 * up in. The loader takes the file as blocks of 12 bytes, not as lines, and fills the slots of the
 * table in file order. The tests cover the blocks it skips, the end of the table and of the file,
 * and a stray line end that moves every later block. A slot that no block filled is recognised by
 * its empty name.
 */
#include "data/format/rating_table.h"

#include <gtest/gtest.h>

#include "data/io/error.h"
#include "data/text/shift_jis.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::RatingLine;
using test_support::ScratchDir;
using test_support::Team;

// The file is gone once the scratch folder is, but the table returned holds its own data for the
// checks.
RatingTable Load(std::string_view bytes) {
  ScratchDir dir;
  return LoadRatingTable(dir.Write("Kanaboshi.dat", bytes));
}

TEST(RatingTableTest, FillsSlotsInFileOrderAndKeepsNumbersAsText) {
  // The numbers stay as the two bytes of the file: "05" keeps its zero and " 7" its space.
  const RatingTable table = Load(RatingLine("鹿島", "30", "05") + RatingLine("柏", " 7", "-5"));
  EXPECT_EQ(table[0].name, "\x8E\xAD\x93\x87\x81\x40");
  EXPECT_EQ(table[0].base_points, "30");
  EXPECT_EQ(table[0].home_points, "05");
  EXPECT_EQ(table[1].name, Team("柏"));
  EXPECT_EQ(table[1].base_points, " 7");
  EXPECT_EQ(table[1].home_points, "-5");
  EXPECT_TRUE(table[2].name.empty());
}

TEST(RatingTableTest, SkipsSpaceLinesButNotFullWidthOnes) {
  const std::string space_line = std::string(10, ' ') + "\r\n";
  const std::string full_width_line =
      "\x81\x40\x81\x40\x81\x40"
      "1010\r\n";
  // Skipped lines use up no slot, so the line after a blank one goes into the next free slot. The
  // full-width line fills one.
  const RatingTable table =
      Load(space_line + RatingLine("鹿島", "30", "05") + space_line + full_width_line);
  EXPECT_EQ(table[0].name, Team("鹿島"));
  EXPECT_EQ(table[1].name, "\x81\x40\x81\x40\x81\x40");
  EXPECT_TRUE(table[2].name.empty());
}

TEST(RatingTableTest, ReadsAtMost28SlotsAndDropsAShortLastLine) {
  std::string bytes;
  // Two lines more than there are slots. The names repeat after 28, so i % 28 stays inside the
  // list of teams.
  for (int i = 0; i < 30; ++i) bytes += RatingLine(test_support::kTeamsUtf8[i % 28], "10", "01");
  RatingTable table = Load(bytes);
  EXPECT_EQ(table[27].name, Team(test_support::kTeamsUtf8[27]));

  // 27 lines and a last line without its CR LF: slot 28 stays empty.
  bytes.clear();
  for (int i = 0; i < 28; ++i) bytes += RatingLine(test_support::kTeamsUtf8[i], "10", "01");
  // Cuts the CR LF, which leaves a last block of 10 bytes. A piece shorter than 12 bytes is
  // dropped even though its name and numbers are complete.
  bytes.resize(bytes.size() - 2);
  table = Load(bytes);
  EXPECT_EQ(table[26].name, Team(test_support::kTeamsUtf8[26]));
  EXPECT_TRUE(table[27].name.empty());
}

TEST(RatingTableTest, ABareLineEndShiftsEveryLaterBlock) {
  // The file has 12 + 2 + 12 = 26 bytes, so two whole blocks and 2 bytes left over. In the second
  // block, CR LF and four bytes of the name fill the name field, and the name's last two bytes, 81
  // 40, land in the base points.
  const RatingTable table =
      Load(RatingLine("鹿島", "30", "05") + "\r\n" + RatingLine("柏", "20", "03"));
  EXPECT_EQ(table[0].name, Team("鹿島"));
  // The second block starts 10 bytes early: CR LF, then the first 4 bytes of 柏's name...
  EXPECT_EQ(table[1].name, "\r\n" + Team("柏").substr(0, 4));
  EXPECT_EQ(table[1].base_points, "\x81\x40");
  EXPECT_TRUE(table[2].name.empty());  // the 2 bytes left are a short piece
}

// An empty file is a table with nothing in it, while a missing one is an error.
TEST(RatingTableTest, EmptyFileFillsNothingAndMissingFileFails) {
  EXPECT_TRUE(Load("")[0].name.empty());
  ScratchDir dir;
  try {
    LoadRatingTable(dir.path() / "Kanaboshi.dat");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(SjisToUtf8(e.message()), "ファイルが見つかりません");
  }
}

}  // namespace
}  // namespace kanaboshi
