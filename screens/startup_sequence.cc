/*
 * Gathers what a run needs under one read lock, then runs it. An Error thrown by a loading step
 * becomes error_message in the result, and RunStartUpSequence starts the backtest only when there
 * is none. The round text is carried through each of these failures, so the result still holds
 * one.
 */
#include "screens/startup_sequence.h"

#include "data/format/round_card.h"
#include "data/io/error.h"
#include "data/store/journaled_change.h"

namespace kanaboshi {

StartUpResult LoadStartUpData(const DataFolderLock& lock, std::string round_text) {
  const std::filesystem::path& dir = lock.folder();
  StartUpResult result;
  // Set before the reads, so that it survives an error in either; the scan replaces it only when
  // it finds a round.
  result.round_text = std::move(round_text);
  try {
    result.ratings = LoadRatingTable(dir / rating_format::kFileName);
    if (auto last = ScanLastRound(dir / round_card_format::kFileName)) result.round_text = *last;
  } catch (const Error& e) {
    result.error_message = e.message();
  }
  return result;
}

StartUpResult LoadRunData(const DataFolderLock& lock,
                          const std::optional<std::string>& round_text) {
  if (!round_text) return LoadStartUpData(lock, kDesignRoundText);
  StartUpResult result;
  result.round_text = *round_text;
  try {
    result.ratings = LoadRatingTable(lock.folder() / rating_format::kFileName);
  } catch (const Error& e) {
    result.error_message = e.message();
  }
  return result;
}

std::unique_ptr<DataFolderLock> LockForRun(const std::filesystem::path& dir,
                                           std::optional<std::string>* error_message) {
  try {
    return LockForReading(dir);
  } catch (const Error& e) {
    *error_message = e.message();
    return nullptr;
  }
}

StartUpResult RunStartUpSequence(const std::filesystem::path& dir, std::string round_text,
                                 int level_index) {
  StartUpResult result;
  // Lives until the function returns, so the backtest's own read of the round card file still
  // happens under the lock.
  const auto lock = LockForRun(dir, &result.error_message);
  if (!lock) {
    result.round_text = std::move(round_text);
    return result;
  }
  result = LoadStartUpData(*lock, std::move(round_text));
  if (!result.error_message) {
    result.outcome = RunBacktest(result.ratings, dir / round_card_format::kFileName,
                                 result.round_text, level_index);
  }
  return result;
}

}  // namespace kanaboshi
