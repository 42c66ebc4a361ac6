/*
 * Builds Toto.dat files from round, match and prize lines and checks how they are scanned and
 * read. ScanLastRound finds the last header, and RoundCardReader goes forward through the file:
 * FindRound stops behind a round's header, and ReadRound then fills a card from the 13 matches and
 * the prize lines after it. Both work in blocks of 17 bytes, so a line of another length upsets
 * what follows. The order of calls matters, because the reader keeps its place and does not go
 * back.
 */
#include "data/format/round_card.h"

#include <gtest/gtest.h>

#include "data/io/error.h"
#include "data/text/shift_jis.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::HeaderLine;
using test_support::MatchLine;
using test_support::PrizeLine;
using test_support::RoundLines;
using test_support::ScratchDir;
using test_support::Team;
using test_support::TestMatch;

const std::vector<TestMatch> kMatches = {
    {"鹿島", "磐田", '1'}, {"柏", "浦和", '0'}, {"清水", "広島", '2'}};

class RoundCardTest : public ::testing::Test {
 protected:
  // Each call replaces the Toto.dat of this test, so a test can go through several files in turn.
  std::filesystem::path Write(std::string_view bytes) { return dir_.Write("Toto.dat", bytes); }
  ScratchDir dir_;
};

TEST_F(RoundCardTest, ScanLastRoundTakesTheLastLineThatBeginsWithDai) {
  // Round 45 has a header and nothing else, and still counts as the last round.
  std::string bytes = RoundLines(32, kMatches) + RoundLines(33, kMatches) + HeaderLine(45);
  EXPECT_EQ(ScanLastRound(Write(bytes)), " 45");
  // A header with a leading zero, or without 回, still counts here.
  EXPECT_EQ(ScanLastRound(Write(bytes +
                                "\x91\xE6"
                                "032xx" +
                                std::string(8, ' ') + "\r\n")),
            "032");
  EXPECT_EQ(ScanLastRound(Write(RoundLines(32, kMatches))), " 32");
  EXPECT_EQ(ScanLastRound(Write("")), std::nullopt);
  // A last header without its CR LF is a short piece and is not read.
  bytes = RoundLines(32, kMatches) + HeaderLine(33).substr(0, 15);
  EXPECT_EQ(ScanLastRound(Write(bytes)), " 32");
}

TEST_F(RoundCardTest, FindsRoundsForwardAndReadsTheirCards) {
  // The junk line has 15 characters and CR LF, the full 17 bytes, so the blocks behind it stay
  // aligned and FindRound can pass over it.
  RoundCardReader reader(Write("junk line here!\r\n" +
                               RoundLines(32, kMatches, 1234560, 5000, 300) +
                               RoundLines(33, kMatches)));
  EXPECT_EQ(reader.FindRound(32), " 32");
  RoundCard card;
  // Reads on from where FindRound stopped, so it has to follow a successful one.
  reader.ReadRound(&card);
  EXPECT_EQ(card.round, 32);
  EXPECT_EQ(card.home[0], Team("鹿島"));
  EXPECT_EQ(card.away[0], Team("磐田"));
  EXPECT_EQ(card.result[0], 1);
  EXPECT_EQ(card.result[1], 0);
  EXPECT_EQ(card.result[2], 2);
  // Three matches are given but a round has 13. They repeat, and index 12 is the first of them
  // again, as 12 is a multiple of 3.
  EXPECT_EQ(card.home[12], Team("鹿島"));
  EXPECT_EQ(card.first_prize, 1234560);
  EXPECT_EQ(card.second_prize, 5000);
  EXPECT_EQ(card.third_prize, 300);
  EXPECT_EQ(reader.FindRound(33), " 33");
  reader.ReadRound(&card);
  EXPECT_EQ(card.round, 33);
  EXPECT_EQ(reader.FindRound(34), std::nullopt);
}

TEST_F(RoundCardTest, FindRoundNeverGoesBackAndNeedsTheExactHeader) {
  const std::string zero_padded =
      "\x91\xE6"
      "032\x89\xF1" +
      std::string(8, ' ') + "\r\n";
  // The file has 33 before 32, and a zero-padded 032 in front that is no exact header. Searching
  // for 33 goes past the 032, then 32 is found behind it, and a second search for 33 reaches the
  // end.
  RoundCardReader reader(Write(zero_padded + RoundLines(33, kMatches) + RoundLines(32, kMatches)));
  EXPECT_EQ(reader.FindRound(33), " 33");
  EXPECT_EQ(reader.FindRound(32), " 32");  // the one after 33
  EXPECT_EQ(reader.FindRound(33), std::nullopt);

  RoundCardReader padded(Write(zero_padded));
  EXPECT_EQ(padded.FindRound(32), std::nullopt);
}

TEST_F(RoundCardTest, ALineOfAnotherLengthHidesLaterHeaders) {
  // The two extra bytes move every block by two, so no block begins with 第 and no header is
  // recognised.
  RoundCardReader reader(Write("\r\n" + RoundLines(32, kMatches)));
  EXPECT_EQ(reader.FindRound(32), std::nullopt);
}

TEST_F(RoundCardTest, UndecidedAndOtherDigitResults) {
  const std::vector<TestMatch> matches = {{"鹿島", "磐田", '-'}, {"柏", "浦和", '3'}};
  RoundCardReader reader(Write(RoundLines(32, matches)));
  reader.FindRound(32);
  RoundCard card;
  reader.ReadRound(&card);
  // The undecided mark becomes 99. The digit 3 is passed on as it is, although it is no valid
  // result, so a card can hold values other than 0, 1, 2 and 99.
  EXPECT_EQ(card.result[0], 99);
  EXPECT_EQ(card.result[1], 3);
}

