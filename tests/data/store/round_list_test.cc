/*
 * Checks how Toto.dat is read into a list of rounds, with the names, marks and prizes of each, and
 * which of them counts as the first undecided. Each test writes a small file from the line
 * builders of test_support and reads it back. The cases cover which rounds are left out of the
 * list, and how a prize that can't be read differs from one whose line is missing.
 */
#include "data/store/round_list.h"

#include <gtest/gtest.h>

#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::HeaderLine;
using test_support::MatchLine;
using test_support::PrizeLine;
using test_support::RoundLines;
using test_support::ScratchDir;
using test_support::Team;

// RoundLines goes through the two matches in turn to fill 13 lines: matches 0, 2, up to 12 are the
// first one, the odd ones the second. The marks then read 1010101010101.
const std::vector<test_support::TestMatch> kDecided = {{"鹿島", "横浜Ｍ", '1'},
                                                       {"柏", "磐田", '0'}};
const std::vector<test_support::TestMatch> kOpen = {{"鹿島", "横浜Ｍ", '2'}, {"柏", "磐田", '-'}};

TEST(RoundListTest, ReadsEachRoundsNamesMarksAndPrizes) {
  ScratchDir dir;
  // The junk is 17 bytes with its line break, as long as a real line, so the rounds after it are
  // still found.
  dir.Write("Toto.dat", "a line of junk.\r\n" + RoundLines(32, kDecided, 1234560, 5000, 300) +
                            RoundLines(33, kOpen, 0, 0, 0));
  const std::vector<RoundOnFile> rounds = ReadRoundsOnFile(dir.path());
  ASSERT_EQ(rounds.size(), 2u);
  EXPECT_EQ(rounds[0].round, 32);
  EXPECT_EQ(rounds[0].home[0], Team("鹿島"));
  EXPECT_EQ(rounds[0].away[1], Team("磐田"));
  EXPECT_EQ(rounds[0].home[12], Team("鹿島"));
  EXPECT_EQ(rounds[0].marks, "1010101010101");
  EXPECT_EQ(rounds[0].prizes[0], 1234560);
  EXPECT_EQ(rounds[0].prizes[2], 300);
  EXPECT_TRUE(rounds[0].Decided());
  EXPECT_EQ(rounds[1].marks, "2-2-2-2-2-2-2");
  EXPECT_FALSE(rounds[1].Decided());
  // This is an index into the list, not a round number: 1 is round 33, open because of its '-'
  // marks.
  EXPECT_EQ(FirstUndecidedRound(rounds), 1u);
}

TEST(RoundListTest, FindsRoundsAsTheResultsWriterDoes) {
  ScratchDir dir;
  // Round 33 twice (the first counts), a header "第032回" that the run never
  // finds, a round cut short, prize lines out of order with a bad amount.
  std::string round33 = HeaderLine(33);
  for (int k = 0; k < 13; ++k) round33 += MatchLine({"清水", "神戸", '-'});
  // The comma makes the amount of prize 1 unreadable. Prizes are found by the number in their
  // line, so index 0 is prize 1 although its line comes second.
  round33 += PrizeLine(2, "7") + PrizeLine(1, "1,000") + PrizeLine(3, "9");
  std::string zero_padded = HeaderLine(32);
  // The number takes the three bytes after the two-byte 第, so the line keeps its length and only
  // the leading zero sets it apart.
  zero_padded.replace(2, 3, "032");
  dir.Write("Toto.dat", zero_padded + round33 + RoundLines(33, kDecided) + HeaderLine(34) +
                            MatchLine({"柏", "磐田", '1'}));
  const std::vector<RoundOnFile> rounds = ReadRoundsOnFile(dir.path());
  // Of four headers one round is left: 032 and the cut 34 drop out, and the second 33 gives way to
  // the first, whose home team is 清水.
  ASSERT_EQ(rounds.size(), 1u);
  EXPECT_EQ(rounds[0].round, 33);
  EXPECT_EQ(rounds[0].home[0], Team("清水"));
  EXPECT_EQ(rounds[0].prizes[0], std::nullopt);
  EXPECT_EQ(rounds[0].prizes[1], 7);
  EXPECT_EQ(rounds[0].prizes[2], 9);
  // The raw nine-byte field is kept beside the missing amount, so that what stands on file can
  // still be shown.
  EXPECT_EQ(rounds[0].prize_fields[0], "    1,000");
  EXPECT_TRUE(rounds[0].PrizeUnreadable(0));
  EXPECT_FALSE(rounds[0].PrizeUnreadable(1));
}

// A missing prize line is no field to show as unreadable.
TEST(RoundListTest, TellsAnUnreadablePrizeFromAMissingOne) {
  ScratchDir dir;
  std::string round32 = HeaderLine(32);
  for (int k = 0; k < 13; ++k) round32 += MatchLine({"清水", "神戸", '-'});
  // Prize 1 has a line with a blank field, prize 2 no line at all, and prize 3 a 0, which is a
  // proper amount. The round is listed all the same.
  dir.Write("Toto.dat", round32 + PrizeLine(1, "") + PrizeLine(3, "0"));
  const std::vector<RoundOnFile> rounds = ReadRoundsOnFile(dir.path());
  ASSERT_EQ(rounds.size(), 1u);
  EXPECT_EQ(rounds[0].prize_fields[0], std::string(9, ' '));
  EXPECT_TRUE(rounds[0].PrizeUnreadable(0));
  EXPECT_EQ(rounds[0].prize_fields[1], "");
  EXPECT_FALSE(rounds[0].PrizeUnreadable(1));
  EXPECT_EQ(rounds[0].prizes[2], 0);
  EXPECT_FALSE(rounds[0].PrizeUnreadable(2));
}

TEST(RoundListTest, OpensOnTheLastRoundWhenAllAreDecided) {
  ScratchDir dir;
  dir.Write("Toto.dat", RoundLines(32, kDecided) + RoundLines(33, kDecided));
  // With nothing open the last index is given, here 1 of two rounds; only an empty list gives no
  // index.
  EXPECT_EQ(FirstUndecidedRound(ReadRoundsOnFile(dir.path())), 1u);
  dir.Write("Toto.dat", "");
  EXPECT_EQ(FirstUndecidedRound(ReadRoundsOnFile(dir.path())), std::nullopt);
}

}  // namespace
}  // namespace kanaboshi
