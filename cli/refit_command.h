// "kanaboshi-cli ratings refit": new ratings from the decided matches.
#ifndef KANABOSHI_CLI_REFIT_COMMAND_H_
#define KANABOSHI_CLI_REFIT_COMMAND_H_

#include <string>

#include "cli/command.h"
#include "forecast/rating_refit.h"

namespace kanaboshi::cli {

Command AddRatingsCommand(CLI::App* app);

// The rounds used, then one line per slot: name, old numbers, new numbers
// and its decided home and away matches; UTF-8.
std::string RefitText(const Refit& refit);

}  // namespace kanaboshi::cli

#endif  // KANABOSHI_CLI_REFIT_COMMAND_H_
