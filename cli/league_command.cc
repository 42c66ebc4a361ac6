/*
 * Merges a CSV of league matches into the league file and prints how many rows were added and
 * replaced. The options are filled during parsing, then RunAdd passes both paths to
 * AddLeagueMatches and reports the counts it returns.
 */
#include "cli/league_command.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "data/csv/league_csv.h"
#include "data/io/error.h"
#include "data/text/messages.h"
#include "data/text/shift_jis.h"
#include "data/text/shift_jis_format.h"

namespace kanaboshi::cli {
namespace {

struct LeagueOptions {
  std::string dir = ".";
  std::string from;
};

int RunAdd(const LeagueOptions& options) {
  try {
    const LeagueMerge merge = AddLeagueMatches(options.dir, options.from);
    // The message is a Shift-JIS format, so it is filled in first and converted to UTF-8 as a
    // whole.
    std::cout << SjisToUtf8(
                     SjisFormat(messages::kLeagueAdded, kLeagueFile, merge.added, merge.replaced))
              << "\n";
    return kExitOk;
  } catch (const Error& e) {
    return ReportError(e.message());
  }
}

}  // namespace

Command AddLeagueCommand(CLI::App* app) {
  auto options = std::make_shared<LeagueOptions>();
  CLI::App* league = app->add_subcommand("league", "Keep League.csv, the league's matches");
  // A bare "league" is refused during parsing, so the closure below can call RunAdd without asking
  // which subcommand was given.
  league->require_subcommand(1);
  CLI::App* add = league->add_subcommand(
      "add",
      "Merge the rows of FILE (League.csv's layout) into League.csv: a row with the date, home "
      "and away of one on file replaces it, others are added");
  AddDirOption(add, &options->dir);
  add->add_option("--from", options->from,
                  "CSV: a header row naming date,home,away,home_goals,away_goals; further "
                  "columns are kept")
      ->required()
      ->check(CLI::ExistingFile);
  return {league, [options] { return RunAdd(*options); }};
}

}  // namespace kanaboshi::cli
