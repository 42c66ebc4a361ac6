// Pools.csv: its reader, writer and check, the pasted vote shares, and the
// date its rows carry.
#include "data/csv/pools_csv.h"

#include <gtest/gtest.h>

#include <fstream>

#include "data/check/folder_check.h"
#include "data/csv/data_folder_check.h"
#include "data/csv/pasted_shares.h"
#include "data/format/calendar_date.h"
#include "data/io/error.h"
#include "data/text/shift_jis.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::ScratchDir;

// The UTF-8 byte order mark. The writer's text must start with it, while the reader also takes a
// file without it, so the tests put it in front by hand where they want it.
const std::string kBom = "\xEF\xBB\xBF";

// Joins the column names with commas and adds no line end, so the same text serves as the first
// line of a file and as the quotation inside the message for a bad header.
std::string Header() {
  std::string header;
  for (std::string_view column : pools_csv::Columns())
    header.append(header.empty() ? "" : ",").append(column);
  return header;
}

// A row of the round with every field set, `changes` (column, text) put in.
std::string Row(int round, const std::vector<std::pair<size_t, std::string>>& changes = {}) {
  // Five leading fields and 13 matches of three shares make 5 + 39 = 44 columns. Columns in
  // `changes` count from 1, as the messages do, and must lie in 1 to 44 because the index is not
  // checked. Column 1 replaces the round itself.
  std::vector<std::string> fields = {std::to_string(round), "2003-03-01", "1500000000", "0",
                                     "100000000"};
  // 45.5 + 30 + 24.5 is exactly 100, so an unchanged match passes the sum check and a single
  // changed share decides the sum: 26.6 as the third share gives 102.1, and 23.4 gives 98.9.
  for (size_t match = 0; match < 13; ++match) fields.insert(fields.end(), {"45.5", "30", "24.5"});
  for (const auto& [column, text] : changes) fields[column - 1] = text;
  std::string row;
  // Fields are joined without quoting. A change that holds a comma must bring its own quotes, or
  // it would add columns to the row.
  for (const std::string& field : fields) row.append(row.empty() ? "" : ",").append(field);
  return row;
}

std::string Csv(const std::vector<std::string>& rows) {
  std::string text = kBom + Header() + "\r\n";
  for (const std::string& row : rows) text += row + "\r\n";
  return text;
}

// The UTF-8 message of what ReadPoolsFile throws for `bytes`, or "" for none.
std::string ReadRefusal(const std::string& bytes) {
  // The folder belongs to this call, so a file from one case cannot reach the next.
  ScratchDir dir;
  try {
    ReadPoolsFile(dir.Write(pools_csv::kFileName, bytes));
  } catch (const Error& e) {
    return SjisToUtf8(e.message());
  }
  return "";
}

// The valid dates include both kinds of leap year: 2004 divides by 4, and 2000 by 400. 1900
// divides by 100 but not by 400, so its 29 February is refused. The form is as strict as the
// calendar: a missing zero, slashes, a trailing space or a sign in the year each refuse the text.
TEST(CalendarDateTest, OnlyDaysThatExistInTheirOneForm) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"2003-03-01", true},  {"2004-02-29", true},  {"2000-02-29", true},  {"2003-12-31", true},
      {"0001-01-01", true},  {"2003-02-30", false}, {"2003-02-29", false}, {"1900-02-29", false},
      {"2003-04-31", false}, {"2003-13-01", false}, {"2003-00-10", false}, {"2003-01-00", false},
      {"0000-01-01", false}, {"2003-3-01", false},  {"2003/03/01", false}, {"2003-03-01 ", false},
      {"+003-03-01", false}, {"", false},
  };
  for (const auto& c : cases) {
    const std::optional<CalendarDate> date = CalendarDate::Parse(c.text);
    EXPECT_EQ(date.has_value(), c.valid) << c.text;
    // A date that was read must format back to the very text it came from, so each valid date has
    // one spelling.
    if (date) {
      EXPECT_EQ(date->Format(), c.text);
    }
  }
  // The year must weigh more than month and day: 31 December has the larger month and day here,
  // yet is the earlier date.
  EXPECT_LT(*CalendarDate::Parse("2003-12-31"), *CalendarDate::Parse("2004-01-01"));
}

