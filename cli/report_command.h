// "kanaboshi-cli report": the backtest run round by round, with its summary.
#ifndef KANABOSHI_CLI_REPORT_COMMAND_H_
#define KANABOSHI_CLI_REPORT_COMMAND_H_

#include <nlohmann/json.hpp>

#include "cli/command.h"
#include "predict/ledger.h"

namespace kanaboshi::cli {

// The summary's keys: rounds, stake, payout, matches, hits, max_drawdown,
// longest_dry_spell, rounds_won and best_round.
nlohmann::ordered_json LedgerSummaryJson(const LedgerSummary& summary);

// Prints the ledger of the run to standard output and, after an error, its
// message to standard error. Exits 0 when a round was shown or the file
// ended, 1 after an error.
Command AddReportCommand(CLI::App* app);

}  // namespace kanaboshi::cli

#endif  // KANABOSHI_CLI_REPORT_COMMAND_H_
