// "kanaboshi-cli run", and what it shares with levels and report: a run as
// the window makes it, from a folder, the round box's text and a level.
#ifndef KANABOSHI_CLI_RUN_COMMAND_H_
#define KANABOSHI_CLI_RUN_COMMAND_H_

#include <string>

#include "cli/command.h"
#include "cli/run_printout.h"

namespace kanaboshi::cli {

// The run's options as typed.
struct RunOptions {
  std::string dir = ".";
  std::string round;  // UTF-8; counts only when --round was given
  int level = 3;
};

// Adds --dir and --round to `command`.
void AddRunOptions(CLI::App* command, RunOptions* options);

// Adds --level, 1 to 5, to `command`.
void AddLevelOption(CLI::App* command, RunOptions* options);

// The run that `options` of the parsed `command` ask for.
RunRequest RequestOf(const CLI::App& command, const RunOptions& options);

Command AddRunCommand(CLI::App* app);

}  // namespace kanaboshi::cli

#endif  // KANABOSHI_CLI_RUN_COMMAND_H_