TEST(PoolsCsvTest, EachBadFieldIsRefusedAtItsLineAndColumn) {
  // Columns 6 to 44 hold the shares, three to a match, so match n starts at column 3n + 3. A bad
  // sum is reported at the match's third share: column 8 for match 1, column 44 for match 13. The
  // lone empty share of match 3 is reported at its own column, 13. The 19-digit sales amount would
  // still fit a signed 64-bit integer, so it is a limit on the size that refuses it, not an
  // overflow.
  const struct {
    size_t column;
    std::string text;
    std::string message;
  } cases[] = {
      {1, "31", "1 列目（round）：回は 32 から 999 までの整数です。"},
      {1, "1000", "1 列目（round）：回は 32 から 999 までの整数です。"},
      {1, "41x", "1 列目（round）：回は 32 から 999 までの整数です。"},
      {1, "-41", "1 列目（round）：回は 32 から 999 までの整数です。"},
      {2, "2003-02-30", "2 列目（date）：日付が YYYY-MM-DD の形の、ある日ではありません。"},
      {2, "2003/03/08", "2 列目（date）：日付が YYYY-MM-DD の形の、ある日ではありません。"},
      {3, "1.5", "3 列目（sales）：金額が 0 以上の整数（円）ではありません。"},
      {3, "-1", "3 列目（sales）：金額が 0 以上の整数（円）ではありません。"},
      {3, "1000000000000000001", "3 列目（sales）：金額が 0 以上の整数（円）ではありません。"},
      {4, "1e6", "4 列目（carryover）：金額が 0 以上の整数（円）ではありません。"},
      {5, "\"100,000,000\"", "5 列目（cap）：金額が 0 以上の整数（円）ではありません。"},
      {6, "0",
       "6 列目（m1_1）：投票率が 0 より大きく 100 以下の、小数 2 桁までの数ではありません。"},
      {6, "100.01",
       "6 列目（m1_1）：投票率が 0 より大きく 100 以下の、小数 2 桁までの数ではありません。"},
      {6, "45.555",
       "6 列目（m1_1）：投票率が 0 より大きく 100 以下の、小数 2 桁までの数ではありません。"},
      {6, "45.",
       "6 列目（m1_1）：投票率が 0 より大きく 100 以下の、小数 2 桁までの数ではありません。"},
      {10, "45.5%",
       "10 列目（m2_0）：投票率が 0 より大きく 100 以下の、小数 2 桁までの数ではありません。"},
      {13, "", "13 列目（m3_0）：試合の三つの投票率は三つとも書くか、三つとも空にしてください。"},
      {44, "26.6",
       "44 列目（m13_2）：第13試合の投票率の和が 102.1 で、100 から 1 より離れています。"},
      {8, "23.4", "8 列目（m1_2）：第1試合の投票率の和が 98.9 で、100 から 1 より離れています。"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadRefusal(Csv({Row(40), Row(41, {{c.column, c.text}})})),
              "Pools.csv の 3 行目、" + c.message)
        << c.column << " " << c.text;
  }
}