TEST_F(RoundCardTest, PrizeLinesInAnyOrderUpToThreeToU) {
  // At most four lines after the matches are looked at, and the 3等 line ends the search early. In
  // the case with three filler lines, 1等 is the fourth and counts, while 3等 is the fifth and does
  // not. Prizes not found stay 0.
  struct Case {
    std::string prize_lines;
    int32_t first, second, third;
  } cases[] = {
      {PrizeLine(2, "20") + PrizeLine(1, "10") + PrizeLine(3, "30"), 10, 20, 30},
      // 3等 first ends the prize lines: the 1等 and 2等 after it are not prizes.
      {PrizeLine(3, "30") + PrizeLine(1, "10") + PrizeLine(2, "20"), 0, 0, 30},
      // Other lines use up the four.
      {"other line 1234\r\n" + PrizeLine(1, "10") + PrizeLine(2, "20") + PrizeLine(3, "30"), 10, 20,
       30},
      // The fifth line after the matches is never a prize line.
      {std::string(15, 'x') + "\r\n" + std::string(15, 'y') + "\r\n" + std::string(15, 'z') +
           "\r\n" + PrizeLine(1, "10") + PrizeLine(3, "30"),
       10, 0, 0},
      {"", 0, 0, 0},
  };
  for (const auto& c : cases) {
    std::string bytes = HeaderLine(32);
    // The match lines are written one by one because RoundLines would add prize lines of its own.
    for (int k = 0; k < 13; ++k) bytes += MatchLine(kMatches[0]);
    RoundCardReader reader(Write(bytes + c.prize_lines));
    reader.FindRound(32);
    RoundCard card;
    reader.ReadRound(&card);
    EXPECT_EQ(card.first_prize, c.first) << c.prize_lines;
    EXPECT_EQ(card.second_prize, c.second) << c.prize_lines;
    EXPECT_EQ(card.third_prize, c.third) << c.prize_lines;
  }
}

TEST_F(RoundCardTest, AMissingThirdPrizeSwallowsTheNextHeader) {
  std::string bytes = HeaderLine(32);
  for (int k = 0; k < 13; ++k) bytes += MatchLine(kMatches[0]);
  // Without a 3等 line the search uses up its four lines: 1等, 2等, the header of round 33 and that
  // round's first match. The reader has then passed the header, and round 33 cannot be found.
  bytes += PrizeLine(1, "10") + PrizeLine(2, "20") + RoundLines(33, kMatches);
  RoundCardReader reader(Write(bytes));
  RoundCard card;
  reader.FindRound(32);
  reader.ReadRound(&card);
  EXPECT_EQ(reader.FindRound(33), std::nullopt);
}

TEST_F(RoundCardTest, ARoundCutShortStartsFromAClearedCard) {
  std::string bytes = RoundLines(32, kMatches) + HeaderLine(33) + MatchLine(kMatches[1]);
  RoundCardReader reader(Write(bytes));
  RoundCard card;
  reader.FindRound(32);
  reader.ReadRound(&card);
  reader.FindRound(33);
  // The file ends after one match, so the other matches must be back at an empty name and 99, and
  // the prizes at 0.
  reader.ReadRound(&card);  // the same card: what round 32 left must go
  EXPECT_EQ(card.home[0], Team("柏"));
  EXPECT_EQ(card.home[1], "");
  EXPECT_EQ(card.result[1], 99);
  EXPECT_EQ(card.first_prize, 0);
}

TEST_F(RoundCardTest, BadResultsAndPrizesFailWithTheirText) {
  struct Case {
    std::string round;
    std::string_view message;
  } cases[] = {
      {RoundLines(32, {{"鹿島", "磐田", ' '}}), "' ' は数値ではありません"},
      {RoundLines(32, {{"鹿島", "磐田", 'x'}}), "'x' は数値ではありません"},
  };
  for (const auto& c : cases) {
    // The error comes from ReadRound, not from opening the file or finding the round.
    RoundCardReader reader(Write(c.round));
    reader.FindRound(32);
    RoundCard card;
    try {
      reader.ReadRound(&card);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const Error& e) {
      EXPECT_EQ(SjisToUtf8(e.message()), c.message);
    }
  }
  // Leading spaces are allowed, as they align the amount, but separators, a blank field, a space
  // behind the digits and a decimal point are not.
  const std::string_view bad_prizes[] = {"1,234,560", "         ", "12 ", "1.5"};
  for (std::string_view amount : bad_prizes) {
    std::string bytes = HeaderLine(32);
    for (int k = 0; k < 13; ++k) bytes += MatchLine(kMatches[0]);
    std::string line = PrizeLine(1, "0");
    // Puts the amount right-aligned into the nine bytes at offset 4, so the line keeps its length
    // and only the number is wrong.
    line.replace(4, 9, std::string(9 - amount.size(), ' ') + std::string(amount));
    RoundCardReader reader(Write(bytes + line));
    reader.FindRound(32);
    RoundCard card;
    try {
      reader.ReadRound(&card);
      ADD_FAILURE() << "no error for " << amount;
    } catch (const Error& e) {
      // The message quotes the whole field of nine bytes, with the spaces in front.
      EXPECT_EQ(SjisToUtf8(e.message()), "'" + std::string(9 - amount.size(), ' ') +
                                             std::string(amount) + "' は数値ではありません");
    }
  }
}

}  // namespace
}  // namespace kanaboshi
