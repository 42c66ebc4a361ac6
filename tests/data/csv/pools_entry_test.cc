// A round's row of Pools.csv as the pools form holds it: the texts of a row,
// read back, and the fault of each field that keeps it from being saved.
#include "data/csv/pools_entry.h"

#include <gtest/gtest.h>

#include "data/io/error.h"
#include "data/text/shift_jis.h"

namespace kanaboshi {
namespace {

// A row with every optional value set and every check passed: 47.8 + 25.5 + 26.7 is 100. Tests
// change single fields of its texts, so a fault can come only from the change.
PoolsRound FullRow() {
  PoolsRound row;
  row.round = 79;
  row.date = CalendarDate{2004, 11, 27};
  row.sales = 645833333;
  row.carryover = 6;
  row.cap = 200000000;
  for (auto& shares : row.shares) shares = MatchShares{4780, 2550, 2670};
  // Three times 33.33 is 99.99, a sum that is not 100 but lies within the allowed 1.
  row.shares[3] = MatchShares{3333, 3333, 3333};
  return row;
}

// Turns "no fault" into "-", so that it compares as text with the tables and differs from a fault
// with an empty message.
std::string Utf8(const std::optional<std::string>& sjis) {
  return sjis ? SjisToUtf8(*sjis) : std::string("-");
}

TEST(PoolsEntryTest, TheTextsOfARowReadBackAsTheRow) {
  // Only the round and the last match are filled, so the absent amounts and the 12 empty matches
  // must survive the way through the texts.
  PoolsRound sparse;
  sparse.round = 40;
  sparse.shares[12] = MatchShares{5000, 2500, 2500};
  for (const PoolsRound& row : {FullRow(), sparse}) {
    const PoolsEntryTexts texts = PoolsEntryTextsOf(row);
    const PoolsEntryCheck check = CheckPoolsEntry(row.round, texts);
    EXPECT_EQ(check.row, row);
  }
  const PoolsEntryTexts texts = PoolsEntryTextsOf(FullRow());
  EXPECT_EQ(texts.amounts,
            (std::array<std::string, 4>{"2004-11-27", "645833333", "6", "200000000"}));
  EXPECT_EQ(texts.shares[0], (std::array<std::string, 3>{"47.8", "25.5", "26.7"}));
  // Absent values become empty texts, not "0".
  EXPECT_EQ(PoolsEntryTextsOf(sparse).amounts, (std::array<std::string, 4>{}));
}

TEST(PoolsEntryTest, EachFieldIsReadAsTheFileReadsItOrMarked) {
  const std::string bad_yen = "金額が 0 以上の整数（円）ではありません。";
  const std::string bad_share =
      "投票率が 0 より大きく 100 以下の、小数 2 桁までの数ではありません。";
  // Amounts 0 to 3 are date, sales, carryover and cap. The form takes more than the file does:
  // spaces around a text are dropped, and an amount may be grouped by commas, which Pools.csv
  // refuses even in quotes. The commas must still stand between digits in proper groups. The
  // limits of the sum are the same: 101 passes, while 101.01 and 98.99 do not.
  const struct {
    size_t amount;  // 4 for match 2's shares
    std::array<std::string, 3> texts;
    std::string fault;  // "-" for none
  } cases[] = {
      {0, {" 2004-11-28 "}, "-"},
      {0, {"2004-11-31"}, "日付が YYYY-MM-DD の形の、ある日ではありません。"},
      {0, {"2004/11/27"}, "日付が YYYY-MM-DD の形の、ある日ではありません。"},
      {1, {"1,234,567"}, "-"},
      {1, {"1,234,"}, bad_yen},
      {1, {",234"}, bad_yen},
      {1, {"1,,234"}, bad_yen},
      {1, {"-5"}, bad_yen},
      {2, {"1.5"}, bad_yen},
      {3, {" "}, "-"},
      {4, {"40%", " 30 ", "30.00"}, "-"},
      {4, {"40", "30", "31"}, "-"},
      {4, {"40", "30", "31.01"}, "三つの和が 101.01 で、100 から 1 より離れています。"},
      {4, {"40", "30", "28.99"}, "三つの和が 98.99 で、100 から 1 より離れています。"},
      {4, {"40", "", "60"}, "試合の三つの投票率は三つとも書くか、三つとも空にしてください。"},
      {4, {"40", "0", "60"}, bad_share},
      {4, {"40", "x", "60"}, bad_share},
      {4, {"", " ", ""}, "-"},
  };
  for (const auto& c : cases) {
    PoolsEntryTexts texts = PoolsEntryTextsOf(FullRow());
    if (c.amount < 4) {
      texts.amounts[c.amount] = c.texts[0];
    } else {
      texts.shares[1] = c.texts;
    }
    const PoolsEntryCheck check = CheckPoolsEntry(79, texts);
    // Shares have one fault for the whole match, amounts have one for each field.
    const std::string fault =
        Utf8(c.amount < 4 ? check.amount_faults[c.amount] : check.match_faults[1]);
    EXPECT_EQ(fault, c.fault) << c.amount << " " << c.texts[0];
    // A row is returned exactly when the changed field has no fault, so a form with a marked field
    // has nothing to save.
    EXPECT_EQ(check.row.has_value(), c.fault == "-") << c.amount << " " << c.texts[0];
  }
}

TEST(PoolsEntryTest, WhatAFormReadsIsWhatItSaves) {
  PoolsEntryTexts texts = PoolsEntryTextsOf(FullRow());
  // An empty amount is a value not known, while "0" is a known zero. The checks below keep them
  // apart.
  texts.amounts = {"", "1,500,000,000", "0", ""};
  texts.shares[4] = {"", "", ""};
  // 50 + 25 + 25.5 is 100.5, which is within 1 of 100, so the shares are kept as typed and not
  // scaled to 100.
  texts.shares[5] = {"50%", "25", "25.5"};
  const std::optional<PoolsRound> row = CheckPoolsEntry(79, texts).row;
  ASSERT_TRUE(row);
  EXPECT_EQ(row->date, std::nullopt);
  EXPECT_EQ(row->sales, 1500000000);
  EXPECT_EQ(row->carryover, 0);
  EXPECT_EQ(row->cap, std::nullopt);
  EXPECT_EQ(row->shares[4], std::nullopt);
  EXPECT_EQ(row->shares[5], (MatchShares{5000, 2500, 2550}));
}

TEST(PoolsEntryTest, APasteThatDoesNotAddUpFillsTheFormAndIsMarked) {
  std::string text;
  for (int line = 1; line <= 13; ++line) text += line == 7 ? "45%\t30%\t30%\n" : "40\t30\t30\n";
  EXPECT_THROW(ParsePastedShares(text), Error);
  PoolsEntryTexts texts;
  // ReadPastedShares leaves the sums unchecked, so the numbers reach the form, and the later
  // CheckPoolsEntry marks the match. The percent signs are gone from the texts by then.
  PutShareTexts(ReadPastedShares(text), &texts);
  EXPECT_EQ(texts.shares[6], (std::array<std::string, 3>{"45", "30", "30"}));
  EXPECT_EQ(texts.shares[12], (std::array<std::string, 3>{"40", "30", "30"}));
  const PoolsEntryCheck check = CheckPoolsEntry(79, texts);
  // The amounts are still empty, which is no fault, so the missing row is due to match 7 alone.
  EXPECT_FALSE(check.row);
  for (size_t match = 0; match < 13; ++match)
    EXPECT_EQ(check.match_faults[match].has_value(), match == 6) << match;
  // What else the reader refuses it refuses as ParsePastedShares does.
  EXPECT_THROW(ReadPastedShares("40\t30\t30\n"), Error);
  // The 26 line feeds make blank lines, which leaves a single filled line with a share that is not
  // a number.
  EXPECT_THROW(ReadPastedShares(std::string(13 * 2, '\n') + "40\tx\t30\n"), Error);
}

}  // namespace
}  // namespace kanaboshi
