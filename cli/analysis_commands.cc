/*
 * Registers five subcommands on the CLI app and gives back a callback for each, to run once
 * parsing is done. The parser writes into an AnalysisOptions that the callback shares, and
 * validators attached to the options refuse bad text before a callback can see it. Each callback
 * goes through RunOnWalk, which reads the folder into a WalkForward, lets the callback pick a
 * round or a range from it and prints the string it returns. Refusals that depend on what is on
 * file are thrown as UsageError from inside the callback, and RunOnWalk turns them into the usage
 * exit code.
 */
#include "cli/analysis_commands.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "cli/analysis_output.h"
#include "data/csv/pools_edit.h"
#include "data/format/round_card_format.h"
#include "data/io/error.h"
#include "data/text/shift_jis.h"
#include "screens/analysis_request.h"

namespace kanaboshi::cli {
namespace {

namespace f = round_card_format;

// One struct serves all five commands. A command binds only the fields it has options for and the
// others keep the defaults written here, so `forecast` runs with budget 0 and csv false without
// reading either.
struct AnalysisOptions {
  std::string dir = ".";
  std::string ratings = "file";
  int32_t window = 0;
  // Empty means the option was not given. The default round or bound depends on the walk, so it
  // can't be filled in while parsing.
  std::optional<int32_t> round;
  std::optional<int32_t> from;
  std::optional<int32_t> to;
  int64_t budget = 0;
  std::string objective = "chance";
  std::vector<std::string> strategies;
  bool json = false;
  bool csv = false;

