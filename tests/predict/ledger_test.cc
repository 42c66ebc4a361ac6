/*
 * Checks that a ledger, one row for each scored round with a running balance, agrees with the
 * plain backtest over the same file, and that its summary, CSV text and report follow from its
 * rows. Generated data, repeatable by seed, serves to compare whole runs of RunLedger and
 * RunBacktest. Hand-made ledgers, built through LedgerRecorder, pin down the exact figures for
 * drawdowns, dry spells and ties. The report tests then compare MakeLedgerReport with the separate
 * functions for the ledger, the summary and the levels.
 */
#include "predict/ledger.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <random>

#include "data/text/shift_jis.h"
#include "predict/ledger_report.h"
#include "predict/level_comparison.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::HeaderLine;
using test_support::kTeamsUtf8;
using test_support::MatchLine;
using test_support::RoundLines;
using test_support::ScratchDir;
using test_support::TeamNameOf;
using test_support::TestMatch;

// Rounds 32 to `last` of random pairings of the 28 teams, random results and
// prizes, and ratings to match, all from one seed.
struct GeneratedData {
  RatingTable ratings;
  std::string rounds;
};

GeneratedData Generate(unsigned seed, int last) {
  std::mt19937 random(seed);
  // Each call advances the one generator, so adding, removing or moving a call changes all the
  // data drawn after it.
  auto below = [&](int n) { return static_cast<int>(random() % n); };
  GeneratedData data;
  for (size_t i = 0; i < kTeamsUtf8.size(); ++i) {
    data.ratings[i] = {TeamNameOf(kTeamsUtf8[i]), std::to_string(10 + below(90)),
                       "0" + std::to_string(below(10))};
  }
  for (int n = 32; n <= last; ++n) {
    std::vector<TestMatch> matches;
    for (int k = 0; k < 13; ++k) {
      // The index picks one character of the literal, so a result is '1', '0' or '2'. No generated
      // match is undecided, and a run ends at the round asked for, at the file end or at an error
      // put in later.
      matches.push_back({std::string(kTeamsUtf8[below(28)]), std::string(kTeamsUtf8[below(28)]),
                         "102"[below(3)]});
    }
    // Now and then a prize of 0: a class reached that pays nothing.
    data.rounds += RoundLines(n, matches, below(4) * 10000000, below(3) * 100000, below(3) * 1000);
  }
  return data;
}

// Every row in order from round 32, its balance the running sum, and the rows
// adding up to the totals that the score panel shows.
void ExpectRowsAddUpToTheRun(const Ledger& ledger, const RunOutcome& plain) {
  // The assertions leave this function but not the calling test. They come first because the loop
  // and the sums mean little if the runs ended differently.
  ASSERT_EQ(ledger.outcome.end, plain.end);
  ASSERT_EQ(ledger.outcome.round_counter, plain.round_counter);
  // The counter names the round that was not scored, whether it was asked for, failed or lies past
  // the file end. A counter of 100 therefore means rounds 32 to 99, which is 68 rows.
  ASSERT_EQ(ledger.rows.size(), static_cast<size_t>(plain.round_counter - kFirstRound));
  int64_t balance = 0;
  for (size_t i = 0; i < ledger.rows.size(); ++i) {
    const LedgerRow& row = ledger.rows[i];
    EXPECT_EQ(row.score.round, kFirstRound + static_cast<int32_t>(i));
    balance += row.score.payout - row.score.stake;
    EXPECT_EQ(row.balance, balance) << row.score.round;
  }
  const LedgerSummary summary = SummarizeLedger(ledger.rows);
  EXPECT_EQ(summary.rounds, static_cast<int64_t>(ledger.rows.size()));
  EXPECT_EQ(summary.totals.stake, plain.totals.stake);
  EXPECT_EQ(summary.totals.payout, plain.totals.payout);
  EXPECT_EQ(summary.totals.matches, plain.totals.matches);
  EXPECT_EQ(summary.totals.hits, plain.totals.hits);
}

TEST(LedgerRunTest, RowsAddUpToTheRunsTotalsOnGeneratedData) {
  ScratchDir dir;
  for (unsigned seed = 1; seed <= 6; ++seed) {
    const GeneratedData data = Generate(seed, 140);
    const auto file = dir.Write("Toto.dat", data.rounds);
    for (int level = 0; level < kLevels; ++level) {
      // The file holds rounds 32 to 140, so 100 stops inside it and 999 runs to its end.
      for (std::string_view asked : {"100", "999"}) {
        SCOPED_TRACE(::testing::Message()
                     << "seed " << seed << " level " << level << " asked " << asked);
        const Ledger ledger = RunLedger(data.ratings, file, asked, level);
        EXPECT_EQ(ledger.level_index, level);
        EXPECT_TRUE(ledger.complete());
        ExpectRowsAddUpToTheRun(ledger, RunBacktest(data.ratings, file, asked, level));
      }
    }
  }
}

