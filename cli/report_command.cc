/*
 * Plays the backtest into a Ledger and prints it as a table, as JSON or as CSV. PrintReport builds
 * the request from the parsed options, LedgerFromFiles locks the folder and runs, and LedgerOutput
 * picks the form. A run that cannot start also yields a Ledger, with no rows and a message, so the
 * printers need no case of their own for it. The ledger goes to standard output even when the run
 * stopped early; the message follows on standard error.
 */
#include "cli/report_command.h"

#include <CLI/CLI.hpp>
#include <cinttypes>
#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/report_output.h"
#include "cli/run_command.h"
#include "data/io/error.h"
#include "data/text/shift_jis.h"
#include "predict/ledger.h"

namespace kanaboshi::cli {
namespace {

using nlohmann::ordered_json;

// The balance is taken from the row as the ledger keeps it, not summed here; the other values
// belong to the round's own score.
ordered_json RowJson(const LedgerRow& row) {
  const RoundScore& s = row.score;
  return {{"round", s.round},
          {"picks", PicksText(s.picks)},
          {"combinations", s.combinations},
          {"stake", s.stake},
          {"hits", s.hits},
          {"class", s.prize_class},
          {"payout", s.payout},
          {"balance", row.balance}};
}

}  // namespace

ordered_json LedgerSummaryJson(const LedgerSummary& s) {
  // Without a best round the key stays and its value is null.
  const ordered_json best =
      s.best_round ? ordered_json{{"round", s.best_round->round}, {"payout", s.best_round->payout}}
                   : ordered_json(nullptr);
  return {{"rounds", s.rounds},
          {"stake", s.totals.stake},
          {"payout", s.totals.payout},
          {"matches", s.totals.matches},
          {"hits", s.totals.hits},
          {"max_drawdown", s.max_drawdown},
          {"longest_dry_spell", s.longest_dry_spell},
          {"rounds_won",
           {{"first", s.rounds_won.first},
            {"second", s.rounds_won.second},
            {"third", s.rounds_won.third}}},
          {"best_round", best}};
}

namespace {

// Levels count from 0 inside and from 1 in print: index 2 gives "level 3: ". kError leaves the
// switch for the last return, and without a default label a compiler can warn about a RunEnd that
// has no case.
std::string HowTheRunEnded(const Ledger& ledger) {
  const std::string level = "level " + std::to_string(ledger.level_index + 1) + ": ";
  switch (ledger.outcome.end) {
    case RunEnd::kRoundFound:
      return level + "round " + std::to_string(ledger.outcome.round_counter) + " shown\n";
    case RunEnd::kFileEnd:
      return level + "the round card file ended\n";
    case RunEnd::kError:
      break;
  }
  return level + "stopped by an error; the rounds scored before it\n";
}

// The widths match the heading line in LedgerText, so the two must change together. The fields add
// up to 85 characters with the line end; a value wider than its field pushes the line out instead
// of being cut. The PRId macros supply the right printf letters for the fixed-width types on each
// platform.
std::string RowText(const LedgerRow& row) {
  const RoundScore& s = row.score;
  char line[160];
  std::snprintf(line, sizeof line,
                "%5" PRId32 "  %-13s %12" PRId64 " %12" PRId64 " %4" PRId32 " %5" PRId32
                " %12" PRId64 " %13" PRId64 "\n",
                s.round, PicksText(s.picks).c_str(), s.combinations, s.stake, s.hits, s.prize_class,
                s.payout, row.balance);
  return line;
}

// The label is padded to 18 characters, one more than "longest dry spell". `unit` brings its own
// leading space, so a plain count ends right after its digits.
std::string SummaryLine(const char* label, int64_t value, const char* unit = "") {
  char line[96];
  std::snprintf(line, sizeof line, "%-18s %13" PRId64 "%s\n", label, value, unit);
  return line;
}

std::string SummaryText(const LedgerSummary& s) {
  std::string text = SummaryLine("rounds scored", s.rounds);
  text += SummaryLine("stake", s.totals.stake, " yen");
  text += SummaryLine("payout", s.totals.payout, " yen");
  text += SummaryLine("matches", s.totals.matches);
  text += SummaryLine("hits", s.totals.hits);
  text += SummaryLine("max drawdown", s.max_drawdown, " yen");
  text += SummaryLine("longest dry spell", s.longest_dry_spell, " rounds");
  char line[160];
  std::snprintf(line, sizeof line,
                "%-18s first %" PRId64 ", second %" PRId64 ", third %" PRId64 "\n", "rounds won",
                s.rounds_won.first, s.rounds_won.second, s.rounds_won.third);
  // Appended now because `line` is used again for the best round, which the return statement adds.
  text += line;
  if (s.best_round) {
    std::snprintf(line, sizeof line, "%-18s round %" PRId32 ", %" PRId64 " yen\n", "best round",
                  s.best_round->round, s.best_round->payout);
  } else {
    std::snprintf(line, sizeof line, "%-18s none\n", "best round");
  }
  return text + line;
}

// The ledger of the run that `run` would make for `request`; when the run
// cannot start, no rows and an error outcome with the message.
Ledger LedgerFromFiles(const RunRequest& request) {
  // Owned here so that the folder stays locked until RunLedger has finished with the files; a lock
  // released after PrepareRun would leave the run itself uncovered.
  std::unique_ptr<DataFolderLock> lock;
  const StartUpResult start = PrepareRun(request, &lock);
  if (start.error_message) {
    Ledger ledger;
    // The printed forms show the level even when there are no rows, so it is filled in here too.
    ledger.level_index = request.level_index;
    ledger.outcome.error_message = *start.error_message;
    return ledger;
  }
  // The round comes from `start`, since the request carries no text when --round was not given.
  return RunLedger(start.ratings, request.dir / round_card_format::kFileName, start.round_text,
                   request.level_index);
}

// {"outcome": ..., "level": N, "rounds": [...], "summary": {...}}.
std::string LedgerJson(const Ledger& ledger) {
  // After an error this array holds the rounds scored before it, and the summary below is made
  // from the same rows, so the two agree.
  ordered_json rows = ordered_json::array();
  for (const LedgerRow& row : ledger.rows) rows.push_back(RowJson(row));
  const ordered_json json = {{"outcome", EndName(ledger.outcome.end)},
                             {"level", ledger.level_index + 1},
                             {"rounds", std::move(rows)},
                             {"summary", LedgerSummaryJson(SummarizeLedger(ledger.rows))}};
  return json.dump() + "\n";
}

// A table of the rows with the summary under it.
std::string LedgerText(const Ledger& ledger) {
  std::string text = HowTheRunEnded(ledger);
  text += "round  picks         combinations        stake hits class       payout       balance\n";
  for (const LedgerRow& row : ledger.rows) text += RowText(row);
  return text + "\n" + SummaryText(SummarizeLedger(ledger.rows));
}

struct ReportOptions {
  RunOptions run;
  bool json = false;
  bool csv = false;
};

// The ledger as --json or --csv ask for it, else as a table.
std::string LedgerOutput(const Ledger& ledger, const ReportOptions& options) {
  // The parser refuses --json together with --csv, so at most one of the two is set and the order
  // of these tests does not matter.
  if (options.json) return LedgerJson(ledger);
  if (options.csv) return LedgerCsv(ledger.rows);
  return LedgerText(ledger);
}

int PrintReport(const CLI::App& command, const ReportOptions& options) {
  const Ledger ledger = LedgerFromFiles(RequestOf(command, options.run));
  std::cout << LedgerOutput(ledger, options);
  // Tested after the print, so the rounds scored before an error are still shown. The message goes
  // to standard error, which keeps it out of JSON or CSV that is piped on.
  if (ledger.complete()) return kExitOk;
  std::cerr << SjisToUtf8(ErrorBoxText(ledger.outcome.error_message)) << "\n";
  return kExitError;
}

}  // namespace

// The callback holds `options` by shared pointer because the parser writes into it later. It also
// needs `command`, which `app` owns, as RequestOf asks it whether --round was given.
Command AddReportCommand(CLI::App* app) {
  auto options = std::make_shared<ReportOptions>();
  CLI::App* command = app->add_subcommand("report", "The run round by round, with its summary");
  AddRunOptions(command, &options->run);
  AddLevelOption(command, &options->run);
  CLI::Option* json = command->add_flag("--json", options->json, "Print one JSON object");
  command->add_flag("--csv", options->csv, "Print the rounds as CSV")->excludes(json);
  return {command, [command, options] { return PrintReport(*command, *options); }};
}

}  // namespace kanaboshi::cli
