// "kanaboshi-cli history", "history restore" and "history undo": the
// versions of the data files kept before each change, one of them made the
// current files, and the last change undone.
#ifndef KANABOSHI_CLI_HISTORY_COMMANDS_H_
#define KANABOSHI_CLI_HISTORY_COMMANDS_H_

#include "cli/command.h"

namespace kanaboshi::cli {

Command AddHistoryCommand(CLI::App* app);

}  // namespace kanaboshi::cli

#endif  // KANABOSHI_CLI_HISTORY_COMMANDS_H_
