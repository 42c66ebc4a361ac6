// The same run at all five levels, side by side.
#ifndef KANABOSHI_CLI_LEVELS_REPORT_H_
#define KANABOSHI_CLI_LEVELS_REPORT_H_

#include <string>

#include "cli/run_report.h"

namespace kanaboshi::cli {

// A table of stake, payout, recovery rate, hit rate and round shown for
// levels 1 to 5, and whether any run failed (its message in the table).
struct LevelsTable {
  std::string text;
  bool failed = false;
};

LevelsTable CompareLevels(const RunRequest& request);

}  // namespace kanaboshi::cli

#endif  // KANABOSHI_CLI_LEVELS_REPORT_H_