TEST(LedgerRunTest, AnErrorKeepsTheRowsScoredBeforeIt) {
  ScratchDir dir;
  GeneratedData data = Generate(7, 60);
  // Round 50's first match line gets a result that does not convert.
  const size_t round_50 = data.rounds.find(HeaderLine(50));
  // One line is skipped for the heading, and the result offset then counts from the start of the
  // first match line. The byte is replaced in place, so the lines after it do not shift.
  data.rounds[round_50 + round_card_format::kLineBytes + round_card_format::kResultOffset] = 'x';
  const auto file = dir.Write("Toto.dat", data.rounds);
  const Ledger ledger = RunLedger(data.ratings, file, "99", 2);
  EXPECT_FALSE(ledger.complete());
  EXPECT_EQ(SjisToUtf8(ledger.outcome.error_message), "'x' は数値ではありません");
  // Rounds 32 to 49 are scored, and round 50 fails before it gets a row.
  ASSERT_EQ(ledger.rows.size(), 18u);
  EXPECT_EQ(ledger.rows.back().score.round, 49);
  ExpectRowsAddUpToTheRun(ledger, RunBacktest(data.ratings, file, "99", 2));

  const Ledger missing = RunLedger(data.ratings, dir.path() / "none.dat", "99", 2);
  EXPECT_FALSE(missing.complete());
  EXPECT_TRUE(missing.rows.empty());
}

TEST(LedgerRunTest, TheRoundShownAndRoundsAfterItAreNotRows) {
  ScratchDir dir;
  const std::string rounds =
      RoundLines(32, {{"鹿島", "柏", '1'}}) + RoundLines(33, {{"鹿島", "柏", '1'}}) +
      RoundLines(34, {{"鹿島", "柏", '-'}}) + RoundLines(35, {{"鹿島", "柏", '1'}});
  RatingTable ratings;
  ratings[0] = {TeamNameOf("鹿島"), "30", "05"};
  ratings[1] = {TeamNameOf("柏"), "10", "02"};
  // Round 34 is undecided and ends the run, so round 35 is not scored although it is decided.
  const Ledger ledger = RunLedger(ratings, dir.Write("Toto.dat", rounds), "99", 2);
  EXPECT_EQ(ledger.outcome.end, RunEnd::kRoundFound);
  EXPECT_EQ(ledger.outcome.round_counter, 34);
  ASSERT_EQ(ledger.rows.size(), 2u);
  EXPECT_EQ(PicksText(ledger.rows[0].score.picks), "1111111111111");
  EXPECT_EQ(ledger.rows[1].score.prize_class, 1);
  EXPECT_EQ(ledger.rows[1].balance, 2 * (1000000 - 100));
}

// A round of the hand-made ledgers: its number, stake, payout and class.
struct HandRound {
  int32_t round;
  int64_t stake, payout;
  int32_t prize_class;
};

std::vector<LedgerRow> HandLedger(const std::vector<HandRound>& rounds) {
  // Rows come from the recorder and not from the test, so their balances are the recorder's own
  // running sums.
  LedgerRecorder recorder;
  for (const HandRound& r : rounds) {
    RoundScore score;
    score.round = r.round;
    score.stake = r.stake;
    score.combinations = r.stake / kCombinationPrice;
    score.payout = r.payout;
    score.prize_class = r.prize_class;
    // Class 1 stands for 13 hits, class 2 for 12 and class 3 for 11. A round without a class gets
    // 10, the most that wins nothing.
    score.hits = r.prize_class == 0 ? 10 : 14 - r.prize_class;
    recorder.RoundScored(score);
  }
  return recorder.TakeRows();
}

// "[from:high..to]": from the high after round `from` down to round `to`.
std::string Dump(const std::optional<DrawdownSpan>& span) {
  if (!span) return "";
  return "[" + std::to_string(span->from_round) + ":" + std::to_string(span->high) + ".." +
         std::to_string(span->to_round) + "]";
}

