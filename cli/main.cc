// kanaboshi-cli: the prediction and the backtest from the command line, over
// the same core as the window.
#include <CLI/CLI.hpp>
#include <iostream>
#include <new>
#include <utility>
#include <vector>

#include "cli/analysis_commands.h"
#include "cli/check_command.h"
#include "cli/command.h"
#include "cli/csv_commands.h"
#include "cli/history_commands.h"
#include "cli/league_command.h"
#include "cli/levels_report.h"
#include "cli/option_errors.h"
#include "cli/pools_commands.h"
#include "cli/refit_command.h"
#include "cli/report_command.h"
#include "cli/round_commands.h"
#include "cli/run_command.h"
#include "cli/update_command.h"
#include "data/io/error.h"
#include "data/text/shift_jis.h"

namespace {

namespace cli = kanaboshi::cli;

// Registers the commands, parses the line, then runs the one that was given. The order matters:
// commands must be on the app before parse, and their closures may read their options only after
// it.
int RunMain(int argc, char** argv) {
  CLI::App app{"Kanaboshi: toto predictions and their backtest"};
  app.require_subcommand(1);
  app.footer(
      "Example: change a result of the sample in a spreadsheet\n"
      "  cp -r sample mydata\n"
      "  kanaboshi-cli export --dir mydata --to csv\n"
      "  (open csv/rounds.csv, change a result to 1, 0, 2 or -, save it as CSV in UTF-8)\n"
      "  kanaboshi-cli import --from csv --dir mydata\n"
      "  kanaboshi-cli check --dir mydata\n"
      "Every command that changes a data file writes the new file beside the old one, keeps\n"
      "the old one as Kanaboshi.dat.bak or Toto.dat.bak, keeps the pair as it was in history/\n"
      "(see history, history restore), and changes nothing when it refuses or fails. Each\n"
      "subcommand has its own --help.");
  app.set_version_flag("--version", "kanaboshi-cli " KANABOSHI_VERSION);
  cli::UseJapaneseOptionErrors(&app);

  std::vector<cli::Command> commands = {
      cli::AddRunCommand(&app),     cli::AddLevelsCommand(&app), cli::AddReportCommand(&app),
      cli::AddUpdateCommand(&app),  cli::AddCheckCommand(&app),  cli::AddExportCommand(&app),
      cli::AddImportCommand(&app),  cli::AddRoundCommand(&app),  cli::AddRatingsCommand(&app),
      cli::AddHistoryCommand(&app), cli::AddLeagueCommand(&app), cli::AddPoolsCommand(&app),
  };
  // Analysis commands come as a list rather than singly, and join the same vector so that the loop
  // below finds them too.
  for (auto& command : cli::AddAnalysisCommands(&app)) commands.push_back(std::move(command));

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help or --version
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // exit() is called for the message it prints; the code it returns is dropped, so every parse
    // error gives 2.
    app.exit(e);
    return cli::kExitUsage;
  }
  // Only top-level commands are in the list: for "history undo" the entry for history matches, and
  // its closure looks at the subcommand. run() stands outside the try above, so what it throws
  // reaches main.
  for (const auto& command : commands) {
    if (command.app->parsed()) return command.run();
  }
  return cli::kExitUsage;  // unreached: require_subcommand(1) refuses a line without one
}

}  // namespace

// Every failure that no command reports itself ends here as a message and
// exit code 1, never as an abort.
int main(int argc, char** argv) {
  try {
    return RunMain(argc, argv);
  } catch (const kanaboshi::Error& e) {
    // Each handler only prints; control then falls through to the return at the end, which gives
    // exit code 1 for all of them.
    std::cerr << kanaboshi::SjisToUtf8(kanaboshi::ErrorBoxText(e.message())) << "\n";
  } catch (const std::bad_alloc&) {
    std::cerr << kanaboshi::SjisToUtf8(
                     kanaboshi::ErrorBoxText(kanaboshi::OutOfMemoryError().message()))
              << "\n";
  } catch (const std::exception& e) {
    // what() is printed as it stands, without the Shift-JIS conversion that the messages above go
    // through.
    std::cerr << e.what() << "\n";
  }
  return cli::kExitError;
}