  // RatingsNamed is dereferenced without a test. That holds because the default "file" is a known
  // name and --ratings accepts only members of RatingsNames(), so those two functions have to
  // agree on the names.
  AnalysisSetting setting() const { return {*RatingsNamed(ratings), window}; }
};

// A refusal of the options given, found once the files are read: exit 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads and forecasts the folder, then prints what `print` makes of it.
// Errors of the files exit 1 with the run's message, refusals of the options
// exit 2.
int RunOnWalk(const AnalysisOptions& options,
              const std::function<std::string(const WalkForward&)>& print) {
  // Checked before the folder is read, since it needs only the options. Equal bounds pass and
  // score a single round. Commands without --from and --to leave both empty and skip the test.
  if (options.from && options.to && *options.from > *options.to) {
    std::cerr << "--from " << *options.from << " が --to " << *options.to << " より後です。\n";
    return kExitUsage;
  }
  // `print` is called inside the try block on purpose: the callbacks look up rounds in the walk
  // and may throw UsageError while they build their output.
  try {
    const AnalysisSetting setting = options.setting();
    const WalkForward walk = WalkForwardOnFile(options.dir, {setting.ratings, setting.window});
    // The whole string is built before anything reaches standard output, so a callback that throws
    // leaves no half-printed result or broken JSON there.
    std::cout << print(walk);
    return kExitOk;
  } catch (const UsageError& e) {
    std::cerr << e.what() << "\n";
    return kExitUsage;
  } catch (const Error& e) {
    return ReportError(e.message());
  }
}

// The index of the round ForecastRoundIndex chooses for `round`; a round
// not on file is a refusal of `option`.
size_t IndexOfRound(const WalkForward& walk, std::optional<int32_t> round, const char* option) {
  try {
    return ForecastRoundIndex(walk, round);
  } catch (const RoundNotOnFile& e) {
    // UsageError is local to these commands, so the core's exception has to be turned into one to
    // reach the usage branch of RunOnWalk. The option's name is put in front to show which of
    // --round, --from or --to was refused, and the core's Shift_JIS text becomes UTF-8.
    throw UsageError(std::string(option) + " の" + SjisToUtf8(e.message()));
  }
}

// --from, else the first round with enough training matches for a model;
// --to, else the last round on file.
RoundRange RangeToScore(const WalkForward& walk, const AnalysisOptions& options) {
  // The index is thrown away; the call is made for its exception when the round is not on file.
  if (options.from) IndexOfRound(walk, *options.from, "--from");
  if (options.to) IndexOfRound(walk, *options.to, "--to");
  // The two bounds fall back separately: --from 40 alone scores from 40 to the default last round.
  // The result can have `from` after `to`, which RangeLine has a message for.
  const RoundRange scored = DefaultScoredRange(walk);
  return {options.from.value_or(scored.from), options.to.value_or(scored.to)};
}

// A number the option parser reads as `T` and `rule` refuses gets the core's
// `refusal`; one that is no number is left for the parser to refuse as such.
template <typename T>
std::string CheckNumber(const std::string& text, bool (*rule)(int64_t), std::string (*refusal)()) {
  // `T` is the type of the field the option fills, and the conversion is the parser's own, so both
  // agree on what a number is. Text too large for `T` fails to convert here, passes with an empty
  // string, which means accepted to a CLI11 validator, and is then refused by the parser itself.
  T value{};
  if (!CLI::detail::lexical_cast(text, value) || rule(value)) return "";
  return SjisToUtf8(refusal());
}

// int32_t matches AnalysisOptions::window; keep the two the same, or a value could pass here and
// fail later in the parser.
std::string CheckWindow(const std::string& text) {
  return CheckNumber<int32_t>(text, IsTrainingWindow, TrainingWindowRefusal);
}

// int64_t matches AnalysisOptions::budget, for the same reason as in CheckWindow.
std::string CheckBudget(const std::string& text) {
  return CheckNumber<int64_t>(text, IsTicketBudget, BudgetRefusal);
}

// The rules as the help shows a range: "INT in [0 - 999]".
std::string WindowRange() {
  // Zero stands apart from the range because it means every earlier round and not a count of
  // rounds. The text only informs the help; CheckWindow decides.
  return "INT in {0} or [" + std::to_string(kTrainingWindowMin) + " - " +
         std::to_string(kTrainingWindowMax) + "]";
}

// Shows the limits and the step a budget must keep to. Built from the constants so that the help
// follows a change of them, while the refusal itself comes from CheckBudget.
std::string BudgetRange() {
  return "INT in [" + std::to_string(kTicketMinBudget) + " - " + std::to_string(kTicketMaxBudget) +
         "] by " + std::to_string(kTicketBudgetStep);
}

// The options shared by all five commands. CLI11 keeps references to the fields bound here and
// writes to them during parsing, so `options` has to outlive the parse.
void AddForecastOptions(CLI::App* command, AnalysisOptions* options) {
  AddDirOption(command, &options->dir);
  command
      ->add_option("--ratings", options->ratings,
                   "Ratings in force for each round: file (the ratings file as it is), refit "
                   "(refit in memory from the rounds before it; nothing is written), elo (Elo "
                   "ratings from League.csv) or goals (a goals model fitted to League.csv); elo "
                   "and goals learn from the league matches dated before the round's date in "
                   "Pools.csv")
      ->check(CLI::IsMember(RatingsNames()));
  // For the league models the window is turned into days: a window of 10 covers the matches of 70
  // days before the round's date. WindowText prints the same conversion.
  command
      ->add_option("--window", options->window,
                   "Rounds before each round that train its forecast (default 0: all from 32); "
                   "for elo and goals, the league matches of the 7 x W days before its date")
      ->check(CLI::Validator(CheckWindow, WindowRange()));
}

// A round is checked in two stages. The parser refuses numbers outside the range of the card
// format, and IndexOfRound later refuses one in that range that is not on file.
void AddRoundOption(CLI::App* command, AnalysisOptions* options) {
  command->add_option("--round", options->round, "Round to forecast (default: the last on file)")
      ->check(CLI::Range(f::kFirstRound, f::kLastRound));
}

// The parser checks each bound by itself. Their order is checked in RunOnWalk and their presence
// on file in RangeToScore.
void AddRangeOptions(CLI::App* command, AnalysisOptions* options) {
  command
      ->add_option("--from", options->from,
                   "First round scored (default: the first with 100 training matches, of the "
                   "cards or, for elo and goals, of the league)")
      ->check(CLI::Range(f::kFirstRound, f::kLastRound));
  command->add_option("--to", options->to, "Last round scored (default: the last on file)")
      ->check(CLI::Range(f::kFirstRound, f::kLastRound));
}

void AddFormatOptions(CLI::App* command, AnalysisOptions* options, bool with_csv) {
  CLI::Option* json = command->add_flag("--json", options->json, "Print one JSON object");
  if (with_csv) {
    // The parser refuses --json together with --csv, so the order in which the callbacks test the
    // two flags decides nothing. Commands that pass false for `with_csv` have no --csv at all.
    command->add_flag("--csv", options->csv, "Print the rounds as CSV")->excludes(json);
  }
}

// The returned callback holds the only lasting share of the options once this function ends, while
// the parser keeps plain references into them. The Command must therefore be kept until parsing is
// over. The other commands are built the same way.
Command AddForecastCommand(CLI::App* app) {
  auto options = std::make_shared<AnalysisOptions>();
  CLI::App* command = app->add_subcommand(
      "forecast", "The chances of a home win, a draw and an away win in each match of a round");
  AddForecastOptions(command, options.get());
  AddRoundOption(command, options.get());
  AddFormatOptions(command, options.get(), false);
  return {command, [options] {
            // Capturing by reference is enough here because RunOnWalk calls the function before it
            // returns.
            return RunOnWalk(*options, [&](const WalkForward& walk) {
              const size_t r = IndexOfRound(walk, options->round, "--round");
              // `forecasts` and `rounds` run in parallel: one index gives the forecast and the
              // card of the same round.
              const ForecastView view{walk.forecasts[r], walk.rounds[r]};
              return options->json ? ForecastJson(options->setting(), view)
                                   : ForecastText(options->setting(), view);
            });
          }};
}

// The chances of round `r` against the pools of its Pools.csv row.
RoundValueInput PoolsInputOf(const std::string& dir, const WalkForward& walk, size_t r) {
  // Pools.csv is read here, on each call, and not in RunOnWalk, so `forecast` and the default
  // `ticket` don't need the file.
  return ValueInputOf(walk.forecasts[r], walk.rounds[r], LoadPoolsRounds(dir));
}

// `ticket --objective net|gross`: the ticket of the highest expected net or
// return within the budget, with its chances as today's ticket has them.
std::string ValueTicketOutput(const AnalysisOptions& options, const WalkForward& walk, size_t r) {
  const ForecastView view{walk.forecasts[r], walk.rounds[r]};
  const PoolsRoundInput input = PoolsInputOf(options.dir, walk, r).input;
  // Whatever is not "net" counts as gross. This relies on the parser allowing three names only and
  // on the caller having dealt with "chance" before.
  const Objective objective = options.objective == "net" ? Objective::kNet : Objective::kGross;
  const ValueTicket value = BestValueTicket(input, options.budget, objective).value();
  const Ticket ticket = TicketOfMarks(input.p, value.marks);
  // The view borrows the characters of options.objective, so the options must stay alive and
  // unchanged until the text or JSON is made.
  const TicketView ticket_view{options.budget, ticket,
                               ValueTicketView{options.objective.c_str(), value}};
  return options.json ? TicketJson(options.setting(), view, ticket_view)
                      : TicketText(options.setting(), view, ticket_view);
}

// Two searches share this command. "chance" looks at the forecast alone, while "net" and "gross"
// go through ValueTicketOutput, which also needs the pools.
Command AddTicketCommand(CLI::App* app) {
  auto options = std::make_shared<AnalysisOptions>();
  CLI::App* command = app->add_subcommand(
      "ticket",
      "The ticket within a budget with the highest chance that all 13 matches are covered");
  AddForecastOptions(command, options.get());
  AddRoundOption(command, options.get());
  // Being required keeps the struct's default budget of 0 from reaching the search.
  command->add_option("--budget", options->budget, "Most the ticket may cost, in yen (100 or more)")
      ->required()
      ->check(CLI::Validator(CheckBudget, BudgetRange()));
  command
      ->add_option("--objective", options->objective,
                   "chance: the highest chance that all 13 are covered; net: the highest "
                   "expected return less cost in the pools of Pools.csv; gross: the highest "
                   "expected return")
      ->check(CLI::IsMember({"chance", "net", "gross"}));
  AddFormatOptions(command, options.get(), false);
  return {command, [options] {
            return RunOnWalk(*options, [&](const WalkForward& walk) {
              const size_t r = IndexOfRound(walk, options->round, "--round");
              const ForecastView view{walk.forecasts[r], walk.rounds[r]};
              if (options->objective != "chance") return ValueTicketOutput(*options, walk, r);
              const Ticket ticket = BestTicketFor(view.forecast, options->budget).value();
              // With no value view, TicketJson and TicketText leave out the figures of expected
              // return.
              const TicketView ticket_view{options->budget, ticket, std::nullopt};
              return options->json ? TicketJson(options->setting(), view, ticket_view)
                                   : TicketText(options->setting(), view, ticket_view);
            });
          }};
}

// Scores the forecasts over the range from RangeToScore. The CSV form receives no setting, so only
// the JSON and the text say which ratings and window were used.
Command AddEvaluateCommand(CLI::App* app) {
  auto options = std::make_shared<AnalysisOptions>();
  CLI::App* command =
      app->add_subcommand("evaluate",
                          "Score every forecast against what happened, round by round, and against "
                          "the base rates");
  AddForecastOptions(command, options.get());
  AddRangeOptions(command, options.get());
  AddFormatOptions(command, options.get(), true);
  return {command, [options] {
            return RunOnWalk(*options, [&](const WalkForward& walk) {
              const RoundRange range = RangeToScore(walk, *options);
              const Evaluation evaluation =
                  EvaluateForecasts(walk.forecasts, walk.rounds, range.from, range.to);
              if (options->json) return EvaluationJson(options->setting(), evaluation);
              if (options->csv) return EvaluationCsv(evaluation);
              return EvaluationText(options->setting(), evaluation);
            });
          }};
}

// Pools.csv's rounds, which estimate the prizes that nobody won; nothing
// without the file.
std::optional<std::vector<PoolsRound>> PoolsIfAny(const std::string& dir) {
  // Testing for the file first keeps two cases apart: a missing file is allowed and gives nothing,
  // while a file that exists goes through LoadPoolsRounds and its errors are not taken for
  // absence.
  if (!std::filesystem::exists(std::filesystem::path(dir) / pools_csv::kFileName)) {
    return std::nullopt;
  }
  return LoadPoolsRounds(dir);
}

// Unlike `backtest`, this command calls LoadPoolsRounds without looking for the file first,
// because its output is made of the pool figures.
Command AddValueCommand(CLI::App* app) {
  auto options = std::make_shared<AnalysisOptions>();
  CLI::App* command = app->add_subcommand(
      "value",
      "What a round's lines would pay in the pools: the forecast against the public's vote shares "
      "of Pools.csv, the best line and the public's, and whether a line is worth its 100 yen");
  AddForecastOptions(command, options.get());
  AddRoundOption(command, options.get());
  AddFormatOptions(command, options.get(), false);
  return {command, [options] {
            return RunOnWalk(*options, [&](const WalkForward& walk) {
              const size_t r = IndexOfRound(walk, options->round, "--round");
              const ForecastView view{walk.forecasts[r], walk.rounds[r]};
              const RoundValueInput round = PoolsInputOf(options->dir, walk, r);
              const PoolsValue value = ValueOfRound(round.input);
              // The view carries both the row as it is on file and the input worked out from it;
              // ValueText marks where the sales come from another round.
              const ValueView value_view{round.pools, round.input, value};
              return options->json ? ValueJson(options->setting(), view, value_view)
                                   : ValueText(options->setting(), view, value_view);
            });
          }};
}

// Parses only to see whether the text can be read and drops the result. The backtest callback
// parses the same text again and dereferences it on the strength of this check.
std::string CheckStrategy(const std::string& text) {
  return Strategy::Parse(text)
             ? ""
             : "戦略として読めません: " + text +
                   " (level:1 から level:5、または budget:金額、net:金額、gross:金額。" +
                   SjisToUtf8(BudgetRefusal()) + ")";
}

Command AddBacktestCommand(CLI::App* app) {
  auto options = std::make_shared<AnalysisOptions>();
  CLI::App* command = app->add_subcommand(
      "backtest", "Replay strategies over the rounds on file with their stakes and payouts");
  AddForecastOptions(command, options.get());
  // The field is a vector, so repeated --strategy options add up in the order given, and the
  // validator is applied to each text.
  command
      ->add_option("--strategy", options->strategies,
                   "level:N (the rule of level N), budget:YEN (the ticket within YEN most "
                   "likely to get 13 right), net:YEN or gross:YEN (the ticket within YEN of the "
                   "highest expected net or return, by Pools.csv); give it once per strategy")
      ->required()
      ->check(CLI::Validator(CheckStrategy, "level:N|budget:YEN|net:YEN|gross:YEN"));
  AddRangeOptions(command, options.get());
  AddFormatOptions(command, options.get(), true);
  return {command, [options] {
            return RunOnWalk(*options, [&](const WalkForward& walk) {
              std::vector<Strategy> strategies;
              for (const std::string& text : options->strategies) {
                strategies.push_back(*Strategy::Parse(text));
              }
              const std::optional<std::vector<PoolsRound>> pools = PoolsIfAny(options->dir);
              // RangeToScore is worked out before the call, so a bound that is not on file is
              // refused before the replay starts. A null pointer says there is no Pools.csv;
              // otherwise it points into `pools`, which outlives the call.
              const std::vector<StrategyBacktest> backtests = BacktestStrategies(
                  strategies, walk, RangeToScore(walk, *options), pools ? &*pools : nullptr);
              if (options->json) return BacktestJson(options->setting(), backtests);
              if (options->csv) return StrategyCsv(backtests);
              return BacktestText(options->setting(), backtests);
            });
          }};
}

}  // namespace

// A braced list is evaluated from left to right, so this is also the order in which the
// subcommands are registered and listed in the help.
std::vector<Command> AddAnalysisCommands(CLI::App* app) {
  return {AddForecastCommand(app), AddTicketCommand(app), AddValueCommand(app),
          AddEvaluateCommand(app), AddBacktestCommand(app)};
}

}  // namespace kanaboshi::cli
