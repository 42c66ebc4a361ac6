// "kanaboshi-cli round add" and "round set": a new round on the round card
// file, and the results and prizes of a round on it.
#ifndef KANABOSHI_CLI_ROUND_COMMANDS_H_
#define KANABOSHI_CLI_ROUND_COMMANDS_H_

#include "cli/command.h"

namespace kanaboshi::cli {

Command AddRoundCommand(CLI::App* app);

}  // namespace kanaboshi::cli

#endif  // KANABOSHI_CLI_ROUND_COMMANDS_H_
