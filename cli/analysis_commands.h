// "kanaboshi-cli forecast", "ticket", "evaluate" and "backtest": the chances
// of each match, the best ticket within a budget, the honest check of the
// forecasts and the strategies side by side.
#ifndef KANABOSHI_CLI_ANALYSIS_COMMANDS_H_
#define KANABOSHI_CLI_ANALYSIS_COMMANDS_H_

#include <vector>

#include "cli/command.h"

namespace kanaboshi::cli {

// The four commands, each parsing its own options.
std::vector<Command> AddAnalysisCommands(CLI::App* app);

}  // namespace kanaboshi::cli

#endif  // KANABOSHI_CLI_ANALYSIS_COMMANDS_H_
