// What every command of the command line shares: its exit codes, its way of
// reporting an error, and how main() finds the command that was given.
#ifndef KANABOSHI_CLI_COMMAND_H_
#define KANABOSHI_CLI_COMMAND_H_

#include <functional>
#include <string>
#include <string_view>

// Only the files that build options include CLI11, a large header that the
// others need not compile.
namespace CLI {
class App;
}

namespace kanaboshi::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitError = 1;
inline constexpr int kExitUsage = 2;

// A subcommand and what runs it once its arguments are parsed.
struct Command {
  CLI::App* app;
  std::function<int()> run;
};

// Prints a Shift-JIS message to standard error as UTF-8, as the error box
// shows it (with its full stop), and returns kExitError.
int ReportError(std::string_view sjis_message);

// The folder option of the commands that work on the data files.
void AddDirOption(CLI::App* command, std::string* dir);

}  // namespace kanaboshi::cli

#endif  // KANABOSHI_CLI_COMMAND_H_
