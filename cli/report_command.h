// "kanaboshi-cli report": the backtest run round by round, with its summary.
#ifndef KANABOSHI_CLI_REPORT_COMMAND_H_
#define KANABOSHI_CLI_REPORT_COMMAND_H_

#include <string>

#include "cli/run_report.h"
#include "predict/ledger.h"

namespace kanaboshi::cli {

enum class LedgerFormat { kText, kJson, kCsv };

// The ledger of the run that `run` would make for `request`. When the run
// cannot start, no rows and an error outcome with the message.
Ledger LedgerFromFiles(const RunRequest& request);

// {"outcome": ..., "level": N, "rounds": [...], "summary": {...}}, with the
// keys that scripts compare byte for byte.
std::string LedgerJson(const Ledger& ledger);

// A table of the rows with the summary under it.
std::string LedgerText(const Ledger& ledger);

// Prints the ledger of `request` in `format` to standard output and, after an
// error, its message to standard error. Returns the exit status: 0 when a
// round was shown or the file ended, 1 after an error.
int RunReportCommand(const RunRequest& request, LedgerFormat format);

}  // namespace kanaboshi::cli

#endif  // KANABOSHI_CLI_REPORT_COMMAND_H_
