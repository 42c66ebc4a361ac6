// "kanaboshi-cli levels": the same run at all five levels, side by side.
#ifndef KANABOSHI_CLI_LEVELS_REPORT_H_
#define KANABOSHI_CLI_LEVELS_REPORT_H_

#include "cli/command.h"

namespace kanaboshi::cli {

Command AddLevelsCommand(CLI::App* app);

}  // namespace kanaboshi::cli

#endif  // KANABOSHI_CLI_LEVELS_REPORT_H_
