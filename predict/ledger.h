// The ledger of a backtest run: a row per scored round, in the order the run
// scored them, with the balance after each, and the figures drawn from it.
#ifndef KANABOSHI_PREDICT_LEDGER_H_
#define KANABOSHI_PREDICT_LEDGER_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "predict/backtest.h"

namespace kanaboshi {

struct LedgerRow {
  RoundScore score;
  int64_t balance = 0;  // yen: all payouts so far minus all stakes so far
};

// A run and the rounds it scored. After an error the rows are those scored
// before it, and the outcome says so: a partial ledger is never taken for a
// whole one.
struct Ledger {
  int level_index = 0;
  RunOutcome outcome;
  std::vector<LedgerRow> rows;

  bool complete() const { return outcome.end != RunEnd::kError; }
};

// Builds the rows from a run's reports, keeping the balance as it goes.
class LedgerRecorder final : public RoundObserver {
 public:
  void RoundScored(const RoundScore& score) override;

  // The rows recorded, holding no spare capacity; leaves the recorder empty.
  std::vector<LedgerRow> TakeRows();

 private:
  std::vector<LedgerRow> rows_;
  int64_t balance_ = 0;
};

// Runs the backtest as RunBacktest does and records its ledger on the way.
Ledger RunLedger(const RatingTable& ratings, const LineSource& round_file,
                 std::string_view round_text, int level_index);

// Rounds that reached each prize class.
struct RoundsWon {
  int64_t first = 0;
  int64_t second = 0;
  int64_t third = 0;
};

// Where the largest fall ran: from the high after round `from_round` (0 for
// the opening 0, before any round) down to the balance after `to_round`.
struct DrawdownSpan {
  int32_t from_round = 0;
  int32_t to_round = 0;
  int64_t high = 0;  // yen: the balance it fell from
};

struct BestRound {
  int32_t round = 0;
  int64_t payout = 0;
};

struct LedgerSummary {
  int64_t rounds = 0;     // rounds scored
  BacktestTotals totals;  // the run's four totals, added up from the rows
  // The largest fall of the balance below an earlier high; the high starts
  // at 0, before the first round.
  int64_t max_drawdown = 0;
  // The first fall of that size; nothing when the balance never fell.
  std::optional<DrawdownSpan> max_drawdown_span;
  int64_t longest_dry_spell = 0;  // most consecutive rounds without a payout
  RoundsWon rounds_won;
  // The first round with the largest payout; nothing when no round paid.
  std::optional<BestRound> best_round;
};

LedgerSummary SummarizeLedger(std::span<const LedgerRow> rows);

// A round's picks as 13 characters: the digit of a single pick, "*" for all
// three marks.
std::string PicksText(const Picks& picks);

// The rows as CSV (RFC 4180) in UTF-8 behind a byte order mark, as the
// export writes it: a header line "round,m1,...,m13,combinations,stake,hits,
// class,payout,balance", then a line per row, each ended by CR LF. Each
// match's pick has a column of its own, so that no spreadsheet reads the
// 13 picks as one number: "1", "2", or "102" for all three marks.
std::string LedgerCsv(std::span<const LedgerRow> rows);

}  // namespace kanaboshi

#endif  // KANABOSHI_PREDICT_LEDGER_H_
