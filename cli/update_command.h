// "kanaboshi-cli update": the player data update from the command line.
#ifndef KANABOSHI_CLI_UPDATE_COMMAND_H_
#define KANABOSHI_CLI_UPDATE_COMMAND_H_

#include "cli/command.h"
#include "update/update_job.h"

namespace kanaboshi::cli {

// Runs the update with `settings`, printing one line per page and a
// last line "fetched N of 28 pages" to standard output and, when no
// connection (or no libcurl), another update or an input/output error ends
// the command, its message to standard error. Returns the exit status: 0
// when all 28 pages were fetched, 1 otherwise. Texts are printed as UTF-8.
int RunUpdateCommand(const UpdateJob& settings);

// The subcommand that runs RunUpdateCommand with the host of --host, else of
// the user's settings file, else the built-in one.
Command AddUpdateCommand(CLI::App* app);

}  // namespace kanaboshi::cli

#endif  // KANABOSHI_CLI_UPDATE_COMMAND_H_
