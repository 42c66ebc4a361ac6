/*
 * Replays strategies over past rounds. Parse turns a text into a strategy, StrategyMarks turns
 * that and a round's forecast into marks, and ScoreTicket sets the marks against the results.
 * BacktestStrategy drives these round by round, has EstimateUnwonPrizes fill in prizes when pool
 * figures are given, and only then carries the two running balances forward. StrategyCsv and
 * SummarizeStrategy read the finished rows and compute no payout of their own.
 */
#include "forecast/strategy_backtest.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "data/csv/csv_writer.h"
#include "forecast/pools_value.h"
#include "forecast/prize_pools.h"
#include "forecast/value_ticket.h"
#include "predict/prediction.h"
#include "predict/ticket_score.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

struct KindName {
  Strategy::Kind kind;
  std::string_view prefix;
};

// Parse and Name share this table, so that a name written is one that can be read back.
constexpr KindName kKindNames[] = {{Strategy::Kind::kLevel, "level:"},
                                   {Strategy::Kind::kBudget, "budget:"},
                                   {Strategy::Kind::kNet, "net:"},
                                   {Strategy::Kind::kGross, "gross:"}};

// The whole text must be the number: "12x" stops short of the end, and an empty text or one too
// large for int64_t sets an error. A minus sign is read, so the caller has to check the range.
std::optional<int64_t> WholeNumber(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string MarksText(const TicketMarks& marks) {
  std::string text;
  for (const std::string& m : marks) text += (text.empty() ? "" : " ") + m;
  return text;
}

void AppendCsvRow(const std::string& strategy, const StrategyRow& r, bool estimates, CsvText* csv) {
  const std::string marks = MarksText(r.marks);
  // `fields` holds views, so the strings behind them stay in locals until the row is written.
  const std::string name = CsvField(strategy), marks_field = CsvField(marks);
  const DecimalField numbers[] = {
      DecimalField(r.round),      DecimalField(r.combinations), DecimalField(r.stake),
      DecimalField(r.hits),       DecimalField(r.prize_class),  DecimalField(r.payout),
      DecimalField(r.payout_all), DecimalField(r.balance),      DecimalField(r.balance_all)};
  std::vector<std::string_view> fields = {name, numbers[0], marks_field};
  // The order of `numbers` from the second on must match the header in StrategyCsv after "marks".
  for (size_t k = 1; k < std::size(numbers); ++k) fields.push_back(numbers[k]);
  if (estimates) fields.push_back(r.estimated.value_or(false) ? "true" : "false");
  csv->Row(fields);
}

// The binary search needs `pools` in ascending order of round. The pointer goes into the caller's
// vector and lasts no longer than its elements.
const PoolsRound* PoolsOf(const std::vector<PoolsRound>& pools, int32_t round) {
  const auto found = std::ranges::lower_bound(pools, round, {}, &PoolsRound::round);
  return found != pools.end() && found->round == round ? &*found : nullptr;
}

}  // namespace

std::optional<Strategy> Strategy::Parse(std::string_view text) {
  for (const KindName& name : kKindNames) {
    if (!text.starts_with(name.prefix)) continue;
    const auto value = WholeNumber(text.substr(name.prefix.size()));
    if (!value) return std::nullopt;
    const bool valid =
        name.kind == Kind::kLevel ? *value >= 1 && *value <= kLevels : IsTicketBudget(*value);
    if (!valid) return std::nullopt;
    return Strategy{name.kind, *value};
  }
  return std::nullopt;
}

std::string Strategy::Name() const {
  // The result is used without a check for the end, so each Kind needs its entry in kKindNames.
  const auto name = std::ranges::find(kKindNames, kind, &KindName::kind);
  return std::string(name->prefix) + std::to_string(value);
}

bool IsValueStrategy(const Strategy& strategy) {
  return strategy.kind == Strategy::Kind::kNet || strategy.kind == Strategy::Kind::kGross;
}

