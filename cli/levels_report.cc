#include "cli/levels_report.h"

#include <CLI/CLI.hpp>
#include <array>
#include <cstdio>
#include <iostream>
#include <memory>

#include "cli/run_command.h"
#include "cli/run_printout.h"
#include "predict/level_comparison.h"
#include "predict/prediction.h"

namespace kanaboshi::cli {
namespace {

// A table of stake, payout, recovery rate, hit rate and round shown for
// levels 1 to 5, and whether any run failed (its message in the table).
struct LevelsTable {
  std::string text;
  bool failed = false;
};

std::string Row(int level, const RunPrintout& r) {
  char row[160];
  if (r.end == RunEnd::kError) {
    std::snprintf(row, sizeof row, "%5d  error: ", level);
    return row + r.error + "\n";
  }
  const std::string shown = r.end == RunEnd::kRoundFound ? std::to_string(r.round) : "file end";
  std::snprintf(row, sizeof row, "%5d %15lld %15lld %8s%% %8s%%  %s\n", level,
                static_cast<long long>(r.totals.stake), static_cast<long long>(r.totals.payout),
                r.score_panel->recovery.c_str(), r.score_panel->hit_rate.c_str(), shown.c_str());
  return row;
}

LevelsTable CompareLevels(const RunRequest& request) {
  LevelsTable table;
  table.text = "level           stake          payout  recovery  hit rate  round\n";
  // The ratings and the round text are read once for all five runs, all
  // under one read lock so that every run sees the same files.
  std::unique_ptr<DataFolderLock> lock;
  const StartUpResult start = PrepareRun(request, &lock);
  std::array<RunPrintout, kLevels> reports;
  if (start.error_message) {
    reports.fill(NoRunPrintout(*start.error_message));
  } else {
    const auto outcomes = kanaboshi::CompareLevels(
        start.ratings, request.dir / round_card_format::kFileName, start.round_text);
    for (int index = 0; index < kLevels; ++index) {
      reports[index] = ReportOutcome(outcomes[index], index);
    }
  }
  for (int index = 0; index < kLevels; ++index) {
    table.failed |= reports[index].end == RunEnd::kError;
    table.text += Row(index + 1, reports[index]);
  }
  return table;
}

}  // namespace

Command AddLevelsCommand(CLI::App* app) {
  auto options = std::make_shared<RunOptions>();
  CLI::App* command = app->add_subcommand("levels", "The same run at all five levels");
  AddRunOptions(command, options.get());
  return {command, [command, options] {
            const LevelsTable table = CompareLevels(RequestOf(*command, *options));
            std::cout << table.text;
            return table.failed ? kExitError : kExitOk;
          }};
}

}  // namespace kanaboshi::cli
