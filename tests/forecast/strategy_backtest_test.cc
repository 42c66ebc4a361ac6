/*
 * Replays betting strategies over past rounds and checks what they buy, cost and win. Small
 * invented rounds test the parsing, the scoring of one ticket and the estimate for prizes nobody
 * won. The fixture tests then take forecasts and results from the sample folder: a level strategy
 * must reproduce the rows of the run's own ledger, a budget strategy must stay within its budget,
 * and the value strategies must buy what BestValueTicket finds for each round's pools. The last
 * test reads the exported CSV back field by field.
 */
#include "forecast/strategy_backtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "data/csv/csv_writer.h"
#include "data/csv/pools_csv.h"
#include "data/store/journaled_change.h"
#include "forecast/pools_value.h"
#include "forecast/rating_refit.h"
#include "forecast/value_ticket.h"
#include "predict/ledger.h"
#include "screens/startup_sequence.h"

namespace kanaboshi {
namespace {

const std::filesystem::path kSample = KANABOSHI_SAMPLE_DIR;

TEST(StrategyTest, ParsesTheTwoFormsOnly) {
  struct Case {
    const char* text;
    bool valid;
    const char* name;
  };
  // A level runs from 1 to 5. For net and gross, 100 and 1000000 pass while 150 and 1000100 are
  // refused. The number has to fill the rest of the text, so 3x, 1e4 and a leading space fail. The
  // twenty-digit budget doesn't fit in 64 bits and has to be refused, not wrapped around.
  const Case cases[] = {
      {"level:1", true, "level:1"},
      {"level:5", true, "level:5"},
      {"budget:100", true, "budget:100"},
      {"budget:10000", true, "budget:10000"},
      {"net:100", true, "net:100"},
      {"gross:1000000", true, "gross:1000000"},
      {"net:150", false, ""},
      {"gross:", false, ""},
      {"gross:1000100", false, ""},
      {"level:0", false, ""},
      {"level:6", false, ""},
      {"level:", false, ""},
      {"level:3x", false, ""},
      {"budget:99", false, ""},
      {"budget:-100", false, ""},
      {"budget:1e4", false, ""},
      {"Level:3", false, ""},
      {"budget: 100", false, ""},
      {"budget:99999999999999999999", false, ""},
      {"3", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    const auto strategy = Strategy::Parse(c.text);
    EXPECT_EQ(strategy.has_value(), c.valid) << c.text;
    if (strategy) {
      // A parsed strategy writes its name just as it was read; the CSV uses that name as its first
      // field.
      EXPECT_EQ(strategy->Name(), c.name);
    }
  }
}

// The prize of every combination of `marks`, one by one: the obvious count
// that payout_all must equal.
int64_t PayoutOfEveryCombination(const RoundFigures& card, const TicketMarks& marks) {
  int64_t payout = 0;
  // One index per match, turned like an odometer: the first match moves fastest, and one that runs
  // past its last mark returns to 0 and moves the next. With marks 10 and 12 in the first two
  // matches the pairs come as 1-1, 0-1, 1-2, 0-2. Each match needs at least one mark, as its
  // character is read before its size is compared.
  std::array<size_t, 13> choice{};
  for (;;) {
    int misses = 0;
    for (size_t k = 0; k < 13; ++k) {
      const char mark = marks[k][choice[k]];
      const bool three = marks[k].size() == 3;
      misses += !(three || (card.result[k] != 99 && mark == '0' + card.result[k]));
    }
    const int64_t prizes[] = {card.first_prize, card.second_prize, card.third_prize};
    // Zero, one and two misses index the first, second and third prize; the test comes first
    // because three or more would read past the array.
    if (misses < 3) payout += prizes[misses];
    size_t k = 0;
    while (k < 13 && ++choice[k] == marks[k].size()) choice[k++] = 0;
    if (k == 13) return payout;
  }
}

TEST(ScoreTicketTest, PaysTheBestLinesClassAndEveryWinningLine) {
  // The first three texts are the single marks, which the % 3 below relies on. In even trials
  // matches 7 to 13 are thus single, and those tickets hold at most 3^6 = 729 combinations.
  const char* const kMarks[] = {"1", "0", "2", "10", "12", "02", "102"};
  std::mt19937 random(7);
  std::uniform_int_distribution<int> mark_choice(0, 6), result_choice(0, 3);
  for (int trial = 0; trial < 200; ++trial) {
    RoundFigures card;
    card.round = 50;
    card.first_prize = 1'000'000;
    card.second_prize = 20'000;
    card.third_prize = 900;
    TicketMarks marks;
    int64_t combinations = 1;
    for (size_t k = 0; k < 13; ++k) {
      // At most a few doubles and triples keep the count by hand quick.
      marks[k] =
          trial % 2 == 0 && k > 5 ? kMarks[mark_choice(random) % 3] : kMarks[mark_choice(random)];
      combinations *= static_cast<int64_t>(marks[k].size());
      const int result = result_choice(random);
      card.result[k] = result == 3 ? 99 : result;
    }
    const StrategyRow row = ScoreTicket(card, marks);
    EXPECT_EQ(row.combinations, combinations);
    EXPECT_EQ(row.stake, 100 * combinations);
    EXPECT_EQ(row.payout_all, PayoutOfEveryCombination(card, marks)) << trial;
    const int32_t misses = 13 - row.hits;
    // 12 hits are one miss and give class 2; class 0 means that nothing was won.
    EXPECT_EQ(row.prize_class, misses < 3 ? misses + 1 : 0);
    EXPECT_EQ(row.payout, misses == 0 ? 1'000'000 : misses == 1 ? 20'000 : misses == 2 ? 900 : 0);
    EXPECT_LE(row.payout, row.payout_all);
  }
}

TEST(ScoreTicketTest, AnUndecidedMatchIsCoveredOnlyUnderThreeMarks) {
  RoundFigures card;
  card.result.fill(1);
  card.result[4] = 99;
  TicketMarks marks;
  marks.fill("1");
  marks[4] = "10";
  EXPECT_EQ(ScoreTicket(card, marks).hits, 12);
  marks[4] = "102";
  EXPECT_EQ(ScoreTicket(card, marks).hits, 13);
}

// All results 1; the first and the second prize nobody won, the third won.
// Sales of 1,000,000,000 yen make pools of 350,000,000 + the carry-over and
// 75,000,000 for each lower class.
TEST(EstimateUnwonPrizesTest, AClassNobodyWonPaysItsPoolSharedByTheTicketsLines) {
  RoundFigures card;
  card.round = 40;
  card.result.fill(1);
  card.first_prize = 0;
  card.second_prize = 0;
  card.third_prize = 5'000;
  PoolsRound pools;
  pools.round = 40;
  pools.sales = 1'000'000'000;
  pools.carryover = 3;
  TicketMarks one_line;
  one_line.fill("1");
  TicketMarks two_doubles = one_line;  // 1 line right, 2 with one miss, 1 with two
  two_doubles[0] = "10";
  two_doubles[1] = "12";
  TicketMarks two_misses = one_line;  // the best line two matches wrong
  two_misses[0] = "0";
  two_misses[1] = "2";
  struct Case {
    const char* name;
    TicketMarks marks;
    std::optional<int64_t> cap;
    int64_t payout;
    int64_t payout_all;
    bool estimated;
  };
  // Two doubles make four lines. One is right and takes the capped 100,000,000; two have one miss
  // and split 75,000,000 into 37,500,000 each; one has two misses and gets the 5,000 on file.
  // payout holds the best line only, payout_all the sum of the four, 175,005,000.
  const Case cases[] = {
      {"one line, no cap", one_line, std::nullopt, 350'000'003, 350'000'003, true},
      {"one line under a cap", one_line, 100'000'000, 100'000'000, 100'000'000, true},
      {"its two 12s share the second pool", two_doubles, 100'000'000, 100'000'000,
       100'000'000 + 2 * 37'500'000 + 5'000, true},
      {"a class won on file keeps its prize", two_misses, 100'000'000, 5'000, 5'000, false},
  };
  for (const Case& c : cases) {
    pools.cap = c.cap;
    // Scored afresh for each case, because EstimateUnwonPrizes changes the row in place.
    StrategyRow row = ScoreTicket(card, c.marks);
    EstimateUnwonPrizes(card, pools, &row);
    EXPECT_EQ(row.payout, c.payout) << c.name;
    EXPECT_EQ(row.payout_all, c.payout_all) << c.name;
    EXPECT_EQ(row.estimated, c.estimated) << c.name;
  }
  // Without the round's sales nothing is known of its pools.
  pools.sales.reset();
  StrategyRow row = ScoreTicket(card, one_line);
  EstimateUnwonPrizes(card, pools, &row);
  EXPECT_EQ(row.payout, 0);
  // estimated is an optional, so this asks for a stored false; an empty one would fail.
  EXPECT_EQ(row.estimated, false);
}

class StrategyBacktestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ratings_ = LoadRatingTable(kSample / "Kanaboshi.dat");
    rounds_ = ReadRoundCards(kSample / "Toto.dat", 32);
  }
  RatingTable ratings_;
  // The first card is round 32, so rounds_[r] is round 32 + r, and forecasts made from the cards
  // use the same index. GoogleTest builds a new fixture for each test, so a test may change its
  // cards without touching another's.
  std::vector<RoundCard> rounds_;
};

TEST_F(StrategyBacktestTest, LevelsWithTheRatingsFileGiveTheReportsRows) {
  const std::vector<RoundForecast> forecasts = ForecastRounds(ratings_, rounds_, {});
  const StartUpResult start = LoadRunData(*LockForReading(kSample), std::nullopt);
  for (int level = 1; level <= 5; ++level) {
    // RunLedger counts levels from 0 and Strategy from 1.
    const Ledger ledger =
        RunLedger(start.ratings, kSample / "Toto.dat", start.round_text, level - 1);
    const Strategy strategy{Strategy::Kind::kLevel, level};
    const auto rows = BacktestStrategy(strategy, forecasts, rounds_, 32, 999).rows;
    // The backtest may have more rows than the ledger, and only the ledger's rounds are compared.
    // The two checks keep the loop below from reading past the end and from passing with nothing
    // to compare.
    ASSERT_GE(rows.size(), ledger.rows.size());
    ASSERT_FALSE(ledger.rows.empty());
    for (size_t r = 0; r < ledger.rows.size(); ++r) {
      const RoundScore& score = ledger.rows[r].score;
      const StrategyRow& row = rows[r];
      EXPECT_EQ(row.round, score.round);
      for (size_t k = 0; k < 13; ++k) {
        EXPECT_EQ(row.marks[k],
                  score.picks[k] == kAllThree ? "102" : std::to_string(score.picks[k]));
      }
      EXPECT_EQ(row.combinations, score.combinations);
      EXPECT_EQ(row.stake, score.stake);
      EXPECT_EQ(row.hits, score.hits);
      EXPECT_EQ(row.prize_class, score.prize_class);
      EXPECT_EQ(row.payout, score.payout);
      EXPECT_EQ(row.balance, ledger.rows[r].balance) << "level " << level << ", row " << r;
    }
    // Only as many rows as the ledger has go into the summary, so that both totals cover the same
    // rounds.
    const StrategySummary summary =
        SummarizeStrategy(std::span<const StrategyRow>(rows).first(ledger.rows.size()));
    EXPECT_EQ(summary.ledger.totals.payout, ledger.outcome.totals.payout);
    EXPECT_EQ(summary.ledger.totals.stake, ledger.outcome.totals.stake);
  }
}

// The level's ticket is the run's picks of that level: its lines and stake
// as the ledger counts them, its chance of 13 right the product of each
// match's chance of the outcomes picked.
TEST_F(StrategyBacktestTest, LevelTicketCostsWhatTheRunStakesAndCoversItsPicks) {
  const std::vector<RoundForecast> forecasts = ForecastRounds(ratings_, rounds_, {});
  const StartUpResult start = LoadRunData(*LockForReading(kSample), std::nullopt);
  for (int level = 1; level <= 5; ++level) {
    const Ledger ledger =
        RunLedger(start.ratings, kSample / "Toto.dat", start.round_text, level - 1);
    ASSERT_FALSE(ledger.rows.empty());
    for (size_t r = 0; r < ledger.rows.size(); ++r) {
      const RoundScore& score = ledger.rows[r].score;
      const Ticket ticket = LevelTicket(forecasts[r], level);
      double p13 = 1;
      for (size_t k = 0; k < 13; ++k) {
        const OutcomeProbabilities& p = forecasts[r].matches[k].p;
        // Three marks cover a match for certain, so it adds a factor of 1; a single pick adds the
        // forecast's chance of that outcome.
        p13 *= score.picks[k] == kAllThree ? 1 : p[*OutcomeOfResult(score.picks[k])];
      }
      EXPECT_EQ(ticket.combinations, score.combinations) << "level " << level << ", row " << r;
      EXPECT_EQ(ticket.cost, score.stake) << "level " << level << ", row " << r;
      EXPECT_NEAR(ticket.p13, p13, 1e-12) << "level " << level << ", row " << r;
    }
  }
  // The sample's round 79 at level 3, as the window's sheet shows it.
  const Ticket round79 = LevelTicket(forecasts[79 - 32], 3);
  // A pick is one outcome or all three, so the count is a power of 3: 729 is 3^6, six matches
  // under three marks, and at 100 yen a line that costs 72,900.
  EXPECT_EQ(round79.combinations, 729);
  EXPECT_EQ(round79.cost, 72'900);
}

TEST_F(StrategyBacktestTest, BudgetsStayWithinTheirBudgetAndTheRangeAsked) {
  const std::vector<RoundForecast> forecasts =
      ForecastRounds(ratings_, rounds_, {RatingsInForce::kRefit, 0});
  // Changed after the forecasts were made, so they don't see it. The rows must end before this
  // round although 70 is asked for, which leaves 40 to 56.
  rounds_[25].result[0] = 99;  // round 57: the run would stop there
  for (const int64_t budget : {100, 1000, 10000}) {
    const Strategy strategy{Strategy::Kind::kBudget, budget};
    const auto rows = BacktestStrategy(strategy, forecasts, rounds_, 40, 70).rows;
    ASSERT_EQ(rows.size(), 17u);  // 40 to 56
    EXPECT_EQ(rows.front().round, 40);
    EXPECT_EQ(rows.back().round, 56);
    // The running sum starts at 0 with the first round asked for, round 40, not with the first
    // card.
    int64_t balance_all = 0;
    for (const StrategyRow& row : rows) {
      EXPECT_LE(row.stake, budget);
      balance_all += row.payout_all - row.stake;
      EXPECT_EQ(row.balance_all, balance_all);
    }
    EXPECT_EQ(SummarizeStrategy(rows).ledger.rounds, 17);
  }
}

TEST_F(StrategyBacktestTest, EachStrategyRunsOverTheRangeInTheOrderGiven) {
  WalkForward walk{rounds_, ForecastRounds(ratings_, rounds_, {RatingsInForce::kRefit, 30})};
  const std::vector<Strategy> strategies = {
      {Strategy::Kind::kBudget, 2000}, {Strategy::Kind::kLevel, 4}, {Strategy::Kind::kLevel, 1}};
  const RoundRange range{45, 60};
  const std::vector<StrategyBacktest> backtests = BacktestStrategies(strategies, walk, range);
  ASSERT_EQ(backtests.size(), strategies.size());
  for (size_t i = 0; i < strategies.size(); ++i) {
    EXPECT_EQ(backtests[i].strategy.Name(), strategies[i].Name());
    EXPECT_EQ(backtests[i].from, range.from);
    EXPECT_EQ(backtests[i].to, range.to);
    const auto rows = BacktestStrategy(strategies[i], walk.forecasts, walk.rounds, 45, 60).rows;
    ASSERT_EQ(backtests[i].rows.size(), rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
      EXPECT_EQ(backtests[i].rows[r].marks, rows[r].marks);
      EXPECT_EQ(backtests[i].rows[r].balance_all, rows[r].balance_all);
    }
  }
}

// The sample's Pools.csv less round 41's sales and round 43's shares of
// match 13: the value strategies buy the best ticket by each round's own row
// and skip those two; without Pools.csv they skip every round. In round 44
// the public votes as the forecast, so that no line is worth its cost: net
// buys one line there, gross all the budget buys.
TEST_F(StrategyBacktestTest, ValueStrategiesBuyByEachRoundsPoolsAndSkipRoundsWithoutThem) {
  const std::vector<RoundForecast> forecasts = ForecastRounds(ratings_, rounds_, {});
  std::vector<PoolsRound> pools = ReadPoolsFile(kSample / "Pools.csv");
  // Hands back an iterator into pools, so the resets below change the list that the backtest
  // reads. The round must be in the list, as the result is dereferenced without a check.
  const auto row_of = [&pools](int32_t round) {
    return std::ranges::find(pools, round, &PoolsRound::round);
  };
  row_of(41)->sales.reset();
  row_of(43)->shares[12].reset();
  const RoundProbabilities chances = ChancesOf(forecasts[44 - 32]);
  // Chances become whole shares out of 10000, 0.4567 giving 4567. Rounding may leave their sum
  // slightly off 10000, which doesn't matter since PoolsRoundInputOf divides by the sum.
  for (size_t k = 0; k < 13; ++k) {
    for (int o = 0; o < 3; ++o) {
      (*row_of(44)->shares[k])[o] = static_cast<int32_t>(std::lround(10000 * chances[k][o]));
    }
  }
  const struct {
    Strategy strategy;
    Objective objective;
    // A ticket's line count is a product of ones, twos and threes, so 500 yen can't buy exactly 5
    // lines: gross stops at 4 lines, 400 yen, and net at a single line.
    int64_t stake_in_44;
  } cases[] = {{{Strategy::Kind::kNet, 500}, Objective::kNet, 100},
               {{Strategy::Kind::kGross, 500}, Objective::kGross, 400}};
  for (const auto& c : cases) {
    const StrategyBacktest backtest =
        BacktestStrategy(c.strategy, forecasts, rounds_, 40, 45, &pools);
    EXPECT_EQ(backtest.skipped, (std::vector<int32_t>{41, 43})) << c.strategy.Name();
    std::vector<int32_t> bought;
    for (const StrategyRow& row : backtest.rows) {
      bought.push_back(row.round);
      const size_t r = static_cast<size_t>(row.round - 32);
      const PoolsRoundInput input = PoolsRoundInputOf(ChancesOf(forecasts[r]), *row_of(row.round));
      const auto best = BestValueTicket(input, c.strategy.value, c.objective);
      ASSERT_TRUE(best);
      EXPECT_EQ(row.marks, TicketOfMarks(input.p, best->marks).marks) << row.round;
      EXPECT_EQ(row.stake, best->cost);
      EXPECT_TRUE(row.estimated.has_value());
      if (row.round == 44) {
        EXPECT_EQ(row.stake, c.stake_in_44) << c.strategy.Name();
      }
    }
    EXPECT_EQ(bought, (std::vector<int32_t>{40, 42, 44, 45})) << c.strategy.Name();
    const StrategyBacktest bare = BacktestStrategy(c.strategy, forecasts, rounds_, 40, 45);
    EXPECT_TRUE(bare.rows.empty());
    EXPECT_EQ(bare.skipped.size(), 6u);
  }
}

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  // Empty parts are kept, so a text that ends in the separator gives an empty last part, which the
  // CSV test relies on. The separator must not be empty: find would then return start each time
  // and the loop would not end.
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t end; (end = text.find(separator, start)) != std::string::npos;
       start = end + separator.size()) {
    parts.push_back(text.substr(start, end - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

// A line per strategy and row, in order, each field the row's figure; the
// marks of a match stay together and the matches are parted by spaces.
TEST_F(StrategyBacktestTest, CsvHasTheHeaderThenALinePerStrategyAndRound) {
  WalkForward walk{rounds_, ForecastRounds(ratings_, rounds_, {})};
  const std::vector<Strategy> strategies = {{Strategy::Kind::kLevel, 5},
                                            {Strategy::Kind::kBudget, 10000}};
  const auto backtests = BacktestStrategies(strategies, walk, {33, 79});
  const std::string csv = StrategyCsv(backtests);
  ASSERT_TRUE(csv.starts_with(kByteOrderMark));
  std::vector<std::string> lines = Split(csv.substr(kByteOrderMark.size()), "\r\n");
  ASSERT_EQ(lines.back(), "");  // the last line ends too
  lines.pop_back();
  ASSERT_EQ(lines.size(), 1 + backtests[0].rows.size() + backtests[1].rows.size());
  EXPECT_EQ(lines[0],
            "strategy,round,marks,combinations,stake,hits,class,payout,payout_all,balance,"
            "balance_all");
  size_t line = 1;
  for (const StrategyBacktest& backtest : backtests) {
    for (const StrategyRow& row : backtest.rows) {
      const std::vector<std::string> fields = Split(lines[line++], ",");
      // line has already moved on to the next row, hence line - 1 in the message. Commas part the
      // fields and spaces the matches, so the 13 marks fill just one of the eleven fields.
      ASSERT_EQ(fields.size(), 11u) << lines[line - 1];
      EXPECT_EQ(fields[0], backtest.strategy.Name());
      EXPECT_EQ(fields[1], std::to_string(row.round));
      EXPECT_EQ(Split(fields[2], " "),
                std::vector<std::string>(row.marks.begin(), row.marks.end()));
      // In the order of the header from the fourth column on, so number i belongs to field 3 + i.
      const int64_t numbers[] = {row.combinations, row.stake,      row.hits,    row.prize_class,
                                 row.payout,       row.payout_all, row.balance, row.balance_all};
      for (size_t i = 0; i < std::size(numbers); ++i) {
        EXPECT_EQ(fields[3 + i], std::to_string(numbers[i])) << lines[line - 1];
      }
    }
  }
}

}  // namespace
}  // namespace kanaboshi
