// The same run at each of the five levels: one ratings table, one round card
// file and one round text, only the margin changes.
#ifndef KANABOSHI_PREDICT_LEVEL_COMPARISON_H_
#define KANABOSHI_PREDICT_LEVEL_COMPARISON_H_

#include <array>
#include <filesystem>
#include <string_view>

#include "predict/backtest.h"

namespace kanaboshi {

// The outcome at level index 0 to 4 (levels 1 to 5), each run from scratch.
std::array<RunOutcome, kLevels> CompareLevels(const RatingTable& ratings,
                                              const std::filesystem::path& round_file,
                                              std::string_view round_text);

// Payout per stake and hits per match, in percent, untruncated for charts
// (the score panel shows them truncated); 0 when nothing was staked or judged.
double RecoveryPercent(const BacktestTotals& totals);
double HitPercent(const BacktestTotals& totals);

}  // namespace kanaboshi

#endif  // KANABOSHI_PREDICT_LEVEL_COMPARISON_H_
