/*
 * Runs the backtest over small generated round files and checks how each run ends, its totals, and
 * the heading, names and picks it leaves behind. The fixture fills four rating slots, and Run
 * writes the round bytes to Toto.dat before calling RunBacktest on that file. A run starts at
 * round 32 and scores decided rounds until it reaches the round asked for, an undecided round, the
 * end of the file or an error. ScoreRound is also tested by itself, with hand-made picks.
 */
#include "predict/backtest.h"

#include <gtest/gtest.h>

#include "data/text/shift_jis.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::HeaderLine;
using test_support::MatchLine;
using test_support::RoundLines;
using test_support::ScratchDir;
using test_support::Team;
using test_support::TeamNameOf;
using test_support::TestMatch;

// Levels are indexed from 0, so the third one is 2.
constexpr int kLevel3 = 2;

// 鹿島 at home is far ahead of 柏 (35 v 10); 磐田 and 浦和 are level (9 always).
const TestMatch kHomeWin = {"鹿島", "柏", '1'};
const TestMatch kHomeLoss = {"鹿島", "柏", '2'};
const TestMatch kEven = {"磐田", "浦和", '0'};
const TestMatch kUndecided = {"鹿島", "柏", '-'};

class BacktestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The second text is a bonus for the home side: 鹿島 at home counts 30 + 5 = 35 against 10,
    // while 柏 at home counts 10 + 2 = 12 against 30. Slots left unset have no team.
    ratings_[0] = {TeamNameOf("鹿島"), "30", "05"};
    ratings_[1] = {TeamNameOf("柏"), "10", "02"};
    ratings_[2] = {TeamNameOf("磐田"), "20", "00"};
    ratings_[3] = {TeamNameOf("浦和"), "20", "00"};
  }
  // Each call replaces Toto.dat, so a test can run several round files one after another.
  RunOutcome Run(std::string_view rounds, std::string_view round_text, int level = kLevel3) {
    return RunBacktest(ratings_, dir_.Write("Toto.dat", rounds), round_text, level);
  }
  RatingTable ratings_;
  ScratchDir dir_;
};

// The one match is repeated for all 13 places and its pick is right, so a round costs one
// combination of 100 and pays the first prize of 5000000.
std::string DecidedRounds(int from, int to) {
  std::string bytes;
  for (int n = from; n <= to; ++n) bytes += RoundLines(n, {kHomeWin}, 5000000, 0, 0);
  return bytes;
}

TEST_F(BacktestTest, StopsAtTheRoundAskedForAndScoresTheRoundsBefore) {
  RunOutcome out = Run(DecidedRounds(32, 45), "40");
  EXPECT_EQ(out.end, RunEnd::kRoundFound);
  EXPECT_EQ(out.round_counter, 40);
  // Rounds 32 to 39 are scored and round 40 is not: 8 rounds of 13 matches, 8 stakes of 100 and 8
  // prizes of 5000000.
  EXPECT_EQ(out.totals.matches, 104);
  EXPECT_EQ(out.totals.hits, 104);
  EXPECT_EQ(out.totals.stake, 800);
  EXPECT_EQ(out.totals.payout, 40000000);
  EXPECT_EQ(SjisToUtf8(*out.heading), "第 40回組み合わせ");
  EXPECT_EQ((*out.names)[0], Team("鹿島"));
  // Home teams fill the first 13 names, so index 13 is the away team of the first match.
  EXPECT_EQ((*out.names)[13], Team("柏"));
  EXPECT_EQ(out.picks[0], 1);
  EXPECT_TRUE(out.input_hidden);

  out = Run(DecidedRounds(32, 45), " 32");  // leading spaces allowed
  EXPECT_EQ(out.end, RunEnd::kRoundFound);
  EXPECT_EQ(out.round_counter, 32);
  EXPECT_EQ(out.totals.stake, 0);
  EXPECT_EQ(out.totals.matches, 0);
}

TEST_F(BacktestTest, StopsEarlierAtTheFirstUndecidedRound) {
  const std::string rounds =
      DecidedRounds(32, 34) + RoundLines(35, {kUndecided}) + DecidedRounds(36, 40);
  // 3 and 05 lie below the first round and 39 and 99 beyond round 35, so none is met before the
  // undecided round. The three rounds before it give 39 matches.
  for (std::string_view asked : {"3", "05", "39", "99"}) {
    const RunOutcome out = Run(rounds, asked);
    EXPECT_EQ(out.end, RunEnd::kRoundFound) << asked;
    EXPECT_EQ(out.round_counter, 35) << asked;
    EXPECT_EQ(out.totals.matches, 39) << asked;
  }
}

