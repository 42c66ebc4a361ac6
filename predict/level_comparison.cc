/*
 * Repeats one backtest per level and turns a run's totals into percentages through one shared,
 * zero-guarded division.
 */
#include "predict/level_comparison.h"

namespace kanaboshi {
namespace {

double Percent(int64_t value, int64_t base) {
  // Starting from 100.0 keeps the fraction: 1 of 8 gives 12.5.
  return base == 0 ? 0.0 : 100.0 * static_cast<double>(value) / static_cast<double>(base);
}

}  // namespace

std::array<RunOutcome, kLevels> CompareLevels(const RatingTable& ratings,
                                              const std::filesystem::path& round_file,
                                              std::string_view round_text) {
  std::array<RunOutcome, kLevels> outcomes;
  for (int index = 0; index < kLevels; ++index) {
    // A run ending in error does not stop the loop; callers check each element's end.
    outcomes[index] = RunBacktest(ratings, round_file, round_text, index);
  }
  return outcomes;
}

double RecoveryPercent(const BacktestTotals& totals) {
  return Percent(totals.payout, totals.stake);
}

double HitPercent(const BacktestTotals& totals) { return Percent(totals.hits, totals.matches); }

}  // namespace kanaboshi
