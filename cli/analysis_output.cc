/*
 * Turns forecasts, tickets, pool values, evaluations and backtests into JSON, plain text or CSV
 * strings; printing them is left to the caller. JSON is built as ordered objects, so keys come out
 * in the order they are added, and the text is put together from short pieces made by Format. The
 * forecast and ticket outputs share ForecastObject for JSON, and ModelText and ForecastTable for
 * text, so a change there shows in both. Team names and core messages arrive in Shift_JIS and are
 * converted on the way out. No state is kept between calls.
 */
#include "cli/analysis_output.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/report_command.h"
#include "data/csv/csv_writer.h"
#include "data/text/messages.h"
#include "data/text/shift_jis.h"
#include "forecast/league_models.h"
#include "predict/level_comparison.h"

namespace kanaboshi::cli {
namespace {

namespace f = round_card_format;
using nlohmann::ordered_json;

// The keys are the result digits, 1 for home, 0 for draw and 2 for away, in the order of the
// array's indices. nlohmann's JSON makes an object of a braced list whose items are all pairs that
// begin with a string; an item of another shape would turn it into an array.
ordered_json ProbabilitiesJson(const OutcomeProbabilities& p) {
  return {{"1", p[kHomeWinIndex]}, {"0", p[kDrawIndex]}, {"2", p[kAwayWinIndex]}};
}

// A difference of the file's or refit ratings is a whole number and printed
// as one; those of the league models are not.
ordered_json DifferenceJson(const AnalysisSetting& setting, const std::optional<double>& d) {
  // Null says that the match has no difference at all, which is not the same as a difference of 0.
  if (!d) return nullptr;
  if (IsLeagueModel(setting.ratings)) return *d;
  // Without the cast the library would write 12.0 where 12 is meant.
  return static_cast<int64_t>(*d);
}

// Gives the coefficients of whichever model the round has: the fitted one first, then the goals
// model, else null. The two have different keys, so a reader of the JSON can tell them apart.
// ModelText tests them in the same order.
ordered_json ModelJson(const RoundForecast& forecast) {
  if (const auto& model = forecast.fit.model) {
    return {{"beta", model->beta}, {"a", model->a}, {"b", model->b}};
  }
  if (const auto& goals = forecast.goals) {
    return {{"mu", goals->mu}, {"home", goals->home}, {"rho", goals->rho}};
  }
  return nullptr;
}

// The complete object of `forecast --json` and the beginning of `ticket --json`: TicketJson
// appends its own keys to it, so they follow the forecast's.
ordered_json ForecastObject(const AnalysisSetting& setting, const ForecastView& view) {
  const RoundForecast& forecast = view.forecast;
  ordered_json matches = ordered_json::array();
  for (size_t k = 0; k < f::kMatches; ++k) {
    const MatchForecast& match = forecast.matches[k];
    // Index 0 is match 1 in the output. The names have to be UTF-8 by this point, because dump()
    // throws on a string that is not.
    matches.push_back({{"match", k + 1},
                       {"home", SjisToUtf8(view.card.home[k])},
                       {"away", SjisToUtf8(view.card.away[k])},
                       {"difference", DifferenceJson(setting, match.difference)},
                       {"p", ProbabilitiesJson(match.p)},
                       {"source", match.from_model ? "model" : "base_rates"}});
  }
  return {{"round", forecast.round},      {"ratings", RatingsName(setting.ratings)},
          {"window", setting.window},     {"training_matches", forecast.training_matches},
          {"model", ModelJson(forecast)}, {"base_rates", ProbabilitiesJson(forecast.base_rates)},
          {"matches", std::move(matches)}};
}

// Plain keys are the model's scores and those ending in _base the base rates' over the same
// matches. `skill` stays a fraction here, while EvaluationText prints it times 100: 0.05 becomes
// 5.0 %.
ordered_json ScoresJson(const EvaluationSummary& s) {
  return {{"matches", s.matches},
          {"rps", s.model.rps},
          {"brier", s.model.brier},
          {"log_loss", s.model.log_loss},
          {"rps_base", s.base.rps},
          {"brier_base", s.base.brier},
          {"log_loss_base", s.base.log_loss},
          {"skill", s.skill}};
}

// As the labels of BacktestText have it, `payout` is what the best line won and `payout_all` what
// every line won; the balances are paired with them in the same way.
ordered_json StrategyRowJson(const StrategyRow& row) {
  ordered_json json = {{"round", row.round},
                       {"marks", row.marks},
                       {"combinations", row.combinations},
                       {"stake", row.stake},
                       {"hits", row.hits},
                       {"class", row.prize_class},
                       {"payout", row.payout},
                       {"payout_all", row.payout_all},
                       {"balance", row.balance},
                       {"balance_all", row.balance_all}};
  // The key is left out when the row has no such figure, so a missing key and false say different
  // things.
  if (row.estimated) json["estimated"] = *row.estimated;
  return json;
}

// Holds 255 characters and cuts off the rest without a sign, so long or unbounded text such as
// team names is joined on outside it. The values go straight to snprintf: their types must match
// the format, and a std::string has to be passed as c_str().
std::string Format(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// Takes a fraction and fills five characters without the percent sign: 0.4567 gives " 45.7", and 1
// gives "100.0", which just fits, so columns stay in line.
std::string Percent(double p) { return Format("%5.1f", 100 * p); }

// What a round trains on: earlier rounds for the ratings, earlier league
// matches by their days for the league models.
std::string WindowText(const AnalysisSetting& setting) {
  const int32_t window = setting.window;
  if (!IsLeagueModel(setting.ratings)) {
    return window == 0 ? "every earlier round" : "the last " + std::to_string(window) + " rounds";
  }
  // 0 days stands for no limit at this point. At 7 days per round of window, a window of 10 gives
  // 70 days.
  int32_t days = window > 0 ? kDaysPerWindowRound * window : 0;
  // The goals model has a limit of its own on how old a match may be, which applies both when no
  // window is set and when the window reaches further back. Its text therefore names a number of
  // days even for window 0, while Elo then says every earlier league match.
  if (setting.ratings == RatingsInForce::kGoals && (days == 0 || days > kGoalsOldestDays)) {
    days = kGoalsOldestDays;
  }
  return days == 0 ? "every earlier league match"
                   : "the league matches of the " + std::to_string(days) + " days before";
}

// Ends the line itself, so callers put their own words before it. With the defaults it reads
// "ratings file, training on every earlier round".
std::string SettingLine(const AnalysisSetting& setting) {
  return std::string("ratings ") + RatingsName(setting.ratings) + ", training on " +
         WindowText(setting) + "\n";
}

// The rounds asked for; the default range is empty when no round on file has
// enough training matches for a model, which a reader should be told.
std::string RangeLine(int32_t from, int32_t to, const AnalysisSetting& setting) {
  // Only `from` after `to` counts as empty; a single round takes the other form, as in "rounds
  // 40-40".
  if (from > to) {
    return "no round on file has 100 training matches with this window (give --from to score "
           "rounds without a model), " +
           SettingLine(setting);
  }
  return "rounds " + std::to_string(from) + "-" + std::to_string(to) + ", " + SettingLine(setting);
}

// The sign goes into the word and not the number: 0.05 reads "5.0 % lower" and -0.02 reads "2.0 %
// higher". Lower is better for the RPS, so a positive skill is a gain over the base rates. Exactly
// 0 has its own wording because neither word would fit.
std::string SkillText(double skill) {
  if (skill == 0) return "(the same RPS as the base rates')";
  return Format("(RPS %.1f %% %s than the base rates')", 100 * std::abs(skill),
                skill > 0 ? "lower" : "higher");
}

// The switch has no default, so a compiler that checks switches over enums can point out a reason
// added later without a text. kNone falls through to the empty string.
std::string NoModelText(NoModelReason reason) {
  switch (reason) {
    case NoModelReason::kNone:
      break;
    case NoModelReason::kTooFewMatches:
      return "fewer than 100 training matches";
    case NoModelReason::kOutcomeMissing:
      return "no home win, no draw or no away win among the training matches";
    case NoModelReason::kSingularHessian:
      return "the matches cannot fix the model (singular Hessian)";
    case NoModelReason::kNoConvergence:
      return "the fit did not converge in 100 iterations";
    case NoModelReason::kNoDate:
      return "日付がありません";
  }
  return "";
}

// Describes what the round was trained on and then one of three endings: the fitted model, the
// goals model, or why there is none. The reason is read only when both models are missing.
std::string ModelText(const RoundForecast& forecast) {
  const OutcomeProbabilities& base = forecast.base_rates;
  // The strings Percent returns are temporaries, but they live until the end of the full
  // expression, so their c_str() pointers hold while Format runs.
  std::string text =
      Format("training matches %" PRId64 "\n", forecast.training_matches) +
      Format("base rates         1 %s %%   0 %s %%   2 %s %%\n", Percent(base[0]).c_str(),
             Percent(base[1]).c_str(), Percent(base[2]).c_str());
  if (const auto& model = forecast.fit.model) {
    return text + Format("model              beta %.6f, a %.6f, b %.6f\n", model->beta, model->a,
                         model->b);
  }
  if (const auto& goals = forecast.goals) {
    return text + Format("model              mu %.6f, home %.6f, rho %.6f\n", goals->mu,
                         goals->home, goals->rho);
  }
  return text + "no model: " + NoModelText(forecast.fit.reason) +
         "; every match has the base rates\n";
}

// Five characters: a whole number for the ratings, Elo points rounded to
// one, expected goals to two decimals.
std::string DifferenceText(const AnalysisSetting& setting, const std::optional<double>& d) {
  // Five characters like the numbers, so that the columns after it don't move.
  if (!d) return "    -";
  switch (setting.ratings) {
    case RatingsInForce::kFile:
    case RatingsInForce::kRefit:
      break;
    case RatingsInForce::kElo:
      // The sign is printed for positive values too: 34.6 Elo points give "  +35", and 0.4
      // expected goals give "+0.40" in the case below.
      return Format("%+5.0f", *d);
    case RatingsInForce::kGoals:
      return Format("%+5.2f", *d);
  }
  // Reached by the file's and the refit ratings, whose differences are whole numbers, so the cast
  // loses nothing.
  return Format("%+5" PRId64, static_cast<int64_t>(*d));
}

// A match's line: number, names, difference, the three chances in percent
// and where they come from; `extra` is appended before the end of the line.
std::string MatchLine(const AnalysisSetting& setting, const ForecastView& view, size_t k,
                      const std::string& extra) {
  const MatchForecast& match = view.forecast.matches[k];
  const std::string difference = DifferenceText(setting, match.difference);
  // Separates two reasons for base rates. A match that has a difference but no model got them
  // because the model is lacking; one without a difference is marked as having no rating.
  const char* source = match.from_model   ? "model"
                       : match.difference ? "base rates"
                                          : "base rates (no rating)";
  // The names are joined on as strings and not passed through Format, so its buffer can't cut
  // them, not even in the middle of a character.
  return Format("%2zu  ", k + 1) + SjisToUtf8(view.card.home[k]) + "  " +
         SjisToUtf8(view.card.away[k]) + "  " + difference + "  " + Percent(match.p[0]) + "  " +
         Percent(match.p[1]) + "  " + Percent(match.p[2]) + extra + "  " + source + "\n";
}

// `marks` is null for a plain forecast. The pointer switches the header and the extra column
// together, and both take seven characters: two spaces and five for the marks, so "10" is padded
// by three. Change the two in step.
std::string ForecastTable(const AnalysisSetting& setting, const ForecastView& view,
                          const TicketMarks* marks) {
  std::string text = marks ? " #  home    away     diff      1      0      2  marks  source\n"
                           : " #  home    away     diff      1      0      2  source\n";
  for (size_t k = 0; k < f::kMatches; ++k) {
    text +=
        MatchLine(setting, view, k, marks ? Format("  %-5s", (*marks)[k].c_str()) : std::string());
  }
  return text;
}

// Four significant digits rather than fixed decimals, so that the small chance of getting all
// matches right doesn't shrink to zero: 0.00001234 prints as "0.001234 %".
std::string ChanceText(double p) { return Format("%.4g %%", 100 * p); }

// 17 significant digits are enough to read back exactly the same double. The price is text such as
// 0.10000000000000001 for 0.1.
std::string CsvNumber(double value) { return Format("%.17g", value); }

// The label and each strategy's figure of one line of the side-by-side table.
std::string SideBySideLine(const char* label, const std::vector<std::string>& cells) {
  // The label takes 26 characters and each cell 16. These are minimum widths: a longer cell is
  // printed whole and pushes the rest of its line to the right.
  std::string line = Format("%-26s", label);
  for (const std::string& cell : cells) line += Format("%16s", cell.c_str());
  return line + "\n";
}

// "-" when nothing was staked, where the core's rate is 0 and says nothing.
std::string RecoveryText(int64_t payout, int64_t stake) {
  return stake > 0 ? Format("%.1f %%", RecoveryPercent({.stake = stake, .payout = payout})) : "-";
}

// Indexed by outcome, not by digit: index 1 is the draw and prints "0", index 2 is the away win
// and prints "2".
const char* const kOutcomeDigits[kOutcomes] = {"1", "0", "2"};

// Writes the outcome indices as result digits in strings: a line that starts with indices 0, 2, 1
// starts with "1", "2", "0".
ordered_json LineMarksJson(const RoundOutcome& line) {
  ordered_json marks = ordered_json::array();
  for (const int outcome : line) marks.push_back(kOutcomeDigits[outcome]);
  return marks;
}

// Chances stay fractions here, where LineText prints percent. The two returns are yen per 100 yen
// staked, with the carry-over and without it.
ordered_json LineJson(const LineSummary& line) {
  return {{"marks", LineMarksJson(line.line)},
          {"p13", line.p13},
          {"p12", line.p12},
          {"p11", line.p11},
          {"return_per_100", line.value},
          {"return_per_100_without_carryover", line.value_without_carryover}};
}

// Both branches are wrapped because a number and nullptr have no common type for the conditional.
// Null keeps an amount that is not on file apart from 0 yen.
ordered_json OptionalYen(const std::optional<int64_t>& yen) {
  return yen ? ordered_json(*yen) : ordered_json(nullptr);
}

std::string YenText(double yen) {
  // Rounds down first, since "%.0f" alone would round to the nearest: 1999.6 yen becomes 1,999 and
  // not 2,000.
  const std::string digits = Format("%.0f", std::floor(yen));
  std::string text;
  for (size_t k = 0; k < digits.size(); ++k) {
    // A comma goes in where the number of digits left is a multiple of three. For 1234567 that is
    // at k = 1 and k = 4, giving 1,234,567. The test for the minus sign keeps -123456 from
    // becoming "-,123,456".
    if (k > 0 && (digits.size() - k) % 3 == 0 && digits[k - 1] != '-') text += ',';
    text += digits[k];
  }
  return text;
}

// The columns of the two lines' table, the header's and the lines' alike.
std::string LineColumns(const std::string& label, const std::string& marks,
                        const std::array<std::string, 5>& figures) {
  // The marks column is 26 wide because 13 marks of one digit and one space fill exactly that. The
  // header in ValueText goes through here too, so a changed width moves the header and the lines
  // together.
  return Format("%-15s %-26s", label.c_str(), marks.c_str()) +
         Format("%12s%12s%12s%13s%20s\n", figures[0].c_str(), figures[1].c_str(),
                figures[2].c_str(), figures[3].c_str(), figures[4].c_str());
}

std::string LineText(const char* label, const LineSummary& line) {
  std::string marks;
  for (const int outcome : line.line) marks += std::string(kOutcomeDigits[outcome]) + " ";
  // The figures follow the order of the header row in ValueText: 13, 12 and 11 right, then the
  // return with and without the carry-over.
  return LineColumns(
      label, marks,
      {ChanceText(line.p13), ChanceText(line.p12), ChanceText(line.p11),
       Format("%.1f yen", line.value), Format("%.1f yen", line.value_without_carryover)});
}

}  // namespace

// The names the parser accepts for --ratings. A new kind of ratings must be added here, in
// RatingsName and in the list of RatingsNamed. A name found only here would pass the parser and
// leave AnalysisOptions::setting() dereferencing an empty optional.
std::vector<std::string> RatingsNames() { return {"file", "refit", "elo", "goals"}; }

// Returns string literals, so callers may keep the pointer. kFile leaves the switch for the shared
// return at the end, which also gives every path a value.
const char* RatingsName(RatingsInForce ratings) {
  switch (ratings) {
    case RatingsInForce::kFile:
      break;
    case RatingsInForce::kRefit:
      return "refit";
    case RatingsInForce::kElo:
      return "elo";
    case RatingsInForce::kGoals:
      return "goals";
  }
  return "file";
}

// Reverses RatingsName by trying each kind, so the spellings stand in one place. The match is
// exact: "Elo" gives nothing.
std::optional<RatingsInForce> RatingsNamed(const std::string& name) {
  for (const RatingsInForce ratings : {RatingsInForce::kFile, RatingsInForce::kRefit,
                                       RatingsInForce::kElo, RatingsInForce::kGoals}) {
    if (name == RatingsName(ratings)) return ratings;
  }
  return std::nullopt;
}

// dump() without an indent writes the object on one line, so the output is one line of JSON with
// its line end.
std::string ForecastJson(const AnalysisSetting& setting, const ForecastView& view) {
  return ForecastObject(setting, view).dump() + "\n";
}

// SettingLine closes the first line itself. The null pointer leaves the marks column out of the
// table.
std::string ForecastText(const AnalysisSetting& setting, const ForecastView& view) {
  return "round " + std::to_string(view.forecast.round) + ", " + SettingLine(setting) +
         ModelText(view.forecast) + "\n" + ForecastTable(setting, view, nullptr);
}

// Extends the forecast's object with the ticket. The keys on value appear only for a ticket chosen
// by net or gross return.
std::string TicketJson(const AnalysisSetting& setting, const ForecastView& view,
                       const TicketView& ticket) {
  ordered_json json = ForecastObject(setting, view);
  const Ticket& t = ticket.ticket;
  json["budget"] = ticket.budget;
  json["marks"] = t.marks;
  json["combinations"] = t.combinations;
  json["cost"] = t.cost;
  json["p13"] = t.p13;
  json["p12plus"] = t.p12plus;
  json["p11plus"] = t.p11plus;
  if (const auto& value = ticket.value) {
    const ValueTicket& v = value->ticket;
    json["objective"] = value->objective;
    json["expected_return"] = v.expected_return;
    json["expected_net"] = v.expected_net;
    json["expected_by_class"] = v.expected_by_class;
    json["return_per_100"] = v.return_per_100;
    json["proved"] = v.proved;
    // An upper limit is of use only where the search stopped early; for a proved ticket the key is
    // left out, as ValueTicketText leaves out the figure.
    if (!v.proved) json["bound"] = v.bound;
  }
  return json.dump() + "\n";
}

namespace {

// The lines of a ticket valued in the pools; the bound only where the search
// stopped before it proved the ticket the best.
std::string ValueTicketText(const ValueTicketView& value) {
  const ValueTicket& v = value.ticket;
  // The labels are padded to 19 characters, the same as those of TicketText, so the figures of
  // both blocks stand in one column.
  std::string text = Format("objective          %s\n", value.objective) +
                     Format("expected return    %.1f yen\n", v.expected_return) +
                     Format("expected net       %.1f yen\n", v.expected_net) +
                     Format("by class           %.1f  %.1f  %.1f yen\n", v.expected_by_class[0],
                            v.expected_by_class[1], v.expected_by_class[2]) +
                     Format("return per 100 yen %.2f yen\n", v.return_per_100);
  if (v.proved) return text + "proved             the best\n";
  return text + Format("proved             no: at most %.1f yen\n", v.bound);
}

}  // namespace

// Handing over the marks adds their column to the forecast table. The lines on expected return
// follow at the end only when the ticket carries a value.
std::string TicketText(const AnalysisSetting& setting, const ForecastView& view,
                       const TicketView& ticket) {
  const Ticket& t = ticket.ticket;
  return "round " + std::to_string(view.forecast.round) + ", " + SettingLine(setting) +
         ModelText(view.forecast) + "\n" + ForecastTable(setting, view, &t.marks) + "\n" +
         Format("budget             %" PRId64 " yen\n", ticket.budget) +
         Format("combinations       %" PRId64 "\n", t.combinations) +
         Format("cost               %" PRId64 " yen\n", t.cost) + "13 correct         " +
         ChanceText(t.p13) + "\n" + "12 or more         " + ChanceText(t.p12plus) + "\n" +
         "11 or more         " + ChanceText(t.p11plus) + "\n" +
         (ticket.value ? ValueTicketText(*ticket.value) : "");
}

// `sales` and `cap` are the round's own entries in Pools.csv, null where it has none, while
// `pools`, `expected_winners` and the two lines are results of the valuation.
std::string ValueJson(const AnalysisSetting& setting, const ForecastView& view,
                      const ValueView& value) {
  const PoolsRound& row = value.pools.row;
  ordered_json matches = ordered_json::array();
  for (size_t k = 0; k < f::kMatches; ++k) {
    const OutcomeProbabilities& p = value.input.p[k];
    const OutcomeProbabilities& s = value.input.s[k];
    // `value` is the forecast chance divided by the public's share: 0.5 against 0.4 gives 1.25, so
    // above 1 the public backs the outcome less than the forecast does. The shares must be above
    // zero for a finite number; nlohmann's JSON writes anything else as null.
    matches.push_back({{"match", k + 1},
                       {"home", SjisToUtf8(view.card.home[k])},
                       {"away", SjisToUtf8(view.card.away[k])},
                       {"p", ProbabilitiesJson(p)},
                       {"shares", ProbabilitiesJson(s)},
                       {"value", ProbabilitiesJson({p[0] / s[0], p[1] / s[1], p[2] / s[2]})}});
  }
  ordered_json pools = ordered_json::array(), winners = ordered_json::array();
  // Both arrays run in the order of the prize classes, with the first prize at index 0.
  for (int c = 0; c < kPrizeClasses; ++c) {
    pools.push_back(value.value.prizes[c].pool);
    winners.push_back(value.value.expected_other_winners[c]);
  }
  ordered_json json = {{"round", view.forecast.round},
                       {"ratings", RatingsName(setting.ratings)},
                       {"window", setting.window},
                       {"sales", OptionalYen(row.sales)},
                       {"carryover", row.carryover.value_or(0)},
                       {"cap", OptionalYen(row.cap)},
                       {"lines", value.value.other_lines},
                       {"pools", std::move(pools)},
                       {"expected_winners", std::move(winners)},
                       {"matches", std::move(matches)},
                       {"best_line", LineJson(value.value.best)},
                       {"public_line", LineJson(value.value.favourite)},
                       {"play", value.value.play}};
  // Present only when the sales were taken from another round, whose number it gives.
  if (value.pools.sales_from) json["sales_from"] = *value.pools.sales_from;
  return json.dump() + "\n";
}

std::string ValueText(const AnalysisSetting& setting, const ForecastView& view,
                      const ValueView& value) {
  const PoolsRound& row = value.pools.row;
  const PoolsValue& v = value.value;
  std::string text = "round " + std::to_string(view.forecast.round) + ", " + SettingLine(setting);
  // Prints the sales the valuation worked with, not the row's own entry, which may be empty. When
  // they are borrowed, the round they come from is named right after them.
  text += "sales " + YenText(value.input.sales) + " yen";
  if (value.pools.sales_from) {
    text += " (not known yet: those of round " + std::to_string(*value.pools.sales_from) + ")";
  }
  // The cap is read from the row itself, because only the optional there can tell "none" from an
  // amount.
  text += ", carry-over " + YenText(value.input.carryover) + " yen, cap " +
          (row.cap ? YenText(static_cast<double>(*row.cap)) + " yen" : std::string("none")) + "\n";
  text += "pools        1st " + YenText(v.prizes[0].pool) + " yen, 2nd " +
          YenText(v.prizes[1].pool) + " yen, 3rd " + YenText(v.prizes[2].pool) + " yen\n";
  // The first class gets two decimals and the others one, since the expected number of other
  // winners is smallest there.
  text += Format("other lines  %s; expected other winners: 1st %.2f, 2nd %.1f, 3rd %.1f\n\n",
                 YenText(v.other_lines).c_str(), v.expected_other_winners[0],
                 v.expected_other_winners[1], v.expected_other_winners[2]);
  // These two header lines are spaced by hand to fit the widths of the Format call in the loop
  // below, so a change to one needs the other.
  text += " #  home    away       chance (%)            share (%)            value p/s\n";
  text += "                      1     0     2        1     0     2        1     0     2\n";
  for (size_t k = 0; k < f::kMatches; ++k) {
    const OutcomeProbabilities& p = value.input.p[k];
    const OutcomeProbabilities& s = value.input.s[k];
    text += Format("%2zu  ", k + 1) + SjisToUtf8(view.card.home[k]) + "  " +
            SjisToUtf8(view.card.away[k]) +
            Format("  %5.1f %5.1f %5.1f    %5.1f %5.1f %5.1f    %5.2f %5.2f %5.2f\n", 100 * p[0],
                   100 * p[1], 100 * p[2], 100 * s[0], 100 * s[1], 100 * s[2], p[0] / s[0],
                   p[1] / s[1], p[2] / s[2]);
  }
  // An empty label keeps the first column blank, so the headings stand over the figures of the two
  // lines that follow.
  text += "\n" + LineColumns("", "marks",
                             {"13 right", "12 right", "11 right", "per 100 yen", "no carry-over"});
  text += LineText("best line", v.best);
  text += LineText("public's line", v.favourite);
  text += "\n" + SjisToUtf8(v.play ? messages::kValuePlay : messages::kValueDoNotPlay) + "\n";
  return text;
}

// Holds the parts of the text report plus the exact figures. `summary` is null when there was
// nothing to score, while `rounds` and `calibration` stay arrays, so a reader can loop over them
// without a test.
std::string EvaluationJson(const AnalysisSetting& setting, const Evaluation& evaluation) {
  ordered_json rounds = ordered_json::array();
  for (const RoundEvaluation& r : evaluation.rounds) {
    rounds.push_back(
        {{"round", r.round}, {"matches", r.matches}, {"rps", r.rps}, {"rps_base", r.rps_base}});
  }
  ordered_json calibration = ordered_json::array();
  for (const CalibrationBin& bin : evaluation.calibration) {
    // The outcome index is changed to its result digit and written as a string, like the digit
    // keys of the probabilities.
    calibration.push_back({{"outcome", std::to_string(ResultOfOutcome(bin.outcome))},
                           {"bin", bin.bin},
                           {"count", bin.count},
                           {"mean_p", bin.mean_p},
                           {"observed", bin.observed}});
  }
  const ordered_json json = {
      {"from", evaluation.from},
      {"to", evaluation.to},
      {"ratings", RatingsName(setting.ratings)},
      {"window", setting.window},
      {"rounds", std::move(rounds)},
      {"summary", evaluation.summary ? ScoresJson(*evaluation.summary) : ordered_json(nullptr)},
      {"calibration", std::move(calibration)}};
  return json.dump() + "\n";
}

std::string EvaluationText(const AnalysisSetting& setting, const Evaluation& evaluation) {
  std::string text = RangeLine(evaluation.from, evaluation.to, setting);
  // Leaves before the code below takes front() and back() of the rounds, which is undefined for an
  // empty vector. An evaluation with a summary must therefore have at least one round.
  if (!evaluation.summary) return text + "no decided match to score\n";
  const EvaluationSummary& s = *evaluation.summary;
  // These are the first and last rounds that were scored, which can lie inside the range asked for
  // on the line above.
  text += Format("%" PRId64 " decided matches in %zu rounds (%" PRId32 "-%" PRId32 ")\n\n",
                 s.matches, evaluation.rounds.size(), evaluation.rounds.front().round,
                 evaluation.rounds.back().round);
  text += "                  model   base rates\n";
  text += Format("RPS            %8.4f     %8.4f\n", s.model.rps, s.base.rps);
  text += Format("Brier score    %8.4f     %8.4f\n", s.model.brier, s.base.brier);
  text += Format("log loss       %8.4f     %8.4f\n", s.model.log_loss, s.base.log_loss);
  text += Format("skill          %7.1f %%   ", 100 * s.skill) + SkillText(s.skill) + "\n\n";
  text += "round  matches     RPS   base RPS\n";
  for (const RoundEvaluation& r : evaluation.rounds) {
    text += Format("%5" PRId32 "  %7" PRId64 "  %6.4f    %6.4f\n", r.round, r.matches, r.rps,
                   r.rps_base);
  }
  text += "\ncalibration: outcome, chance bin, matches, mean chance, how often it happened\n";
  for (const CalibrationBin& bin : evaluation.calibration) {
    // A bin is a tenth of the scale: bin 3 prints as 30 to 40 %.
    text += Format("%" PRId32 "  %3d-%3d %%  %6" PRId64 "  %5.1f %%  %5.1f %%\n",
                   ResultOfOutcome(bin.outcome), 10 * bin.bin, 10 * bin.bin + 10, bin.count,
                   100 * bin.mean_p, 100 * bin.observed);
  }
  return text;
}

// One line per scored round, without summary or calibration. The header is written even when there
// are no rounds, and the scores carry all their digits for later sums.
std::string EvaluationCsv(const Evaluation& evaluation) {
  CsvText csv;
  csv.Row({"round", "matches", "rps", "rps_base"});
  for (const RoundEvaluation& r : evaluation.rounds) {
    csv.Row(
        {DecimalField(r.round), DecimalField(r.matches), CsvNumber(r.rps), CsvNumber(r.rps_base)});
  }
  // Take() is called on an rvalue, so the text is moved out and `csv` must not be used afterwards.
  return std::move(csv).Take();
}

std::string BacktestJson(const AnalysisSetting& setting,
                         std::span<const StrategyBacktest> backtests) {
  ordered_json strategies = ordered_json::array();
  for (const StrategyBacktest& view : backtests) {
    ordered_json rows = ordered_json::array();
    for (const StrategyRow& row : view.rows) rows.push_back(StrategyRowJson(row));
    const StrategySummary summary = SummarizeStrategy(view.rows);
    // Starts from the ledger's summary object and adds the one figure that belongs to strategies,
    // the payout of every line.
    ordered_json summary_json = LedgerSummaryJson(summary.ledger);
    summary_json["payout_all"] = summary.payout_all;
    ordered_json strategy = {{"strategy", view.strategy.Name()},
                             {"ratings", RatingsName(setting.ratings)},
                             {"window", setting.window},
                             {"from", view.from},
                             {"to", view.to},
                             {"rows", std::move(rows)},
                             {"summary", std::move(summary_json)}};
    // Only strategies that buy by the pools can skip a round for lack of data, so the others have
    // no such key.
    if (IsValueStrategy(view.strategy)) strategy["skipped"] = view.skipped;
    strategies.push_back(std::move(strategy));
  }
  return ordered_json{{"strategies", std::move(strategies)}}.dump() + "\n";
}

// Turns the results on their side: the loop visits one strategy at a time and collects its figures
// into a vector for each line of the table, which SideBySideLine then prints with the strategies
// as columns.
std::string BacktestText(const AnalysisSetting& setting,
                         std::span<const StrategyBacktest> backtests) {
  std::vector<std::string> names, rounds, stake, payout, payout_all, recovery, recovery_all, won,
      drawdown, dry, estimated, skipped;
  bool value_strategies = false;
  for (const StrategyBacktest& view : backtests) {
    value_strategies = value_strategies || IsValueStrategy(view.strategy);
    // A dash keeps the column filled for strategies that don't use the pools, so the counts of the
    // others stay under their own names.
    skipped.push_back(IsValueStrategy(view.strategy) ? std::to_string(view.skipped.size()) : "-");
    if (!view.rows.empty() && view.rows.front().estimated) {
      estimated.push_back(std::to_string(std::ranges::count_if(
          view.rows, [](const StrategyRow& row) { return row.estimated.value_or(false); })));
    }
    const StrategySummary s = SummarizeStrategy(view.rows);
    const LedgerSummary& l = s.ledger;
    names.push_back(view.strategy.Name());
    rounds.push_back(std::to_string(l.rounds));
    stake.push_back(std::to_string(l.totals.stake));
    payout.push_back(std::to_string(l.totals.payout));
    payout_all.push_back(std::to_string(s.payout_all));
    recovery.push_back(RecoveryText(l.totals.payout, l.totals.stake));
    // Both recovery rates divide by the same stake; they differ only in whether the best line or
    // every line is counted as paid out.
    recovery_all.push_back(RecoveryText(s.payout_all, l.totals.stake));
    won.push_back(Format("%" PRId64 "/%" PRId64 "/%" PRId64, l.rounds_won.first,
                         l.rounds_won.second, l.rounds_won.third));
    drawdown.push_back(std::to_string(l.max_drawdown));
    dry.push_back(std::to_string(l.longest_dry_spell));
  }
  // The heading takes its range from the first backtest, which speaks for all because the command
  // replays them over one range. Without any backtest there is no front() to read, and only the
  // setting is printed.
  const StrategyBacktest* first = backtests.empty() ? nullptr : &backtests.front();
  std::string text =
      (first ? RangeLine(first->from, first->to, setting) : SettingLine(setting)) + "\n";
  text += SideBySideLine("", names);
  text += SideBySideLine("rounds scored", rounds);
  text += SideBySideLine("stake (yen)", stake);
  text += SideBySideLine("payout, best line (yen)", payout);
  text += SideBySideLine("payout, every line (yen)", payout_all);
  text += SideBySideLine("recovery, best line", recovery);
  text += SideBySideLine("recovery, every line", recovery_all);
  text += SideBySideLine("rounds won 1st/2nd/3rd", won);
  text += SideBySideLine("max drawdown (yen)", drawdown);
  text += SideBySideLine("longest dry spell", dry);
  if (!estimated.empty()) {
    text += SideBySideLine("rounds estimated (1)", estimated);
    text += "(1) a class that nobody won, paid from the round's pool in Pools.csv\n";
  }
  // The line and its footnote are printed when at least one strategy buys by the pools, even if no
  // round was skipped; the count is then 0.
  if (value_strategies) {
    text += SideBySideLine("rounds skipped (2)", skipped);
    text += "(2) no sales or vote shares in Pools.csv to buy by\n";
  }
  return text;
}

}  // namespace kanaboshi::cli