// The summary's own figures on one line.
std::string Dump(const LedgerSummary& s) {
  char text[160];
  // PRId64 matches int64_t on each platform. The string Dump returns lives until the end of the
  // full expression, so its c_str() stays valid during the call.
  std::snprintf(text, sizeof text,
                "rounds=%" PRId64 " drawdown=%" PRId64 "%s dry=%" PRId64 " won=%" PRId64 "/%" PRId64
                "/%" PRId64 " best=",
                s.rounds, s.max_drawdown, Dump(s.max_drawdown_span).c_str(), s.longest_dry_spell,
                s.rounds_won.first, s.rounds_won.second, s.rounds_won.third);
  if (!s.best_round) return std::string(text) + "none";
  return text + std::to_string(s.best_round->round) + ":" + std::to_string(s.best_round->payout);
}

// A high at the opening balance is given as round 0 with value 0. Balances of -100, -400 and -500
// thus read [0:0..34], a fall of 500. Without a fall there is no span, and nothing follows the 0.
TEST(LedgerSummaryTest, FiguresOfHandMadeLedgers) {
  // A dry round is one that pays 0, even if it reached a class: in the last case round 32 has
  // class 1 and still begins the dry spell of 2.
  struct Case {
    const char* what;
    std::vector<HandRound> rounds;
    const char* summary;
  } cases[] = {
      {"empty", {}, "rounds=0 drawdown=0 dry=0 won=0/0/0 best=none"},
      {"nothing won: the fall from the opening 0",
       {{32, 100, 0, 0}, {33, 300, 0, 0}, {34, 100, 0, 0}},
       "rounds=3 drawdown=500[0:0..34] dry=3 won=0/0/0 best=none"},
      // Balance -100, -400 (fall 400), then 600: a new high, then 500, 100 (fall 500).
      {"a drawdown that recovers, then a deeper one",
       {{32, 100, 0, 0}, {33, 300, 0, 0}, {34, 100, 1100, 3}, {35, 100, 0, 0}, {36, 400, 0, 0}},
       "rounds=5 drawdown=500[34:600..36] dry=2 won=0/0/1 best=34:1100"},
      // Balance -100, -300, 700 (recovered), 600: the largest fall stays 300.
      {"a drawdown that recovers",
       {{32, 100, 0, 0}, {33, 200, 0, 0}, {34, 100, 1100, 2}, {35, 100, 0, 0}},
       "rounds=4 drawdown=300[0:0..33] dry=2 won=0/1/0 best=34:1100"},
      // Balance 900 (a high above 0), then down to -300 and never back.
      {"a drawdown that does not recover",
       {{32, 100, 1000, 1}, {33, 500, 0, 0}, {34, 700, 0, 0}},
       "rounds=3 drawdown=1200[32:900..34] dry=2 won=1/0/0 best=32:1000"},
      {"ties for the best round: the first stays",
       {{32, 100, 5000, 2}, {33, 100, 700, 3}, {34, 100, 5000, 2}},
       "rounds=3 drawdown=0 dry=0 won=0/2/1 best=32:5000"},
      {"a later larger payout replaces the best",
       {{32, 100, 5000, 2}, {33, 100, 9000, 1}},
       "rounds=2 drawdown=0 dry=0 won=1/1/0 best=33:9000"},
      // Balance -100, -200, -100, -200: of two equal falls the first stays.
      {"a class reached with a prize of 0 is won but pays nothing",
       {{32, 100, 0, 1}, {33, 100, 0, 0}, {34, 100, 200, 3}, {35, 100, 0, 3}},
       "rounds=4 drawdown=200[0:0..33] dry=2 won=1/0/2 best=34:200"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Dump(SummarizeLedger(HandLedger(c.rounds))), c.summary) << c.what;
  }
}

TEST(LedgerSummaryTest, TotalsAddUpTheRows) {
  const auto rows = HandLedger({{32, 100, 0, 0}, {33, 8100, 1000, 3}});
  const LedgerSummary s = SummarizeLedger(rows);
  EXPECT_EQ(s.totals.stake, 8200);
  EXPECT_EQ(s.totals.payout, 1000);
  EXPECT_EQ(s.totals.matches, 26);
  // HandLedger gives 10 hits to the round without a class and 11 to the one with class 3.
  EXPECT_EQ(s.totals.hits, 21);
  EXPECT_EQ(rows.back().balance, -7200);
}