// Leaves the balances at 0 and `estimated` unset, as both depend on more than this one ticket.
StrategyRow ScoreTicket(const RoundFigures& card, const TicketMarks& marks) {
  TicketLines lines;
  for (size_t k = 0; k < f::kMatches; ++k) lines[k] = MatchMarks(marks[k]);
  const TicketScore ticket = ScoreMarks(card, lines);
  StrategyRow row;
  row.round = card.round;
  row.marks = marks;
  row.combinations = ticket.combinations;
  row.stake = ticket.stake;
  row.hits = ticket.hits;
  row.prize_class = ticket.prize_class;
  row.payout = ticket.payout;
  row.payout_all = PayoutOfEveryLine(card, lines);
  return row;
}

void EstimateUnwonPrizes(const RoundFigures& card, const PoolsRound& pools, StrategyRow* row) {
  // Set before the test for sales, so that a row without them says false rather than nothing.
  row->estimated = false;
  if (!pools.sales) return;
  TicketLines marks;
  for (size_t k = 0; k < f::kMatches; ++k) marks[k] = MatchMarks(row->marks[k]);
  const std::array<int64_t, 3> lines = LinesByClass(card, marks);
  const int64_t on_file[] = {card.first_prize, card.second_prize, card.third_prize};
  const std::array<PrizeClass, 3> classes = PrizePools(
      static_cast<double>(*pools.sales), static_cast<double>(pools.carryover.value_or(0)),
      pools.cap ? std::optional<double>(static_cast<double>(*pools.cap)) : std::nullopt);
  for (size_t c = 0; c < classes.size(); ++c) {
    // A class with a prize on file is passed over, since its payout is already in the row; adding
    // it here would count it twice.
    if (on_file[c] != 0 || lines[c] == 0) continue;
    // The ticket's own lines share the pool: 3,000,000 yen over 2 lines is 1,500,000 each, and a
    // cap of 1,000,000 lowers that to 1,000,000, adding 2,000,000 to payout_all.
    const double share = classes[c].pool / static_cast<double>(lines[c]);
    const int64_t prize =
        static_cast<int64_t>(std::floor(std::min(classes[c].cap.value_or(share), share)));
    row->payout_all += lines[c] * prize;
    // Index 0 is class 1. `payout` is replaced, not added to, because it stands for one prize of
    // the ticket's best class.
    if (row->prize_class == static_cast<int32_t>(c) + 1) row->payout = prize;
    row->estimated = true;
  }
}

std::optional<TicketMarks> StrategyMarks(const Strategy& strategy, const RoundForecast& forecast,
                                         const PoolsRound* pools) {
  if (strategy.kind == Strategy::Kind::kLevel) {
    TicketMarks marks;
    const int level_index = static_cast<int>(strategy.value) - 1;
    const Picks picks = PredictRound(forecast.ratings, RatingMargin(level_index));
    for (size_t k = 0; k < f::kMatches; ++k) marks[k] = MatchMarks(picks[k]).Text();
    return marks;
  }
  if (strategy.kind == Strategy::Kind::kBudget) {
    // BestTicketFor gives nothing for a budget below the minimum, and value() would then throw; a
    // strategy from Parse has passed IsTicketBudget.
    return BestTicketFor(forecast, strategy.value).value().marks;
  }
  // Nothing returned here makes BacktestStrategy list the round as skipped, with no stake and no
  // change of balance.
  if (!pools || !HasPoolsFigures(*pools)) return std::nullopt;
  const PoolsRoundInput input = PoolsRoundInputOf(ChancesOf(forecast), *pools);
  const Objective objective =
      strategy.kind == Strategy::Kind::kNet ? Objective::kNet : Objective::kGross;
  const std::optional<ValueTicket> ticket = BestValueTicket(input, strategy.value, objective);
  return TicketOfMarks(input.p, ticket.value().marks).marks;
}

Ticket LevelTicket(const RoundForecast& forecast, int64_t level) {
  // The level branch returns marks without looking at the pools, so the optional is always filled.
  const TicketMarks marks = *StrategyMarks({Strategy::Kind::kLevel, level}, forecast);
  TicketMarkSets sets{};
  for (size_t k = 0; k < f::kMatches; ++k) sets[k] = MarkSetOf(marks[k]).value();
  return TicketOfMarks(ChancesOf(forecast), sets);
}

