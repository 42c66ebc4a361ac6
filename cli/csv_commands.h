// "kanaboshi-cli export" and "import": the data files as CSV files that a
// spreadsheet program opens, and back.
#ifndef KANABOSHI_CLI_CSV_COMMANDS_H_
#define KANABOSHI_CLI_CSV_COMMANDS_H_

#include "cli/command.h"

namespace kanaboshi::cli {

Command AddExportCommand(CLI::App* app);
Command AddImportCommand(CLI::App* app);

}  // namespace kanaboshi::cli

#endif  // KANABOSHI_CLI_CSV_COMMANDS_H_