TEST(PoolsCsvTest, RowsOutOfOrderOrOfTheWrongWidthAreRefusedAtTheirLine) {
  // A repeated round gets the same message as one that goes backwards, since each round must be
  // greater than the one before it. For the width, one extra field gives 45 and is reported with
  // its count, but five extra give 49, past the limit of 48, and get a message without a count.
  // The field of 4097 bytes is one over the length limit, which is reported in place of the fault
  // in the amount.
  const struct {
    std::vector<std::string> rows;
    std::string message;
  } cases[] = {
      {{Row(41), Row(40)},
       "Pools.csv の 3 行目、1 列目（round）：第41回の行の後にあります。行は回の順に、一回一行にし"
       "てください。"},
      {{Row(40), Row(40)},
       "Pools.csv の 3 行目、1 列目（round）：第40回の行の後にあります。行は回の順に、一回一行にし"
       "てください。"},
      {{Row(40), Row(41) + ",1"}, "Pools.csv の 3 行目：列が 44 ではなく 45 あります。"},
      {{Row(40), "41,2003-03-08"}, "Pools.csv の 3 行目：列が 44 ではなく 2 あります。"},
      {{Row(40), Row(41) + std::string(5, ',')}, "Pools.csv の 3 行目：列が 48 を超えています。"},
      {{Row(40), Row(41, {{3, std::string(4097, '1')}})},
       "Pools.csv の 3 行目、3 列目（sales）：長さが 4096 バイトを超えています。"},
  };
  // The faulty row is the last one in each case, so it is the one shown when a case fails.
  for (const auto& c : cases) EXPECT_EQ(ReadRefusal(Csv(c.rows)), c.message) << c.rows.back();
  // The file starts with the byte order mark, but the message quotes the expected header without
  // it.
  EXPECT_EQ(ReadRefusal(kBom + "round,date\r\n"),
            "Pools.csv の 1 行目：見出しの行が「" + Header() + "」ではありません。");
}

TEST(PoolsCsvTest, WhatIsWrittenIsReadBackTheSame) {
  // The rounds run from nothing filled in to nearly full, and use 32 and 999, the two ends of the
  // range the reader accepts.
  std::vector<PoolsRound> rounds(3);
  rounds[0].round = 32;  // nothing known but the round
  rounds[1].round = 40;
  // A leap day, so that writing and reading back also pass through the calendar check.
  rounds[1].date = CalendarDate{2004, 2, 29};
  rounds[1].sales = 2'123'456'700;
  // Zero is a known amount and must be written as "0". An absent value is written as an empty
  // field, and reading must keep the two apart.
  rounds[1].carryover = 0;
  rounds[1].cap = 200'000'000;
  // Shares are whole hundredths of a percent: 3333 is 33.33, and the three add up to 10000, which
  // is 100.
  rounds[1].shares[0] = MatchShares{3333, 3333, 3334};
  // The largest and the smallest share in one match, 100 and 0.01 twice. The sum is 100.02, still
  // within 1 of 100, so the reader takes it back.
  rounds[1].shares[12] = MatchShares{10000, 1, 1};
  rounds[2].round = 999;
  // These pick out the zeros in the text: 4050 is written as 40.5 without its last zero, while
  // 2905 must keep the inner one as 29.05.
  rounds[2].shares[5] = MatchShares{4050, 2905, 3045};
  const std::string text = PoolsCsvText(rounds);
  EXPECT_TRUE(text.starts_with(kBom + Header() + "\r\n32,,,,,,,"));
  EXPECT_NE(text.find("\r\n40,2004-02-29,2123456700,0,200000000,33.33,33.33,33.34,,,"),
            std::string::npos);
  EXPECT_NE(text.find(",40.5,29.05,30.45,"), std::string::npos);
  // The + 2 steps over the CR LF in front of 999, so the search finds the line feed that ends that
  // row. It must be the last byte of the text: no row and no blank line follows.
  EXPECT_EQ(text.find('\n', text.rfind("\r\n999") + 2), text.size() - 1);
  ScratchDir dir;
  EXPECT_EQ(ReadPoolsFile(dir.Write(pools_csv::kFileName, text)), rounds);
}