StrategyBacktest BacktestStrategy(const Strategy& strategy,
                                  std::span<const RoundForecast> forecasts,
                                  std::span<const RoundCard> rounds, int32_t from, int32_t to,
                                  const std::vector<PoolsRound>* pools) {
  StrategyBacktest backtest{strategy, from, to, {}, {}};
  int64_t balance = 0, balance_all = 0;
  for (size_t r = 0; r < forecasts.size() && r < rounds.size(); ++r) {
    const RoundCard& card = rounds[r];
    if (card.round < from) continue;
    // Ending the loop here, while earlier rounds are only passed over, relies on `rounds` being in
    // ascending order. Only the first match is tested, so a round with later matches undecided is
    // still played.
    if (card.round > to || card.result[0] == f::kUndecidedResult) break;
    const PoolsRound* round = pools ? PoolsOf(*pools, card.round) : nullptr;
    const std::optional<TicketMarks> marks = StrategyMarks(strategy, forecasts[r], round);
    if (!marks) {
      backtest.skipped.push_back(card.round);
      continue;
    }
    StrategyRow& row = backtest.rows.emplace_back(ScoreTicket(card, *marks));
    // Must run before the balances are summed, as it can raise both payouts. A round without a row
    // in `pools` gets an empty one, so that its `estimated` is set too.
    if (pools) EstimateUnwonPrizes(card, round ? *round : PoolsRound{}, &row);
    // Two tickets of 800 yen, the first winning nothing and the second 1,000, leave balances of
    // -800 and then -600.
    balance += row.payout - row.stake;
    balance_all += row.payout_all - row.stake;
    row.balance = balance;
    row.balance_all = balance_all;
  }
  return backtest;
}

std::vector<StrategyBacktest> BacktestStrategies(std::span<const Strategy> strategies,
                                                 const WalkForward& walk, RoundRange range,
                                                 const std::vector<PoolsRound>* pools) {
  std::vector<StrategyBacktest> backtests;
  for (const Strategy& strategy : strategies) {
    // Every strategy starts from a balance of 0, so their rows can be compared round by round.
    backtests.push_back(
        BacktestStrategy(strategy, walk.forecasts, walk.rounds, range.from, range.to, pools));
  }
  return backtests;
}

bool SaysEstimated(std::span<const StrategyBacktest> backtests) {
  for (const StrategyBacktest& backtest : backtests) {
    for (const StrategyRow& row : backtest.rows) {
      // Asks whether the field is set, not whether it is true: a backtest run with pools gets the
      // column even if no prize was estimated.
      if (row.estimated) return true;
    }
  }
  return false;
}

std::string StrategyCsv(std::span<const StrategyBacktest> backtests) {
  std::vector<std::string_view> header = {"strategy",   "round",   "marks",      "combinations",
                                          "stake",      "hits",    "class",      "payout",
                                          "payout_all", "balance", "balance_all"};
  const bool estimates = SaysEstimated(backtests);
  // One header serves all the backtests, so a row without the flag is written as "false" when
  // another row has it.
  if (estimates) header.push_back("estimated");
  CsvText csv;
  csv.Row(header);
  for (const StrategyBacktest& backtest : backtests) {
    const std::string name = backtest.strategy.Name();
    for (const StrategyRow& row : backtest.rows) AppendCsvRow(name, row, estimates, &csv);
  }
  return std::move(csv).Take();
}

// The ledger takes `payout` and the matching `balance`, which must already be the running one from
// BacktestStrategy; payout_all has no place in a ledger row and is summed beside it.
StrategySummary SummarizeStrategy(std::span<const StrategyRow> rows) {
  std::vector<LedgerRow> ledger;
  StrategySummary summary;
  for (const StrategyRow& row : rows) {
    RoundScore score;
    score.round = row.round;
    score.combinations = row.combinations;
    score.stake = row.stake;
    score.hits = row.hits;
    score.prize_class = row.prize_class;
    score.payout = row.payout;
    ledger.push_back({score, row.balance});
    summary.payout_all += row.payout_all;
  }
  summary.ledger = SummarizeLedger(ledger);
  return summary;
}

}  // namespace kanaboshi