TEST_F(BacktestTest, EndsAtTheFileEndWhenNoRoundStops) {
  RunOutcome out = Run(DecidedRounds(32, 36), "99");
  EXPECT_EQ(out.end, RunEnd::kFileEnd);
  // The counter stands one past the last round read, while the heading is still that of round 36.
  EXPECT_EQ(out.round_counter, 37);
  EXPECT_EQ(out.totals.matches, 65);
  EXPECT_EQ(SjisToUtf8(*out.heading), "第 36回組み合わせ");
  EXPECT_TRUE(out.input_hidden);

  out = Run(DecidedRounds(33, 36), "33");  // no round 32
  EXPECT_EQ(out.end, RunEnd::kFileEnd);
  // The run looks for round 32 first. Without its heading the counter stays there, and neither
  // heading nor names are set.
  EXPECT_EQ(out.round_counter, 32);
  EXPECT_EQ(out.totals.stake, 0);
  EXPECT_FALSE(out.heading.has_value());
  EXPECT_FALSE(out.names.has_value());
}

TEST_F(BacktestTest, EmptyRoundTextFailsAtTheFirstDecidedRoundOnly) {
  RunOutcome out = Run(DecidedRounds(32, 33), "");
  EXPECT_EQ(out.end, RunEnd::kError);
  EXPECT_EQ(SjisToUtf8(out.error_message), "'' は数値ではありません");
  EXPECT_EQ(out.round_counter, 32);
  EXPECT_EQ(out.totals.matches, 0);
  EXPECT_TRUE(out.input_hidden);

  // An undecided round ends the run before the round text is converted, so the same text gives no
  // error here.
  out = Run(RoundLines(32, {kUndecided}), "");
  EXPECT_EQ(out.end, RunEnd::kRoundFound);
}

TEST_F(BacktestTest, AnErrorLeavesTheStateOfTheRoundBeingRead) {
  ratings_[4] = {TeamNameOf("清水"), "1x", "00"};
  // Slot 4 is read when round 34 is reached, so rounds 32 and 33 are scored first and give the 26
  // matches. Round 35 breaks in its first match line, whose result is a space.
  const std::string rounds = DecidedRounds(32, 33) + RoundLines(34, {{"清水", "柏", '1'}}) +
                             HeaderLine(35) + MatchLine({"鹿島", "柏", ' '});
  RunOutcome out = Run(rounds, "50");
  EXPECT_EQ(out.end, RunEnd::kError);
  EXPECT_EQ(SjisToUtf8(out.error_message), "'1x' は数値ではありません");
  EXPECT_EQ(out.round_counter, 34);
  EXPECT_EQ(out.totals.matches, 26);
  EXPECT_EQ(SjisToUtf8(*out.heading), "第 34回組み合わせ");
  EXPECT_EQ((*out.names)[0], Team("清水"));

  // A bad result: the heading is the new round's, the names still the last.
  ratings_[4] = {TeamNameOf("清水"), "11", "00"};
  out = Run(rounds, "50");
  EXPECT_EQ(SjisToUtf8(out.error_message), "' ' は数値ではありません");
  EXPECT_EQ(out.round_counter, 35);
  EXPECT_EQ(SjisToUtf8(*out.heading), "第 35回組み合わせ");
  EXPECT_EQ((*out.names)[0], Team("清水"));

  // A bad rating in the very first round: nothing was hidden yet.
  ratings_[4] = {TeamNameOf("清水"), "1x", "00"};
  out = Run(RoundLines(32, {{"清水", "柏", '1'}}), "50");
  EXPECT_EQ(out.end, RunEnd::kError);
  // In EmptyRoundTextFailsAtTheFirstDecidedRoundOnly the input is hidden in round 32 too, so
  // hiding comes after the ratings are converted and before the round text is.
  EXPECT_FALSE(out.input_hidden);
}

