// "kanaboshi-cli history" and "history restore": the versions of the data
// files kept before each change, and one of them made the current files.
#ifndef KANABOSHI_CLI_HISTORY_COMMANDS_H_
#define KANABOSHI_CLI_HISTORY_COMMANDS_H_

#include "cli/command.h"

namespace kanaboshi::cli {

Command AddHistoryCommand(CLI::App* app);

}  // namespace kanaboshi::cli

#endif  // KANABOSHI_CLI_HISTORY_COMMANDS_H_
