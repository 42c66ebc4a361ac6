/*
 * Checks what the result screens show, as texts and as positions: the score panel made from a
 * run's totals, the result sheet made from picks and a round number, the mark columns of a ticket,
 * and the teams that a pick box offers. The functions take plain values, so the tests need no
 * window. Japanese texts are held in Shift-JIS and are converted for comparison. One test ties the
 * ticket's columns to those of the sheet, so the two have to move together.
 */
#include "screens/screen_texts.h"

#include <gtest/gtest.h>

#include "data/text/shift_jis.h"
#include "screens/team_pick_list.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

TEST(ScorePanelTest, FormatsTotalsRatesAndLevel) {
  // Rates are whole percents, cut and not rounded: 8 hits in 13 matches give 800 / 13 = 61, padded
  // to three places. A payout of 0 shows a bare "0", while a payout of 5 on a stake of
  // 1234567890123 is worked out, comes to 0 and keeps its padding.
  struct Case {
    BacktestTotals totals;
    // Counts from 0 while the text counts from 1, so index 2 shows level 3. Index 7 lies beyond
    // the other cases' 0 to 4: it shows level 8 with the description of index 0.
    int level_index;
    std::string_view stake, payout, recovery, hit_rate, level, description;
  } cases[] = {
      {{0, 0, 0, 0},
       2,
       "掛金総額：            0 円",
       "回収総額：            0 円",
       "0",
       "0",
       "絞込みレベル 3 : ",
       "両方の率を重視型です。"},
      {{72900, 0, 13, 8},
       0,
       "掛金総額：        72900 円",
       "回収総額：            0 円",
       "0",
       " 61",
       "絞込みレベル 1 : ",
       "一発的中型です。"},
      {{1000000, 30000000, 26, 26},
       4,
       "掛金総額：      1000000 円",
       "回収総額：     30000000 円",
       "3000",
       "100",
       "絞込みレベル 5 : ",
       "とにかく当てたい。"},
      // Past 12 digits the number is written whole.
      {{1234567890123, 5, 13, 1},
       1,
       "掛金総額： 1234567890123 円",
       "回収総額：            5 円",
       "  0",
       "  7",
       "絞込みレベル 2 : ",
       "回収率重視型です。"},
      {{100, 50, 13, 13},
       3,
       "掛金総額：          100 円",
       "回収総額：           50 円",
       " 50",
       "100",
       "絞込みレベル 4 : ",
       "的中率重視型です。"},
      {{0, 0, 0, 0},
       7,
       "掛金総額：            0 円",
       "回収総額：            0 円",
       "0",
       "0",
       "絞込みレベル 8 : ",
       "一発的中型です。"},
      // Totals no run gives: a payout without a stake, hits without matches.
      {{0, 500, 0, 3},
       2,
       "掛金総額：            0 円",
       "回収総額：          500 円",
       "---",
       "---",
       "絞込みレベル 3 : ",
       "両方の率を重視型です。"},
      // A prize written as a negative number on file is paid as such: the
      // payout is below 0 and its rate keeps its sign.
      {{1000, -500, 13, 5},
       2,
       "掛金総額：         1000 円",
       "回収総額：         -500 円",
       "-50",
       " 38",
       "絞込みレベル 3 : ",
       "両方の率を重視型です。"},
      // A payout whose hundredfold passes 64 bits.
      {{300, 100000000000000000, 13, 1},
       2,
       "掛金総額：          300 円",
       "回収総額： 100000000000000000 円",
       "33333333333333333",
       "  7",
       "絞込みレベル 3 : ",
       "両方の率を重視型です。"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const ScorePanelTexts t = ComputeScorePanel(c.totals, c.level_index);
    // Decoded so that the expected texts can stand in UTF-8; the two rates are plain ASCII and
    // compare as they are.
    EXPECT_EQ(SjisToUtf8(t.stake), c.stake) << i;
    EXPECT_EQ(SjisToUtf8(t.payout), c.payout) << i;
    EXPECT_EQ(t.recovery, c.recovery) << i;
    EXPECT_EQ(t.hit_rate, c.hit_rate) << i;
    EXPECT_EQ(SjisToUtf8(t.level), c.level) << i;
    EXPECT_EQ(SjisToUtf8(t.description), c.description) << i;
  }
}

TEST(ResultSheetTest, PlacesRoundDigitsAndMatchMarks) {
  Picks picks;
  // A 9 means no pick: the column shows a dash and the row gets no mark.
  picks.fill(9);
  picks[0] = 1;
  picks[2] = 2;
  picks[6] = 0;
  const ResultSheet sheet = ComputeResultSheet(picks, 40);
  EXPECT_EQ(sheet.pick_column[0], "1");
  EXPECT_EQ(sheet.pick_column[1], "-");
  EXPECT_EQ(sheet.pick_column[2], "2");
  EXPECT_EQ(sheet.pick_column[6], "0");
  // The place depends on the outcome, not on the row: 1 stands at 340, 0 in the middle at 355 and
  // 2 at 370.
  EXPECT_EQ(sheet.mark_left[0], 340);
  EXPECT_EQ(sheet.mark_left[1], std::nullopt);
  EXPECT_EQ(sheet.mark_left[2], 370);
  EXPECT_EQ(sheet.mark_left[6], 355);
  EXPECT_EQ(sheet.round_number, "40");
  EXPECT_EQ(sheet.tens_top, 160);
  EXPECT_EQ(sheet.units_top, 284);

  // The expected places follow 80 + 20 * digit, except that 0 lies at 284. Round 32 gives 80 + 60
  // = 140 and 80 + 40 = 120. The tens are not cut to one digit: round 105 has 10 of them and gives
  // 80 + 200 = 280.
  struct Case {
    int32_t round;
    int tens_top, units_top;
  } rounds[] = {{32, 140, 120}, {105, 280, 180}, {99, 260, 260}, {7, 284, 220}};
  for (const auto& c : rounds) {
    const ResultSheet s = ComputeResultSheet(picks, c.round);
    EXPECT_EQ(s.round_number, std::to_string(c.round));
    EXPECT_EQ(s.tens_top, c.tens_top) << c.round;
    EXPECT_EQ(s.units_top, c.units_top) << c.round;
  }
  // Rows are 20 apart, with 4 more before row 6: row 5 lies at 40 + 100 = 140, row 6 at 44 + 120 =
  // 164.
  const int tops[] = {40, 60, 80, 100, 120, 140, 164, 184, 204, 224, 244, 264, 284};
  for (size_t k = 0; k < 13; ++k) EXPECT_EQ(ResultRowTop(k), tops[k]) << k;
}

TEST(ResultSheetTest, ATicketsMarksStandInTheColumnsOfTheirOutcomes) {
  const struct {
    const char* marks;
    std::vector<int> lefts;
  } cases[] = {
      {"1", {340}},
      {"0", {355}},
      {"2", {370}},
      {"10", {340, 355}},
      {"12", {340, 370}},
      {"02", {355, 370}},
      {"102", {340, 355, 370}},
  };
  for (const auto& c : cases) EXPECT_EQ(TicketMarkLefts(c.marks), c.lefts) << c.marks;
  // A single mark stands where the run's pick of that outcome does.
  Picks picks;
  picks.fill(1);
  picks[1] = 0;
  picks[2] = 2;
  const ResultSheet sheet = ComputeResultSheet(picks, 40);
  EXPECT_EQ(TicketMarkLefts("1").front(), sheet.mark_left[0]);
  EXPECT_EQ(TicketMarkLefts("0").front(), sheet.mark_left[1]);
  EXPECT_EQ(TicketMarkLefts("2").front(), sheet.mark_left[2]);
}

TEST(TeamPickListTest, OffersTheTeamsThatNoOtherBoxShows) {
  std::vector<std::string> others(25, std::string(kNoTeamChosen));
  std::vector<std::string> offered = FillTeamList(others);
  ASSERT_EQ(offered.size(), 28u);
  EXPECT_EQ(offered[2], "\x94\x90\x81\x40\x81\x40");  // 柏　　, with its full-width filling

  // 25 different teams in the other boxes leave the three others, in table order.
  for (size_t i = 0; i < 25; ++i) others[i] = test_support::Team(test_support::kTeamsUtf8[i + 1]);
  offered = FillTeamList(others);
  ASSERT_EQ(offered.size(), 3u);
  EXPECT_EQ(offered[0], test_support::Team("鹿島"));
  EXPECT_EQ(offered[1], test_support::Team("甲府"));
  EXPECT_EQ(offered[2], test_support::Team("横浜Ｃ"));

  // A typed name without its filling excludes nothing.
  others.assign(25, Utf8ToSjis("鹿島"));
  EXPECT_EQ(FillTeamList(others).size(), 28u);
}

}  // namespace
}  // namespace kanaboshi
