/*
 * Runs the ledger first and summarizes it only if it ended whole, then repeats the backtest at
 * each level, so a complete report costs six runs.
 */
#include "predict/ledger_report.h"

#include "predict/level_comparison.h"

namespace kanaboshi {

LedgerReport MakeLedgerReport(const RatingTable& ratings, const std::filesystem::path& round_file,
                              std::string_view round_text, int level_index) {
  LedgerReport report;
  report.ledger = RunLedger(ratings, round_file, round_text, level_index);
  if (!report.ledger.complete()) {
    report.error_message = report.ledger.outcome.error_message;
    return report;
  }
  report.summary = SummarizeLedger(report.ledger.rows);
  const std::array<RunOutcome, kLevels> outcomes = CompareLevels(ratings, round_file, round_text);
  // Stops at the first failed level: an error at index 2 leaves indexes 0 and 1 filled and the
  // later rates at zero.
  for (size_t i = 0; i < outcomes.size(); ++i) {
    // The file may have changed since the ledger's run.
    if (outcomes[i].end == RunEnd::kError) {
      report.error_message = outcomes[i].error_message;
      return report;
    }
    report.levels[i] = {RecoveryPercent(outcomes[i].totals), HitPercent(outcomes[i].totals)};
  }
  return report;
}

}  // namespace kanaboshi
