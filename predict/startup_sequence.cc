/*
 * Loads the ratings table, lets the last round found in the card file replace the given round
 * text, and runs the backtest on both.
 */
#include "predict/startup_sequence.h"

#include "data/error.h"
#include "data/round_card.h"

namespace kanaboshi {

StartUpResult RunStartUpSequence(const std::filesystem::path& dir, std::string round_text,
                                 int level_index) {
  StartUpResult result;
  result.round_text = std::move(round_text);
  const std::filesystem::path round_file = dir / round_card_format::kFileName;
  try {
    result.ratings = LoadRatingTable(dir / rating_format::kFileName);
    if (auto last = ScanLastRound(round_file)) result.round_text = *last;
  } catch (const Error& e) {
    // Whichever of the two loads throws, the caller's round text still stands, and no backtest
    // runs.
    result.error_message = e.message();
    return result;
  }
  result.outcome = RunBacktest(result.ratings, round_file, result.round_text, level_index);
  return result;
}

}  // namespace kanaboshi
