// What the command line reports of a run: the window's texts after it, as
// UTF-8, with the design texts wherever the run set nothing.
#ifndef KANABOSHI_CLI_RUN_PRINTOUT_H_
#define KANABOSHI_CLI_RUN_PRINTOUT_H_

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "predict/backtest.h"
#include "screens/screen_texts.h"
#include "screens/startup_sequence.h"

namespace kanaboshi::cli {

struct MarkPositions {
  int tens_top = 0;
  int units_top = 0;
  std::array<std::optional<int>, round_card_format::kMatches> match_left;
};

struct RunPrintout {
  RunEnd end = RunEnd::kError;
  std::string error;      // UTF-8, without the error box's full stop
  std::string error_box;  // UTF-8, as the error box shows it
  int32_t round = 0;      // 0 when no run started
  std::string heading;
  std::array<std::string, round_card_format::kMatches> home, away, pick_column;
  Picks picks{};
  BacktestTotals totals;
  std::optional<ScorePanelTexts> score_panel;  // UTF-8; nothing after an error
  std::optional<MarkPositions> marks;          // for a round shown only
};

// A report for a run that never started: `error` (Shift-JIS) and design texts.
RunPrintout NoRunPrintout(const std::string& error);

// The report of a finished run at `level_index`.
RunPrintout ReportOutcome(const RunOutcome& outcome, int level_index);

struct RunRequest {
  std::filesystem::path dir;
  std::optional<std::string> round_text;  // Shift-JIS; nothing: as at start-up
  int level_index = 2;
};

// Loads what a run starts from: the ratings and, without a round text, the
// last round on file, as the window does at start-up. It takes the folder's
// read lock (LockForRun) into `lock`, for the runs that follow to read under
// it too; when the lock cannot be taken, the start holds the refusal.
StartUpResult PrepareRun(const RunRequest& request, std::unique_ptr<DataFolderLock>* lock);

// Runs from `start` at `level_index` over the round card file in `dir`.
RunPrintout RunPrepared(const StartUpResult& start, const std::filesystem::path& dir,
                        int level_index);

// PrepareRun, then RunPrepared at the request's level.
RunPrintout RunFromFiles(const RunRequest& request);

}  // namespace kanaboshi::cli

#endif  // KANABOSHI_CLI_RUN_PRINTOUT_H_