// Bytes in memory stand for a file: every run over them ends as over the
// same bytes on disk, in each of the ways a run can end.
TEST_F(BacktestTest, BytesInMemoryRunAsTheSameFileOnDisk) {
  ratings_[4] = {TeamNameOf("清水"), "1x", "00"};
  // Round 34 breaks off after one of its 13 match lines.
  const std::string cut_short = DecidedRounds(32, 33) + HeaderLine(34) + MatchLine(kHomeWin);
  const std::pair<std::string, std::string_view> cases[] = {
      {DecidedRounds(32, 45), "40"},
      {DecidedRounds(32, 35) + RoundLines(36, {kUndecided}), ""},
      {DecidedRounds(32, 35) + "a piece", "99"},
      {cut_short, "99"},
      {DecidedRounds(32, 33) + RoundLines(34, {{"清水", "柏", '1'}}), "99"},
      {DecidedRounds(32, 33) + HeaderLine(34) + MatchLine({"鹿島", "柏", ' '}), "99"},
      {DecidedRounds(32, 33), "x"},
      {"", "40"},
  };
  for (const auto& [bytes, round_text] : cases) {
    SCOPED_TRACE(::testing::Message() << bytes.size() << " bytes, round " << round_text);
    const RunOutcome on_disk = Run(bytes, round_text);
    const RunOutcome in_memory =
        RunBacktest(ratings_, LineSource::InMemory(bytes), round_text, kLevel3);
    EXPECT_EQ(in_memory.end, on_disk.end);
    EXPECT_EQ(in_memory.error_message, on_disk.error_message);
    EXPECT_EQ(in_memory.round_counter, on_disk.round_counter);
    EXPECT_EQ(in_memory.totals.stake, on_disk.totals.stake);
    EXPECT_EQ(in_memory.totals.payout, on_disk.totals.payout);
    EXPECT_EQ(in_memory.totals.hits, on_disk.totals.hits);
    EXPECT_EQ(in_memory.heading, on_disk.heading);
    EXPECT_EQ(in_memory.names, on_disk.names);
    EXPECT_EQ(in_memory.picks, on_disk.picks);
    EXPECT_EQ(in_memory.input_hidden, on_disk.input_hidden);
  }
}

TEST_F(BacktestTest, AMissingRoundFileFails) {
  const RunOutcome out = RunBacktest(ratings_, dir_.path() / "Toto.dat", "40", kLevel3);
  EXPECT_EQ(out.end, RunEnd::kError);
  EXPECT_EQ(SjisToUtf8(out.error_message), "ファイルが見つかりません");
  // The counter already stands at the first round although no line could be read.
  EXPECT_EQ(out.round_counter, 32);
  EXPECT_FALSE(out.input_hidden);
}

TEST_F(BacktestTest, ScoresAllCombinationsAndPaysTheClassReached) {
  // The payout is the one prize for the hits and is not multiplied by the combinations: 13 matches
  // under all three marks cost 1594323 times 100 but pay 1000 once.
  struct Case {
    std::vector<TestMatch> matches;  // 13, cycled
    int64_t stake, payout, hits;
  } cases[] = {
      {{kEven}, 159432300, 1000, 13},  // 3^13 combinations, first prize
      {{kEven, kEven, kEven, kEven, kHomeWin, kHomeWin, kHomeWin, kHomeWin, kHomeWin, kHomeWin,
        kHomeWin, kHomeLoss, kHomeLoss},
       8100,
       10,
       11},  // 81 combinations, two misses: third prize
      {{kEven, kEven, kEven, kEven, kHomeWin, kHomeWin, kHomeWin, kHomeWin, kHomeWin, kHomeWin,
        kHomeLoss, kHomeLoss, kHomeLoss},
       8100,
       0,
       10},
      {{kHomeWin, kHomeWin, kHomeWin, kHomeWin, kHomeWin, kHomeWin, kHomeWin, kHomeWin, kHomeWin,
        kHomeWin, kHomeWin, kHomeWin, kHomeLoss},
       100,
       100,
       12},
  };
  for (const auto& c : cases) {
    // Round 33 is undecided and ends the run, so the totals are those of round 32 alone.
    const std::string rounds =
        RoundLines(32, c.matches, 1000, 100, 10) + RoundLines(33, {kUndecided});
    const RunOutcome out = Run(rounds, "99");
    EXPECT_EQ(out.totals.stake, c.stake);
    EXPECT_EQ(out.totals.payout, c.payout);
    EXPECT_EQ(out.totals.hits, c.hits);
    EXPECT_EQ(out.totals.matches, 13);
  }
}

