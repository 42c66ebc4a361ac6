/*
 * Has the ratings recomputed and written for a range of rounds, then prints the old and new
 * numbers side by side. RunRefit passes the parsed options to RefitAndWriteRatings and its result
 * to RefitText. The table is printed after that call returns, so when it throws, standard output
 * stays empty and ReportError gives the exit code.
 */
#include "cli/refit_command.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <memory>

#include "data/format/rating_format.h"
#include "data/format/round_card_format.h"
#include "data/io/error.h"
#include "data/text/shift_jis.h"

namespace kanaboshi::cli {
namespace {

namespace f = round_card_format;

// An end of the range that was not given stays empty and is passed on that way, which leaves the
// default to RefitAndWriteRatings. The rounds used come back in the Refit, and the table's first
// line shows them.
struct RefitOptions {
  std::string dir = ".";
  std::optional<int32_t> from;
  std::optional<int32_t> to;
};

// A slot without new points shows its old text again, so the new columns are filled on each line.
std::string NewText(const std::optional<int32_t>& points, const std::string& old_text) {
  return points ? rating_format::PointsText(*points) : old_text;
}

int RunRefit(const RefitOptions& options) {
  try {
    const Refit refit = RefitAndWriteRatings(options.dir, options.from, options.to);
    std::cout << RefitText(refit);
    return kExitOk;
  } catch (const Error& e) {
    return ReportError(e.message());
  }
}

}  // namespace

std::string RefitText(const Refit& refit) {
  std::string text = "rounds " + std::to_string(refit.from) + "-" + std::to_string(refit.to) +
                     "\nteam    old    new    home away\n";
  for (const RefitSlot& slot : refit.teams) {
    // Two 11-character numbers, the widest 32-bit values, take 27 bytes with the spaces, line end
    // and zero byte, so 32 are enough.
    char counts[32];
    std::snprintf(counts, sizeof counts, "  %4d %4d\n", static_cast<int>(slot.home_matches),
                  static_cast<int>(slot.away_matches));
    // The slot's texts are Shift_JIS. The old numbers are converted before they go to NewText, so
    // its fallback is UTF-8 like the rest of the line.
    text += SjisToUtf8(slot.name) + "  " + SjisToUtf8(slot.old_base) + " " +
            SjisToUtf8(slot.old_home) + "  " + NewText(slot.new_base, SjisToUtf8(slot.old_base)) +
            " " + NewText(slot.new_home, SjisToUtf8(slot.old_home)) + counts;
  }
  return text;
}

Command AddRatingsCommand(CLI::App* app) {
  auto options = std::make_shared<RefitOptions>();
  CLI::App* ratings = app->add_subcommand("ratings", "Work on the ratings in Kanaboshi.dat");
  ratings->require_subcommand(1);
  CLI::App* refit = ratings->add_subcommand(
      "refit",
      "Recompute each team's base rating and home bonus from the decided matches of rounds "
      "FROM to TO: base = 30 x points per match, home bonus = 15 x (home - away points per "
      "match) within 0-15, both rounded half up; a team without a decided match keeps its line");
  AddDirOption(refit, &options->dir);
  refit->add_option("--from", options->from, "First round (default: 32)")
      ->check(CLI::Range(f::kFirstRound, f::kLastRound));
  refit
      ->add_option("--to", options->to,
                   "Last round (default: the last round whose matches all have a result)")
      ->check(CLI::Range(f::kFirstRound, f::kLastRound));
  // The callback shares ownership of `options`, into which the parser writes after this function
  // has returned.
  return {ratings, [options] { return RunRefit(*options); }};
}

}  // namespace kanaboshi::cli
