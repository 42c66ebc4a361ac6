/*
 * Predicts one round from the files of a folder and prints the result, and supplies the options
 * and the request builder that other run commands share. The typed options become a RunRequest in
 * RequestOf, RunFromFiles plays it, and the printout goes out as JSON or text.
 */
#include "cli/run_command.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "cli/report_output.h"
#include "data/io/error.h"
#include "data/text/shift_jis.h"

namespace kanaboshi::cli {
namespace {

struct RunCommandOptions {
  RunOptions run;
  bool json = false;
};

int PrintRun(const CLI::App& command, const RunCommandOptions& options) {
  const RunPrintout report = RunFromFiles(RequestOf(command, options.run));
  std::cout << (options.json ? ReportJson(report) : ReportText(report));
  // The printout comes first even after an error, and the error box text then goes to standard
  // error.
  if (report.end != RunEnd::kError) return kExitOk;
  std::cerr << report.error_box << "\n";
  return kExitError;
}

}  // namespace

void AddRunOptions(CLI::App* command, RunOptions* options) {
  command->add_option("--dir", options->dir, "Folder that holds Kanaboshi.dat and Toto.dat")
      ->check(CLI::ExistingDirectory);
  // Kept as text without a range check, because it is passed on just as it was typed.
  command->add_option("--round", options->round, "The round box's text (default: last round)");
}

void AddLevelOption(CLI::App* command, RunOptions* options) {
  command->add_option("--level", options->level, "Narrowing level")->check(CLI::Range(1, 5));
}

RunRequest RequestOf(const CLI::App& command, const RunOptions& options) {
  RunRequest request;
  request.dir = options.dir;
  // Asking the parser tells --round "" from no --round: the first passes on an empty text, the
  // second leaves the request without one. `command` must therefore be parsed by now.
  if (command.count("--round") > 0) request.round_text = Utf8ToSjis(options.round);
  // Typed levels 1 to 5 become indexes 0 to 4.
  request.level_index = options.level - 1;
  return request;
}

Command AddRunCommand(CLI::App* app) {
  auto options = std::make_shared<RunCommandOptions>();
  CLI::App* command = app->add_subcommand("run", "Predict a round and replay the rule before it");
  AddRunOptions(command, &options->run);
  AddLevelOption(command, &options->run);
  command->add_flag("--json", options->json, "Print one JSON object");
  return {command, [command, options] { return PrintRun(*command, *options); }};
}

}  // namespace kanaboshi::cli