TEST(ScoreRoundTest, FiguresOfOneRoundAndTheOnePrizeItsHitsReach) {
  RoundCard card;
  card.round = 57;
  card.result.fill(1);
  card.first_prize = 1000;
  card.second_prize = 100;
  card.third_prize = 0;  // a class reached that pays nothing
  struct Case {
    int all_three, misses;  // picks 9 first, then misses (2), then 1
    int64_t combinations, stake;
    int32_t hits, prize_class;
    int64_t payout;
  } cases[] = {
      {0, 0, 1, 100, 13, 1, 1000},  {13, 0, 1594323, 159432300, 13, 1, 1000},
      {4, 1, 81, 8100, 12, 2, 100}, {1, 2, 3, 300, 11, 3, 0},
      {0, 3, 1, 100, 10, 0, 0},     {2, 13 - 2, 9, 900, 2, 0, 0},
  };
  for (const Case& c : cases) {
    Picks picks;
    for (int k = 0; k < 13; ++k) {
      // With 4 and 1, places 0 to 3 get 9, place 4 gets 2 and the other eight get 1. Against a
      // result of all 1 that is 3^4 = 81 combinations and 12 hits.
      picks[k] = k < c.all_three ? 9 : k < c.all_three + c.misses ? 2 : 1;
    }
    const RoundScore score = ScoreRound(card, picks);
    SCOPED_TRACE(::testing::Message() << c.all_three << " all three, " << c.misses << " misses");
    EXPECT_EQ(score.round, 57);
    EXPECT_EQ(score.picks, picks);
    EXPECT_EQ(score.combinations, c.combinations);
    EXPECT_EQ(score.stake, c.stake);
    EXPECT_EQ(score.hits, c.hits);
    EXPECT_EQ(score.prize_class, c.prize_class);
    EXPECT_EQ(score.payout, c.payout);
  }
}

TEST_F(BacktestTest, UndecidedMatchesOfAScoredRoundHitOnlyUnderAllThree) {
  // Round 32 mixes decided and undecided matches and is still scored, unlike round 33, where all
  // are undecided.
  const std::vector<TestMatch> matches = {kHomeWin, {"磐田", "浦和", '-'}, kUndecided};
  const RunOutcome out = Run(RoundLines(32, matches) + RoundLines(33, {kUndecided}), "99");
  // Cycled: 5 kHomeWin (hit), 4 even undecided (hit under 9), 4 undecided under 1 (miss).
  EXPECT_EQ(out.totals.hits, 9);
}

TEST_F(BacktestTest, TotalsPastTheSigned32BitLimitDoNotWrap) {
  std::string rounds;
  // Fourteen rounds are needed to pass the limit: 13 stakes add up to 2072619900, still below
  // 2147483647, and 14 to 2232052200.
  for (int n = 32; n < 46; ++n) rounds += RoundLines(n, {kEven}, 0, 0, 0);
  rounds += RoundLines(46, {kUndecided});
  const RunOutcome out = Run(rounds, "3");
  EXPECT_EQ(out.round_counter, 46);
  EXPECT_EQ(out.totals.stake, int64_t{14} * 159432300);
  EXPECT_GT(out.totals.stake, int64_t{2147483647});
}

TEST_F(BacktestTest, UnknownTeamsGetAllThreeMarksNotAStaleRating) {
  const std::string rounds = RoundLines(32, {kHomeWin}) + RoundLines(33, {{"清水", "柏", '-'}});
  const RunOutcome out = Run(rounds, "33", 0);
  EXPECT_EQ(out.round_counter, 33);
  EXPECT_EQ(out.picks[0], 9);  // 清水 is in no slot; round 32 rated 鹿島 here
}

TEST_F(BacktestTest, LevelsChangeThePicks) {
  // 柏 at home (12) against 鹿島 (30): a difference of 18.
  const std::string rounds = RoundLines(32, {{"柏", "鹿島", '-'}});
  // A difference of 18 is enough for an away pick at the first three levels. The last two ask for
  // more and give all three marks.
  const Pick expected[] = {2, 2, 2, 9, 9};
  for (int level = 0; level < 5; ++level) {
    EXPECT_EQ(Run(rounds, "32", level).picks[0], expected[level]) << level;
  }
}

}  // namespace
}  // namespace kanaboshi
