// "kanaboshi-cli check": every fault of the two data files.
#ifndef KANABOSHI_CLI_CHECK_COMMAND_H_
#define KANABOSHI_CLI_CHECK_COMMAND_H_

#include <string>

#include "cli/command.h"
#include "data/check/fault.h"
#include "data/csv/data_folder_check.h"

namespace kanaboshi::cli {

Command AddCheckCommand(CLI::App* app);

// One fault a line, "Toto.dat:57: message", or "Toto.dat: message" for a file
// that cannot be read; UTF-8.
std::string FaultsText(const DataFaults& faults);

// FaultsText, then one note a line behind "注意：", UTF-8.
std::string FindingsText(const FolderFindings& findings);

// {"faults": [{"file", "line", "kind", "message", "place"}, ...]}, "place"
// only where a fault has one, and "notes": [...] of the same entries when
// there are notes, UTF-8.
std::string FindingsJson(const FolderFindings& findings);

}  // namespace kanaboshi::cli

#endif  // KANABOSHI_CLI_CHECK_COMMAND_H_
