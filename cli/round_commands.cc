/*
 * Appends a round to the round card file or rewrites the results and prizes of one already there.
 * Adding reads the pairings from a CSV, appends them and prints nothing but the new round's
 * number, which a script can take as it is. Setting takes marks, prizes or both, or fetches the
 * results from the league's matches. Both paths share one RoundOptions and end in ReportError when
 * an Error is thrown.
 */
#include "cli/round_commands.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <vector>

#include "data/csv/league_results.h"
#include "data/csv/pairings_csv.h"
#include "data/io/error.h"
#include "data/store/round_card_edit.h"

namespace kanaboshi::cli {
namespace {

namespace f = round_card_format;

// Empty `marks` and `prizes` stand for options that were not given; RunSet turns them into
// optionals, so what was left out is not taken for a value.
struct RoundOptions {
  std::string dir = ".";
  std::string card;
  int32_t round = 0;
  std::string marks;
  std::vector<int32_t> prizes;
  bool from_league = false;
};

// Appends the card's round; a team that the check refuses is shown where the
// card holds it.
int32_t AppendCard(const std::string& dir, const PairingsCard& card) {
  try {
    return AppendRound(dir, card.pairings);
  } catch (const TeamSlotError& e) {
    // Only the team error is reworded to point into the card; other errors pass on to RunAdd as
    // they are.
    throw card.AtTeam(e);
  }
}

int RunAdd(const RoundOptions& options) {
  try {
    // The whole card is read before AppendCard starts, so a card that cannot be read adds no
    // round.
    const int32_t round = AppendCard(options.dir, ReadPairingsCsv(options.card));
    std::printf("%d\n", static_cast<int>(round));
    return kExitOk;
  } catch (const Error& e) {
    return ReportError(e.message());
  }
}

int RunSet(const RoundOptions& options) {
  RoundResults results;
  if (!options.marks.empty()) results.marks = options.marks;
  // Indexing up to 2 relies on the parser, which accepts --prizes with exactly three values.
  if (!options.prizes.empty())
    results.prizes = {options.prizes[0], options.prizes[1], options.prizes[2]};
  if (!results.marks && !results.prizes && !options.from_league) {
    std::fprintf(stderr, "round set: --results か --prizes (または両方) を指定してください。\n");
    return kExitUsage;
  }
  try {
    // The marks need no mention here: the parser refuses --results with --from-league, so
    // `results` can carry prizes at most.
    if (options.from_league) {
      SetRoundResultsFromLeague(options.dir, options.round, results.prizes);
    } else {
      SetRoundResults(options.dir, options.round, results);
    }
    return kExitOk;
  } catch (const Error& e) {
    return ReportError(e.message());
  }
}

const CLI::Validator kMarks(
    [](std::string& text) -> std::string {
      // Both tests are needed: "1102-10201-12" passes with 13 characters, the same text one
      // shorter fails on its length, and one with an x in it fails on the character.
      const bool valid =
          text.size() == f::kMatches && text.find_first_not_of("102-") == std::string::npos;
      return valid ? "" : "MARKS must be 13 characters from 1, 0, 2 and -";
    },
    "MARKS");

}  // namespace

Command AddRoundCommand(CLI::App* app) {
  auto options = std::make_shared<RoundOptions>();
  CLI::App* round = app->add_subcommand("round", "Add a round to Toto.dat or set its results");
  round->require_subcommand(1);

  CLI::App* add = round->add_subcommand(
      "add", "Append the next round with the 13 pairings of CARD.csv, results - and prizes 0");
  AddDirOption(add, &options->dir);
  add->add_option("--card", options->card, "CSV: a header row home,away and 13 rows of teams")
      ->required()
      ->check(CLI::ExistingFile);

  CLI::App* set = round->add_subcommand(
      "set", "Rewrite a round's results and prizes in place; every other byte stays");
  AddDirOption(set, &options->dir);
  set->add_option("--round", options->round, "The round's number")
      ->required()
      ->check(CLI::Range(f::kFirstRound, f::kLastRound));
  CLI::Option* results =
      set->add_option("--results", options->marks, "13 characters from 1, 0, 2 and - (undecided)")
          ->check(kMarks);
  // The comma splits one argument into values, and the range is checked for each: 900,80,7 gives
  // three prizes, 900,80 is refused.
  set->add_option("--prizes", options->prizes, "FIRST,SECOND,THIRD: yen for 13, 12, 11 right")
      ->delimiter(',')
      ->expected(3)
      ->check(CLI::Range(0, f::kPrizeMax));
  set->add_flag("--from-league", options->from_league,
                "The results from League.csv: the matches of the round's pairings dated from "
                "its date in Pools.csv to 6 days after it")
      ->excludes(results);

  // One subcommand is required, so `add` not being parsed means `set` was. The callback's shared
  // pointer keeps the options in place for the parser.
  return {round, [options, add] { return add->parsed() ? RunAdd(*options) : RunSet(*options); }};
}

}  // namespace kanaboshi::cli
