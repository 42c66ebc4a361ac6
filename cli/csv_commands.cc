/*
 * Turns the two data files into CSV files and back, one command for each direction. Each command
 * has its own CsvOptions, filled during parsing and read by the closure that main runs afterwards.
 * A kanaboshi Error thrown on the way becomes a message and exit code 1.
 */
#include "cli/csv_commands.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "cli/check_command.h"
#include "data/csv/csv_export.h"
#include "data/csv/csv_import.h"
#include "data/io/error.h"

namespace kanaboshi::cli {
namespace {

struct CsvOptions {
  std::string dir = ".";
  std::string csv_dir;
};

int RunExport(const CsvOptions& options) {
  try {
    std::error_code error;
    std::filesystem::create_directories(options.csv_dir, error);
    // The error_code form is used because a std::filesystem exception would not match the catch
    // below. A folder that already exists is no error.
    if (error) throw IoError(error.value());
    const DataFaults faults = ExportCsv(options.dir, options.csv_dir);
    if (faults.empty()) return kExitOk;
    // Faults come back as a value rather than an exception, so they are printed here, one a line,
    // on standard error.
    std::cerr << FaultsText(faults);
    return kExitError;
  } catch (const Error& e) {
    return ReportError(e.message());
  }
}

int RunImport(const CsvOptions& options) {
  try {
    ImportCsv(options.csv_dir, options.dir);
    return kExitOk;
  } catch (const Error& e) {
    return ReportError(e.message());
  }
}

}  // namespace

Command AddExportCommand(CLI::App* app) {
  auto options = std::make_shared<CsvOptions>();
  CLI::App* command = app->add_subcommand(
      "export",
      "Write ratings.csv, rounds.csv and prizes.csv (UTF-8) into OUT, as the run reads the data "
      "files; files it would misread are refused with their faults");
  AddDirOption(command, &options->dir);
  command->add_option("--to", options->csv_dir, "Folder for the CSV files (made when missing)")
      ->required();
  return {command, [options] { return RunExport(*options); }};
}

Command AddImportCommand(CLI::App* app) {
  auto options = std::make_shared<CsvOptions>();
  CLI::App* command = app->add_subcommand(
      "import",
      "Write Kanaboshi.dat and Toto.dat from ratings.csv, rounds.csv and prizes.csv in IN; a "
      "refused row leaves both files as they were");
  // Unlike --to, which RunExport creates, this folder must exist at parsing; otherwise the line
  // ends as a usage error, exit code 2.
  command->add_option("--from", options->csv_dir, "Folder that holds the three CSV files")
      ->required()
      ->check(CLI::ExistingDirectory);
  AddDirOption(command, &options->dir);
  return {command, [options] { return RunImport(*options); }};
}

}  // namespace kanaboshi::cli
