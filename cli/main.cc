// kanaboshi-cli: the prediction and the backtest from the command line, over
// the same core as the window.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "cli/check_command.h"
#include "cli/command.h"
#include "cli/csv_commands.h"
#include "cli/levels_report.h"
#include "cli/refit_command.h"
#include "cli/report_output.h"
#include "cli/round_commands.h"
#include "cli/run_report.h"
#include "cli/update_command.h"
#include "data/error.h"
#include "data/shift_jis.h"

namespace {

using kanaboshi::cli::kExitError;
using kanaboshi::cli::kExitOk;
using kanaboshi::cli::kExitUsage;

struct Options {
  std::string dir = ".";
  std::string round;  // UTF-8, as typed
  bool has_round = false;
  int level = 3;
  bool json = false;
  std::string host = kanaboshi::DefaultTeamPageHost();
};

kanaboshi::cli::RunRequest MakeRequest(const Options& options) {
  kanaboshi::cli::RunRequest request;
  request.dir = options.dir;
  if (options.has_round) request.round_text = kanaboshi::Utf8ToSjis(options.round);
  request.level_index = options.level - 1;
  return request;
}

int RunCommand(const Options& options) {
  using namespace kanaboshi::cli;
  const RunReport report = RunFromFiles(MakeRequest(options));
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

void AddCommonOptions(CLI::App* command, Options* options) {
  command->add_option("--dir", options->dir, "Folder that holds Kanaboshi.dat and Toto.dat")
      ->check(CLI::ExistingDirectory);
  command->add_option("--round", options->round, "The round box's text (default: last round)");
}

}  // namespace

int main(int argc, char** argv) {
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
      "the old one as Kanaboshi.dat.bak or Toto.dat.bak, and changes nothing when it refuses\n"
      "or fails. Each subcommand has its own --help.");
  Options options;

  CLI::App* run = app.add_subcommand("run", "Predict a round and replay the rule before it");
  AddCommonOptions(run, &options);
  run->add_option("--level", options.level, "Narrowing level")->check(CLI::Range(1, 5));
  run->add_flag("--json", options.json, "Print one JSON object");

  CLI::App* levels = app.add_subcommand("levels", "The same run at all five levels");
  AddCommonOptions(levels, &options);

  CLI::App* update = app.add_subcommand("update", "Download the team pages into Sensyu.dat");
  update->add_option("--dir", options.dir, "Folder that holds Sensyu.dat")
      ->check(CLI::ExistingDirectory);
  update->add_option("--host", options.host, "Scheme, host and port of the team pages");

  const kanaboshi::cli::Command commands[] = {
      kanaboshi::cli::AddCheckCommand(&app),   kanaboshi::cli::AddExportCommand(&app),
      kanaboshi::cli::AddImportCommand(&app),  kanaboshi::cli::AddRoundCommand(&app),
      kanaboshi::cli::AddRatingsCommand(&app),
  };

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return kExitUsage;
  }
  for (const auto& command : commands) {
    if (command.app->parsed()) return command.run();
  }
  options.has_round = run->count("--round") + levels->count("--round") > 0;
  if (run->parsed()) return RunCommand(options);
  if (update->parsed()) return kanaboshi::RunUpdateCommand(options.dir, options.host);
  return LevelsCommand(options);
}