TEST(PoolsCsvTest, ReadsWithoutByteOrderMarkAndWithLf) {
  ScratchDir dir;
  // Besides the plain line feeds, this text has a blank line between the rows and no line end
  // after the last one. Columns 9 to 11 are the three shares of match 2, all left empty together.
  const std::string text = Header() + "\n" + Row(40, {{4, ""}, {6, "50"}, {7, "25"}, {8, "25"}}) +
                           "\n\n" + Row(41, {{9, ""}, {10, ""}, {11, ""}});
  const std::vector<PoolsRound> rounds = ReadPoolsFile(dir.Write(pools_csv::kFileName, text));
  ASSERT_EQ(rounds.size(), 2u);
  EXPECT_EQ(rounds[0].date, (CalendarDate{2003, 3, 1}));
  EXPECT_EQ(rounds[0].sales, 1'500'000'000);
  // An empty carryover is read as no value, not as 0.
  EXPECT_EQ(rounds[0].carryover, std::nullopt);
  EXPECT_EQ(rounds[0].shares[0], (MatchShares{5000, 2500, 2500}));
  EXPECT_EQ(rounds[0].shares[1], (MatchShares{4550, 3000, 2450}));
  // With all three shares empty the match has no shares, and this is no fault. One empty share out
  // of three would be.
  EXPECT_EQ(rounds[1].shares[1], std::nullopt);
}

TEST(PastedSharesTest, ReadsTheTableAsCopiedWithItsSeparators) {
  // The first three lines use tabs with percent signs, commas with spaces, and runs of spaces with
  // blanks at both ends. The empty line after the first is not counted as a match.
  std::string text = "45.5%\t28.1%\t26.4%\r\n\r\n";
  text += "40, 30, 30\r\n";
  text += "  33.33 33.33  33.34  \r\n";
  // Ten more lines make the 13 that are required. Each mixes a comma, a tab and a share without a
  // percent sign.
  for (int line = 0; line < 10; ++line) text += "50%,25%\t25\n";
  const PastedShares shares = ParsePastedShares(text);
  EXPECT_EQ(shares[0], (MatchShares{4550, 2810, 2640}));
  EXPECT_EQ(shares[1], (MatchShares{4000, 3000, 3000}));
  EXPECT_EQ(shares[2], (MatchShares{3333, 3333, 3334}));
  EXPECT_EQ(shares[12], (MatchShares{5000, 2500, 2500}));
}

TEST(PastedSharesTest, RefusesAtTheLineWhatItCannotRead) {
  // Builds `count` good lines with the one numbered `at` replaced by `bad`. Lines count from 1, so
  // `at` 0 replaces none and leaves only the number of lines to be wrong.
  const auto lines = [](std::string_view bad, size_t at, size_t count = 13) {
    std::string text;
    for (size_t line = 1; line <= count; ++line)
      text += (line == at ? std::string(bad) : "40\t30\t30") + "\n";
    return text;
  };
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {lines("40\t60", 3), "貼り付けた投票率の 3 行目：1、0、2 の三つの数がありません。"},
      {lines("40\t30\t20\t10", 1), "貼り付けた投票率の 1 行目：1、0、2 の三つの数がありません。"},
      {lines("40%%\t30\t30", 13),
       "貼り付けた投票率の 13 行目：「40%%」は 0 より大きく 100 以下の、小数 2 "
       "桁までの数ではありません。"},
      {lines("40\tx\t30", 2),
       "貼り付けた投票率の 2 行目：「x」は 0 より大きく 100 以下の、小数 2 "
       "桁までの数ではありません。"},
      {lines("40\t0\t60", 2),
       "貼り付けた投票率の 2 行目：「0」は 0 より大きく 100 以下の、小数 2 "
       "桁までの数ではありません。"},
      {lines("40\t30\t31.01", 5),
       "貼り付けた投票率の 5 行目：三つの和が 101.01 で、100 から 1 より離れています。"},
      {"\n\n" + lines("40;30;30", 1),
       "貼り付けた投票率の 3 行目：1、0、2 の三つの数がありません。"},
      {lines("", 0, 12), "投票率は 13 試合の 13 行です（12 行あります）。"},
      {lines("", 0, 14), "投票率は 13 試合の 13 行です（14 行あります）。"},
      {lines("", 0, 15), "投票率は 13 試合の 13 行です（15 行あります）。"},
      {"", "投票率は 13 試合の 13 行です（0 行あります）。"},
      {lines("", 0) + std::string(kPastedSharesBytesMax, ' '),
       "貼り付けた投票率が 65536 バイトを超えています。"},
  };
  for (const auto& c : cases) {
    try {
      ParsePastedShares(c.text);
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "read: " << c.text;
    } catch (const Error& e) {
      EXPECT_EQ(SjisToUtf8(e.message()), c.message);
    }
  }
  EXPECT_NO_THROW(ParsePastedShares(lines("40\t30\t31", 5)));  // 101: within 1
}

