// "kanaboshi-cli pools set" and "pools show": a round's row of Pools.csv,
// and the rows as text or JSON.
#ifndef KANABOSHI_CLI_POOLS_COMMANDS_H_
#define KANABOSHI_CLI_POOLS_COMMANDS_H_

#include "cli/command.h"

namespace kanaboshi::cli {

Command AddPoolsCommand(CLI::App* app);

}  // namespace kanaboshi::cli

#endif  // KANABOSHI_CLI_POOLS_COMMANDS_H_
