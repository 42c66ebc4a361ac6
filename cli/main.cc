// kanaboshi-cli: the prediction and the backtest from the command line, over
// the same core as the window.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <new>

#include "cli/analysis_commands.h"
#include "cli/check_command.h"
#include "cli/command.h"
#include "cli/csv_commands.h"
#include "cli/history_commands.h"
#include "cli/levels_report.h"
#include "cli/option_errors.h"
#include "cli/refit_command.h"
#include "cli/report_command.h"
#include "cli/report_output.h"
#include "cli/round_commands.h"
#include "cli/run_report.h"
#include "cli/update_command.h"
#include "data/error.h"
#include "data/shift_jis.h"
#include "settings/user_settings.h"

namespace {

using kanaboshi::cli::kExitError;
using kanaboshi::cli::kExitOk;
using kanaboshi::cli::kExitUsage;

// One set of values for run, levels, report and update. Sharing works because the parser accepts
// just one subcommand per call; the other commands are not given these options.
struct Options {
  std::string dir = ".";
  std::string round;  // UTF-8, as typed
  bool has_round = false;
  int level = 3;
  bool json = false;
  bool csv = false;
  std::string host;  // empty: the settings file's or the built-in host
};

kanaboshi::cli::RunRequest MakeRequest(const Options& options) {
  kanaboshi::cli::RunRequest request;
  request.dir = options.dir;
  // Without --round the request keeps its own default round text; with it, even an empty text is
  // passed on.
  if (options.has_round) request.round_text = kanaboshi::Utf8ToSjis(options.round);
  // Levels are 1 to 5 for the user and 0 to 4 inside: the default 3 becomes index 2.
  request.level_index = options.level - 1;
  return request;
}

int RunCommand(const Options& options) {
  using namespace kanaboshi::cli;
  const RunReport report = RunFromFiles(MakeRequest(options));
  // The report goes out before the error is looked at, so a script that asked for JSON gets its
  // object from a failed run too.
  std::cout << (options.json ? ReportJson(report) : ReportText(report));
  if (report.end != kanaboshi::RunEnd::kError) return kExitOk;
  std::cerr << kanaboshi::ErrorBoxText(report.error) << "\n";
  return kExitError;
}

int LevelsCommand(const Options& options) {
  const auto table = kanaboshi::cli::CompareLevels(MakeRequest(options));
  std::cout << table.text;
  return table.failed ? kExitError : kExitOk;
}

int ReportCommand(const Options& options) {
  using kanaboshi::cli::LedgerFormat;
  // The parser refuses --json together with --csv, so the order of the two tests never matters.
  const LedgerFormat format = options.json  ? LedgerFormat::kJson
                              : options.csv ? LedgerFormat::kCsv
                                            : LedgerFormat::kText;
  return kanaboshi::cli::RunReportCommand(MakeRequest(options), format);
}

// The host of --host, else of the user's settings file, else the built-in one.
std::string TeamPageHost(const Options& options) {
  // With --host the settings file is not loaded, so its warnings do not appear either.
  if (!options.host.empty()) return options.host;
  const kanaboshi::LoadedSettings loaded = kanaboshi::LoadUserSettings();
  for (const std::string& warning : loaded.warnings) std::cerr << warning << "\n";
  return loaded.addresses.team_page_host;
}

int UpdateCommand(const Options& options) {
  kanaboshi::UpdateSettings settings;
  settings.team_page_host = TeamPageHost(options);
  settings.dir = options.dir;
  return kanaboshi::RunUpdateCommand(settings);
}

// Binds --dir and --round to options, which must outlive the parsing. update adds its own --dir
// instead, because it has no round.
void AddCommonOptions(CLI::App* command, Options* options) {
  command->add_option("--dir", options->dir, "Folder that holds Kanaboshi.dat and Toto.dat")
      ->check(CLI::ExistingDirectory);
  command->add_option("--round", options->round, "The round box's text (default: last round)");
}

int RunMain(int argc, char** argv) {
  CLI::App app{"Kanaboshi: toto predictions and their backtest"};
  // Exactly one subcommand: RunMain() ends in LevelsCommand() for whatever is left, so none or two
  // must be a parse error.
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
  // KANABOSHI_VERSION is joined at compile time and must be a string literal.
  app.set_version_flag("--version", "kanaboshi-cli " KANABOSHI_VERSION);
  // Comes before the subcommands, because each takes over the app's failure message function when
  // it is added.
  kanaboshi::cli::UseJapaneseOptionErrors(&app);
  Options options;

  CLI::App* run = app.add_subcommand("run", "Predict a round and replay the rule before it");
  AddCommonOptions(run, &options);
  run->add_option("--level", options.level, "Narrowing level")->check(CLI::Range(1, 5));
  run->add_flag("--json", options.json, "Print one JSON object");

  CLI::App* levels = app.add_subcommand("levels", "The same run at all five levels");
  AddCommonOptions(levels, &options);

  CLI::App* report = app.add_subcommand("report", "The run round by round, with its summary");
  AddCommonOptions(report, &options);
  report->add_option("--level", options.level, "Narrowing level")->check(CLI::Range(1, 5));
  CLI::Option* report_json = report->add_flag("--json", options.json, "Print one JSON object");
  report->add_flag("--csv", options.csv, "Print the rounds as CSV")->excludes(report_json);

  CLI::App* update = app.add_subcommand("update", "Download the team pages into Sensyu.dat");
  update->add_option("--dir", options.dir, "Folder that holds Sensyu.dat")
      ->check(CLI::ExistingDirectory);
  // The help text shows the user's own settings path, so UserSettingsPath() is called on each
  // start, whatever the command.
  update->add_option("--host", options.host,
                     "Scheme, host and port of the team pages (default: TeamPageHost of " +
                         kanaboshi::UserSettingsPath() + ", else the built-in host)");

  // Each entry pairs a subcommand with the function that runs it, so a command added here needs no
  // branch of its own further down.
  std::vector<kanaboshi::cli::Command> commands = {
      kanaboshi::cli::AddCheckCommand(&app),   kanaboshi::cli::AddExportCommand(&app),
      kanaboshi::cli::AddImportCommand(&app),  kanaboshi::cli::AddRoundCommand(&app),
      kanaboshi::cli::AddRatingsCommand(&app), kanaboshi::cli::AddHistoryCommand(&app),
  };
  for (auto& command : kanaboshi::cli::AddAnalysisCommands(&app)) {
    commands.push_back(std::move(command));
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help or --version
    // CLI::Success derives from ParseError, so it is caught first; exit() prints the text and
    // returns 0.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // exit() prints the message, but its own code differs by error; the caller gets kExitUsage for
    // all of them.
    app.exit(e);
    return kExitUsage;
  }
  for (const auto& command : commands) {
    // A parent counts as parsed when its nested subcommand was, so history restore and ratings
    // refit are found through history and ratings.
    if (command.app->parsed()) return command.run();
  }
  // Known only after parsing. Counting the option tells an empty --round from none. update is not
  // asked, since count() throws for an option a command lacks.
  options.has_round =
      run->count("--round") + levels->count("--round") + report->count("--round") > 0;
  if (run->parsed()) return RunCommand(options);
  if (report->parsed()) return ReportCommand(options);
  if (update->parsed()) return UpdateCommand(options);
  // Only levels is left once the checks above have failed.
  return LevelsCommand(options);
}

}  // namespace

// Every failure that no command reports itself ends here as a message and
// exit code 1, never as an abort.
int main(int argc, char** argv) {
  // bad_alloc must stand before std::exception, its base class, to get the program's own
  // out-of-memory message.
  try {
    return RunMain(argc, argv);
  } catch (const kanaboshi::Error& e) {
    std::cerr << kanaboshi::SjisToUtf8(kanaboshi::ErrorBoxText(e.message())) << "\n";
  } catch (const std::bad_alloc&) {
    std::cerr << kanaboshi::SjisToUtf8(
                     kanaboshi::ErrorBoxText(kanaboshi::OutOfMemoryError().message()))
              << "\n";
  } catch (const std::exception& e) {
    // what() is printed as it comes, without the conversion from Shift-JIS.
    std::cerr << e.what() << "\n";
  }
  return kExitError;
}