TEST(LedgerCsvTest, ByteOrderMarkHeaderAndOneLinePerRowWithAPickInEachColumn) {
  std::vector<LedgerRow> rows = HandLedger({{32, 8100, 0, 0}, {33, 100, 2500000, 1}});
  // Four picks of 9 agree with the 81 combinations that HandLedger derived from the stake of 8100.
  // In the CSV a 9 appears as its three marks, 102.
  rows[0].score.picks = {1, 9, 9, 2, 1, 9, 1, 1, 2, 2, 9, 1, 1};
  rows[0].score.hits = 9;
  rows[1].score.picks.fill(2);
  rows[1].score.hits = 13;
  // The first three bytes are the UTF-8 byte order mark. The text can follow directly because r is
  // not a hexadecimal digit and so ends the escape.
  const std::string header =
      "\xEF\xBB\xBFround,m1,m2,m3,m4,m5,m6,m7,m8,m9,m10,m11,m12,m13,combinations,stake,hits,"
      "class,payout,balance\r\n";
  EXPECT_EQ(LedgerCsv(rows), header +
                                 "32,1,102,102,2,1,102,1,1,2,2,102,1,1,81,8100,9,0,0,-8100\r\n"
                                 "33,2,2,2,2,2,2,2,2,2,2,2,2,2,1,100,13,1,2500000,2491800\r\n");
  EXPECT_EQ(LedgerCsv({}), header);
}

TEST(LevelComparisonTest, RatesInPercentAndZeroWithoutABase) {
  struct Case {
    // The order is stake, payout, matches, hits: 1000 paid for 800 staked is 125 percent, and 8
    // hits in 13 matches are 800 / 13 percent. A stake or match count of 0 gives 0 instead of a
    // division by zero.
    BacktestTotals totals;
    double recovery, hit;
  } cases[] = {
      {{0, 0, 0, 0}, 0, 0},
      {{800, 1000, 13, 8}, 125, 800.0 / 13},
      {{72900, 0, 13, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(RecoveryPercent(c.totals), c.recovery);
    EXPECT_DOUBLE_EQ(HitPercent(c.totals), c.hit);
  }
}

TEST(LedgerReportTest, WholeRunGivesLedgerSummaryAndEveryLevel) {
  ScratchDir dir;
  const GeneratedData data = Generate(3, 90);
  const auto file = dir.Write("Toto.dat", data.rounds);
  const LedgerReport report = MakeLedgerReport(data.ratings, file, "80", 1);
  ASSERT_FALSE(report.error_message);
  EXPECT_EQ(report.ledger.level_index, 1);
  // Comparing the CSV texts compares the columns of all rows at once.
  EXPECT_EQ(LedgerCsv(report.ledger.rows), LedgerCsv(RunLedger(data.ratings, file, "80", 1).rows));
  EXPECT_EQ(report.summary.max_drawdown, SummarizeLedger(report.ledger.rows).max_drawdown);
  const auto outcomes = CompareLevels(data.ratings, file, "80");
  for (size_t i = 0; i < outcomes.size(); ++i) {
    EXPECT_DOUBLE_EQ(report.levels[i].recovery, RecoveryPercent(outcomes[i].totals)) << i;
    EXPECT_DOUBLE_EQ(report.levels[i].hits, HitPercent(outcomes[i].totals)) << i;
  }
  // The levels differ, so a report that repeated one level would fail.
  EXPECT_NE(report.levels[0].hits, report.levels[4].hits);
}

TEST(LedgerReportTest, RunThatDoesNotEndWholeGivesOnlyItsMessage) {
  ScratchDir dir;
  GeneratedData data = Generate(7, 60);
  const size_t round_50 = data.rounds.find(HeaderLine(50));
  data.rounds[round_50 + round_card_format::kLineBytes + round_card_format::kResultOffset] = 'x';
  const auto file = dir.Write("Toto.dat", data.rounds);
  // The failures come at different points: the bad result after 18 scored rounds, the empty text
  // in round 32, the missing file before any round. The damaged file also serves the second case,
  // since that run fails long before round 50.
  struct Case {
    const char* what;
    std::filesystem::path file;
    std::string round_text;
    const char* message;
  } cases[] = {
      {"a result that does not convert", file, "99", "'x' は数値ではありません"},
      {"an empty round box", file, "", "'' は数値ではありません"},
      {"no round card file", dir.path() / "none.dat", "99", "ファイルが見つかりません"},
  };
  for (const Case& c : cases) {
    const LedgerReport report = MakeLedgerReport(data.ratings, c.file, c.round_text, 2);
    ASSERT_TRUE(report.error_message) << c.what;
    EXPECT_EQ(SjisToUtf8(*report.error_message), c.message) << c.what;
  }
}

}  // namespace
}  // namespace kanaboshi
