// The strategy backtest: a way of marking each round, replayed over the
// rounds on file with what each would have staked and won.
//
// level:N marks each match by the rule of the five levels at level N with the
// ratings in force; budget:B marks the ticket within B yen most likely to get
// 13 right by the round's walk-forward forecast; net:B and gross:B the ticket
// within B yen of the highest expected net or return, by that forecast and
// the round's sales and vote shares in Pools.csv.
#ifndef KANABOSHI_FORECAST_STRATEGY_BACKTEST_H_
#define KANABOSHI_FORECAST_STRATEGY_BACKTEST_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/csv/pools_csv.h"
#include "data/format/round_card.h"
#include "forecast/ticket.h"
#include "forecast/walk_forward.h"
#include "predict/ledger.h"

namespace kanaboshi {

struct Strategy {
  enum class Kind { kLevel, kBudget, kNet, kGross };
  Kind kind = Kind::kLevel;
  int64_t value = 3;  // the level (1 to 5) or the budget (yen, IsTicketBudget)

  // "level:N", "budget:B", "net:B" or "gross:B"; nothing for any other text.
  static std::optional<Strategy> Parse(std::string_view text);
  std::string Name() const;
};

struct StrategyRow {
  int32_t round = 0;
  TicketMarks marks;
  int64_t combinations = 0;
  int64_t stake = 0;        // yen
  int32_t hits = 0;         // matches the marks cover; an undecided match only under three marks
  int32_t prize_class = 0;  // 1, 2 or 3 for 13, 12 or 11 hits; 0 below
  int64_t payout = 0;       // that class's prize alone, as the score panel counts
  int64_t payout_all = 0;   // every winning combination's prize, as the pools pay
  int64_t balance = 0;      // payouts minus stakes so far
  int64_t balance_all = 0;  // the same with payout_all
  // With Pools.csv: whether a payout is estimated, the ticket having reached
  // a class that nobody won (its prize 0 on file), paid from the round's
  // pool of it; nothing without Pools.csv.
  std::optional<bool> estimated;
};

// Scores a ticket of `marks` on `card`.
StrategyRow ScoreTicket(const RoundFigures& card, const TicketMarks& marks);

// Whether `strategy` buys by what the pools would pay (net:B, gross:B).
bool IsValueStrategy(const Strategy& strategy);

// The marks of `strategy` for a round, `pools` the round's row of Pools.csv
// (nullptr: none). Nothing for a value strategy on a round without its sales
// or every match's vote shares.
std::optional<TicketMarks> StrategyMarks(const Strategy& strategy, const RoundForecast& forecast,
                                         const PoolsRound* pools = nullptr);

// The ticket that level `level` (1 to 5) marks on `forecast`, as level:N
// buys it: its lines, its cost and its chances of 13, 12 and 11 or more
// covered under the forecast's own chances, to set beside the best ticket of
// the same cost.
Ticket LevelTicket(const RoundForecast& forecast, int64_t level);

// Pays the classes of `row`'s ticket that nobody won on `card` (prize 0) as
// the pools would have: min(cap, pool / the ticket's lines in the class) a
// line, when `pools` has the round's sales; marks the row estimated or not.
void EstimateUnwonPrizes(const RoundFigures& card, const PoolsRound& pools, StrategyRow* row);

// A strategy's rows over the rounds `from` to `to`, and the rounds a value
// strategy could not buy for, without sales or vote shares.
struct StrategyBacktest {
  Strategy strategy;
  int32_t from = 0;
  int32_t to = 0;
  std::vector<StrategyRow> rows;
  std::vector<int32_t> skipped;
};

// `strategy` over the rounds `from` to `to` of `rounds` (with their
// `forecasts`, the same rounds in the same order), stopping before the first
// round whose first match is undecided, as the run does.
StrategyBacktest BacktestStrategy(const Strategy& strategy,
                                  std::span<const RoundForecast> forecasts,
                                  std::span<const RoundCard> rounds, int32_t from, int32_t to,
                                  const std::vector<PoolsRound>* pools = nullptr);

// Each of `strategies`, in order, over the rounds `range` of `walk`; with
// the rounds of Pools.csv, the classes nobody won estimated from them.
std::vector<StrategyBacktest> BacktestStrategies(std::span<const Strategy> strategies,
                                                 const WalkForward& walk, RoundRange range,
                                                 const std::vector<PoolsRound>* pools = nullptr);

// The rows of `backtests` as CSV, through CsvText: the header line
// "strategy,round,marks,combinations,stake,hits,class,payout,payout_all,
// balance,balance_all" (and ",estimated" when the rows say), then a line per
// strategy and round. A match's marks
// are written together ("10") and the matches apart by spaces.
std::string StrategyCsv(std::span<const StrategyBacktest> backtests);

struct StrategySummary {
  LedgerSummary ledger;  // as the report sums its rows
  int64_t payout_all = 0;
};

StrategySummary SummarizeStrategy(std::span<const StrategyRow> rows);

}  // namespace kanaboshi

#endif  // KANABOSHI_FORECAST_STRATEGY_BACKTEST_H_
