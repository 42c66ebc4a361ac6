// The two forms in which the command line prints a run.
#ifndef KANABOSHI_CLI_REPORT_OUTPUT_H_
#define KANABOSHI_CLI_REPORT_OUTPUT_H_

#include <string>

#include "cli/run_printout.h"

namespace kanaboshi::cli {

// One JSON object with a fixed set of keys that scripts compare byte for byte.
std::string ReportJson(const RunPrintout& report);

// The heading, the 13 matches with their pick column texts, and the score
// panel's texts (none after an error), one per line.
std::string ReportText(const RunPrintout& report);

// "round", "file_end" or "error".
const char* EndName(RunEnd end);

}  // namespace kanaboshi::cli

#endif  // KANABOSHI_CLI_REPORT_OUTPUT_H_