// A copy of the sample folder, whose Toto.dat holds rounds 32 on.
class PoolsCheckTest : public ::testing::Test {
 protected:
  // Copies in binary mode, so that no line end or Shift-JIS byte is altered on the way. The copy
  // has no Pools.csv, and each test writes its own without touching the sample.
  PoolsCheckTest() {
    for (const char* name : {"Kanaboshi.dat", "Toto.dat"}) {
      std::ifstream in(std::string(KANABOSHI_SAMPLE_DIR) + "/" + name, std::ios::binary);
      dir_.Write(name, std::string(std::istreambuf_iterator<char>(in), {}));
    }
  }
  // Googletest builds a new fixture for each test, so a Pools.csv written by one test is not there
  // in the next.
  ScratchDir dir_;
};

TEST_F(PoolsCheckTest, EveryFaultOfTheFileIsListedAtItsLine) {
  dir_.Write(pools_csv::kFileName, Csv({Row(40), Row(41, {{3, "1.5"}}), Row(43), Row(42), Row(990),
                                        Row(991, {{7, "x"}}), Row(992) + "\"x"}));
  const DataFaults faults = CheckFolder(dir_.path()).faults;
  const struct {
    size_t line;
    FaultKind kind;
    std::string message;
  } expected[] = {
      {3, FaultKind::kCsvRefused,
       "Pools.csv の 3 行目、3 列目（sales）：金額が 0 以上の整数（円）ではありません。"},
      {5, FaultKind::kRoundOrder,
       "Pools.csv の 5 行目、1 列目（round）：第43回の行の後にあります。行は回の順に、一回一行にし"
       "てください。"},
      {6, FaultKind::kRoundNotOnFile,
       "Pools.csv の 6 行目、1 列目（round）：Toto.dat に第990回がありません。"},
      {7, FaultKind::kCsvRefused,
       "Pools.csv の 7 行目、7 列目（m1_0）：投票率が 0 より大きく 100 以下の、小数 2 "
       "桁までの数ではありません。"},
      {8, FaultKind::kCsvRefused,
       "Pools.csv の 8 行目：CSV として読めません（引用符の使い方が正しくありません）。"},
  };
  // Stops here if the counts differ, since the loop indexes `expected` by the faults found. The
  // exact count also requires that the two copied data files add no fault.
  ASSERT_EQ(faults.size(), std::size(expected));
  for (size_t k = 0; k < faults.size(); ++k) {
    EXPECT_EQ(faults[k].file, "Pools.csv");
    EXPECT_EQ(faults[k].line, expected[k].line) << k;
    EXPECT_EQ(faults[k].kind, expected[k].kind) << k;
    EXPECT_EQ(SjisToUtf8(faults[k].message), expected[k].message) << k;
  }
}

TEST_F(PoolsCheckTest, AFolderWithoutTheFileOrWithAGoodOneHasTheDataFilesFaultsOnly) {
  // The faults of the data files alone are the baseline, so the test does not depend on the sample
  // having none.
  const DataFaults alone = CheckDataFiles(dir_.path());
  EXPECT_EQ(CheckFolder(dir_.path()).faults.size(), alone.size());
  // These three rounds are in the sample's Toto.dat, so neither their rows nor the gaps between
  // them add a fault.
  dir_.Write(pools_csv::kFileName, Csv({Row(32), Row(40), Row(79)}));
  EXPECT_EQ(CheckFolder(dir_.path()).faults.size(), alone.size());
  dir_.Write(pools_csv::kFileName, "round\r\n");
  const DataFaults faults = CheckFolder(dir_.path()).faults;
  ASSERT_EQ(faults.size(), alone.size() + 1);
  // The faults of Pools.csv are expected behind those of the data files.
  EXPECT_EQ(faults.back().kind, FaultKind::kBadHeader);
  EXPECT_EQ(faults.back().line, 1u);
}

}  // namespace
}  // namespace kanaboshi
