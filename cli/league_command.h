// "kanaboshi-cli league add": league matches merged into League.csv.
#ifndef KANABOSHI_CLI_LEAGUE_COMMAND_H_
#define KANABOSHI_CLI_LEAGUE_COMMAND_H_

#include "cli/command.h"

namespace kanaboshi::cli {

Command AddLeagueCommand(CLI::App* app);

}  // namespace kanaboshi::cli

#endif  // KANABOSHI_CLI_LEAGUE_COMMAND_H_
