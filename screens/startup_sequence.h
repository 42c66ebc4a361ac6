// The window-show sequence as calls into the core: load the ratings, take the
// last round on file and run one backtest.
#ifndef KANABOSHI_SCREENS_STARTUP_SEQUENCE_H_
#define KANABOSHI_SCREENS_STARTUP_SEQUENCE_H_

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "data/io/folder_lock.h"
#include "predict/backtest.h"

namespace kanaboshi {

inline constexpr int kStartUpLevelIndex = 2;  // level 3
inline constexpr char kDesignRoundText[] = "3";

struct StartUpResult {
  RatingTable ratings;  // empty slots when the ratings file failed
  // The round box's text after the scan: the last header's three characters,
  // or the text it had when the file holds no header or the scan failed.
  std::string round_text;
  // The run's outcome; nothing when an earlier step failed.
  std::optional<RunOutcome> outcome;
  // The message of the step that failed before the run, if one did.
  std::optional<std::string> error_message;
};

// The steps before the run, under the read lock the caller holds for the
// run (LockForRun): loads the ratings from the lock's folder and scans its
// round card file, with `round_text` as the round box's text before the scan.
// An error ends the steps there. Leaves the outcome empty.
StartUpResult LoadStartUpData(const DataFolderLock& lock, std::string round_text);

// What a run from outside the window starts from, under the caller's read
// lock: without `round_text`, as at start-up (LoadStartUpData from the design
// text); with it, the ratings of the lock's folder and that text. Leaves the
// outcome empty.
StartUpResult LoadRunData(const DataFolderLock& lock, const std::optional<std::string>& round_text);

// The folder's read lock (LockForReading) for a run, which reads Toto.dat
// again after its start: held over both, it keeps the two reads and the
// ratings of one change. Nothing, with the error in `error_message`, when
// it cannot be taken.
std::unique_ptr<DataFolderLock> LockForRun(const std::filesystem::path& dir,
                                           std::optional<std::string>* error_message);

// Runs the whole sequence in `dir` (which holds Kanaboshi.dat and Toto.dat).
// A run's own error is in the outcome.
StartUpResult RunStartUpSequence(const std::filesystem::path& dir, std::string round_text,
                                 int level_index);

}  // namespace kanaboshi

#endif  // KANABOSHI_SCREENS_STARTUP_SEQUENCE_H_
