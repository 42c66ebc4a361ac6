/*
 * Runs the command line program's forecast, ticket, value, evaluate, backtest and report commands
 * and checks their output against recomputed numbers and against one another. Most tests go
 * through RunJson, which adds the sample folder and parses the output, and then compare the keys
 * in order before the values. Tests that need damaged or absent data work on a scratch copy and
 * call RunCli with their own --dir. Many expected numbers, such as round 79 as the last round,
 * belong to the sample data and change with it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/cli_run.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using json = nlohmann::ordered_json;
using test_support::RunCli;

// Begins with a space because it is appended straight to a command's arguments. The macro has to
// be a string literal for the two to join.
const std::string kSample = " --dir " KANABOSHI_SAMPLE_DIR;

// ordered_json keeps the order of the output, so comparing this list checks the order of the keys
// as well as their names. A null value gives an empty list.
std::vector<std::string> Keys(const json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// Adds the sample folder itself, so arguments with their own --dir go to RunCli instead. A wrong
// status is only noted, as a function that returns a value cannot use ASSERT; output that is not
// JSON then makes parse throw, which ends the test.
json RunJson(const std::string& args) {
  const test_support::CliResult r = RunCli(args + " --json" + kSample);
  EXPECT_EQ(r.status, 0) << args;
  return json::parse(r.out);
}

// Also the beginning of a ticket's keys: the ticket tests copy this list and append to it, so a
// key added here is expected of both commands.
const std::vector<std::string> kForecastKeys = {"round", "ratings",    "window", "training_matches",
                                                "model", "base_rates", "matches"};

// Checks a distribution over the outcomes, written in the card's order 1, 0, 2. It serves chances
// and the public's shares alike, so both must be fractions and not percentages. The sum has a
// small tolerance because adding doubles rounds.
void ExpectProbabilities(const json& p) {
  EXPECT_EQ(Keys(p), (std::vector<std::string>{"1", "0", "2"}));
  double sum = 0;
  for (const auto& [outcome, chance] : p.items()) {
    EXPECT_GE(chance.get<double>(), 0);
    EXPECT_LE(chance.get<double>(), 1);
    sum += chance.get<double>();
  }
  EXPECT_NEAR(sum, 1, 1e-9);
}

// Checks that a match's source agrees with its numbers. The model needs both a fit and a rating
// difference, so a match whose difference is null falls back to the base rates even when a model
// exists, and must then repeat them exactly.
void ExpectForecast(const json& j) {
  ExpectProbabilities(j["base_rates"]);
  // ASSERT leaves only this function; the calling test goes on.
  ASSERT_EQ(j["matches"].size(), 13u);
  for (const json& match : j["matches"]) {
    EXPECT_EQ(Keys(match),
              (std::vector<std::string>{"match", "home", "away", "difference", "p", "source"}));
    ExpectProbabilities(match["p"]);
    const bool from_model = !j["model"].is_null() && !match["difference"].is_null();
    EXPECT_EQ(match["source"], from_model ? "model" : "base_rates");
    if (!from_model) {
      EXPECT_EQ(match["p"], j["base_rates"]);
    }
  }
}

TEST(AnalysisCliTest, ForecastJsonHasExactlyTheDocumentedKeys) {
  const json j = RunJson("forecast --ratings refit --window 20");
  EXPECT_EQ(Keys(j), kForecastKeys);
  EXPECT_EQ(j["round"], 79);  // the last round on file, as the window opens on
  EXPECT_EQ(j["ratings"], "refit");
  EXPECT_EQ(j["window"], 20);
  // A window of 20 rounds with 13 matches each makes 260 training matches.
  EXPECT_EQ(j["training_matches"], 20 * 13);
  EXPECT_EQ(Keys(j["model"]), (std::vector<std::string>{"beta", "a", "b"}));
  EXPECT_GT(j["model"]["beta"].get<double>(), 0);  // a higher rating wins more often
  ExpectForecast(j);

  // Before round 35 there are only rounds 32 to 34, so 3 * 13 = 39 matches. That is under the 100
  // a model needs, and the forecast must do with base rates.
  const json early = RunJson("forecast --round 35");
  EXPECT_EQ(early["round"], 35);
  EXPECT_EQ(early["training_matches"], 3 * 13);
  EXPECT_TRUE(early["model"].is_null());
  ExpectForecast(early);
}

TEST(AnalysisCliTest, TicketKeepsToItsBudgetOnTheForecastsChances) {
  // One forecast serves the three budgets, since the budget may change the marks but not the
  // chances they are chosen from.
  const json forecast = RunJson("forecast --round 70");
  for (const int budget : {100, 1000, 10000}) {
    const json j = RunJson("ticket --round 70 --budget " + std::to_string(budget));
    std::vector<std::string> keys = kForecastKeys;
    for (const char* key :
         {"budget", "marks", "combinations", "cost", "p13", "p12plus", "p11plus"}) {
      keys.push_back(key);
    }
    EXPECT_EQ(Keys(j), keys);
    EXPECT_EQ(j["matches"], forecast["matches"]);
    EXPECT_EQ(j["budget"], budget);
    ASSERT_EQ(j["marks"].size(), 13u);
    // The combinations and the chance of 13 right are rebuilt from the marks. Marks "10" in one
    // match and "102" in another, with single marks elsewhere, give 2 * 3 = 6 combinations for 600
    // yen. The chance covered in a match is the sum over its marks, and the 13 sums multiply.
    int64_t combinations = 1;
    double p13 = 1;
    for (size_t k = 0; k < 13; ++k) {
      const std::string marks = j["marks"][k];
      combinations *= static_cast<int64_t>(marks.size());
      double covered = 0;
      for (const char mark : marks)
        covered += j["matches"][k]["p"][std::string(1, mark)].get<double>();
      p13 *= covered;
    }
    EXPECT_EQ(j["combinations"], combinations);
    EXPECT_EQ(j["cost"], 100 * combinations);
    EXPECT_LE(j["cost"].get<int64_t>(), budget);
    EXPECT_NEAR(j["p13"].get<double>(), p13, 1e-12);
    // Having 13 right counts as 12 or more, and that as 11 or more, so the three chances can only
    // grow.
    EXPECT_LE(j["p13"].get<double>(), j["p12plus"].get<double>());
    EXPECT_LE(j["p12plus"].get<double>(), j["p11plus"].get<double>());
  }
}

// The sample's open round against its pools: the ticket of the highest
// expected net and of the highest expected return for 1,000 yen (a budget
// whose search the sanitized build runs within a run's time limit), and the
// chance objective as the ticket always was.
TEST(AnalysisCliTest, TicketForTheNetOrTheReturnInThePools) {
  // The return of the best single line. It is a yardstick for the tickets below, because one line
  // costs 100 yen and so fits the budget.
  const double best_line = RunJson("value --ratings elo")["best_line"]["return_per_100"];
  std::vector<std::string> keys = kForecastKeys;
  for (const char* key :
       {"budget", "marks", "combinations", "cost", "p13", "p12plus", "p11plus", "objective",
        "expected_return", "expected_net", "expected_by_class", "return_per_100", "proved"}) {
    keys.push_back(key);
  }
  // Keeps both results, since the objectives are compared with each other after the loop.
  std::map<std::string, json> found;
  for (const std::string objective : {"net", "gross"}) {
    SCOPED_TRACE(objective);
    const json j = RunJson("ticket --ratings elo --budget 1000 --objective " + objective);
    found[objective] = j;
    // A search stopped before it proved its ticket the best bounds the rest.
    const bool proved = j["proved"];
    // The key "bound" appears only when the search did not prove its ticket, so the expected keys
    // depend on the result. The bound limits the quantity that was maximised: the net for "net",
    // the return for "gross".
    std::vector<std::string> with_bound = keys;
    if (!proved) with_bound.push_back("bound");
    EXPECT_EQ(Keys(j), with_bound);
    EXPECT_EQ(j["objective"], objective);
    if (!proved) {
      EXPECT_GE(j["bound"].get<double>(),
                j[objective == "net" ? "expected_net" : "expected_return"]);
    }
    const auto cost = j["cost"].get<int64_t>();
    const double r = j["expected_return"];
    EXPECT_LE(cost, 1000);
    EXPECT_GE(cost, 100);
    // A ticket of 600 yen with an expected return of 450 has a net of -150 and returns 75 per 100.
    EXPECT_DOUBLE_EQ(j["expected_net"].get<double>(), r - static_cast<double>(cost));
    ASSERT_EQ(j["expected_by_class"].size(), 3u);
    double by_class = 0;
    for (const json& yen : j["expected_by_class"]) by_class += yen.get<double>();
    EXPECT_NEAR(by_class, r, 1e-9 * r);
    EXPECT_NEAR(j["return_per_100"].get<double>(), r / static_cast<double>(cost) * 100, 1e-9 * r);
    // A single line nets its return less its 100 yen, so the ticket chosen for the net cannot do
    // worse than the best line.
    EXPECT_GE(j["expected_net"].get<double>(), (best_line - 100) * (1 - 1e-12));
  }
  const test_support::CliResult text =
      RunCli("ticket --ratings elo --budget 1000 --objective net" + kSample);
  // The run of spaces is part of the expected text: the labels are padded to one column, so a
  // change of that width breaks both searches.
  EXPECT_NE(text.out.find("objective          net\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find(found["net"]["proved"] ? "proved             the best\n"
                                                 : "proved             no: at most "),
            std::string::npos)
      << text.out;
  // Each ticket must be at least as good as the other by its own measure. The nets are compared
  // with a fixed slack, as a net may be near zero or negative.
  EXPECT_GE(found["gross"]["expected_return"].get<double>(),
            found["net"]["expected_return"].get<double>() * (1 - 1e-12));
  EXPECT_GE(found["net"]["expected_net"].get<double>(),
            found["gross"]["expected_net"].get<double>() - 1e-6);
  // Leaving out --objective must mean "chance": the text and the JSON have to be the same to the
  // byte.
  for (const char* format : {"", " --json"}) {
    EXPECT_EQ(RunCli(std::string("ticket --ratings elo --budget 10000 --objective chance") +
                     format + kSample)
                  .out,
              RunCli(std::string("ticket --ratings elo --budget 10000") + format + kSample).out);
  }
}

TEST(AnalysisCliTest, EvaluateScoresFromTheFirstRoundWithAModel) {
  const json j = RunJson("evaluate --ratings refit");
  EXPECT_EQ(Keys(j), (std::vector<std::string>{"from", "to", "ratings", "window", "rounds",
                                               "summary", "calibration"}));
  // Rounds 32 to 39 give 8 * 13 = 104 matches, while round 39 would have only 91 before it.
  EXPECT_EQ(j["from"], 40);  // the first round with 100 training matches
  EXPECT_EQ(j["to"], 79);
  const json& s = j["summary"];
  EXPECT_EQ(Keys(s), (std::vector<std::string>{"matches", "rps", "brier", "log_loss", "rps_base",
                                               "brier_base", "log_loss_base", "skill"}));
  int64_t matches = 0;
  for (const json& round : j["rounds"]) {
    EXPECT_EQ(Keys(round), (std::vector<std::string>{"round", "matches", "rps", "rps_base"}));
    matches += round["matches"].get<int64_t>();
  }
  EXPECT_EQ(s["matches"], matches);
  // Skill is the part of the base rates' score that the model saves: 0.18 against 0.20 would be
  // 0.1.
  EXPECT_NEAR(s["skill"].get<double>(), 1 - s["rps"].get<double>() / s["rps_base"].get<double>(),
              1e-12);
  // A scored match puts one chance into the bins of each outcome, so the counts of an outcome add
  // up to the number of matches. Comparing the whole map also catches an outcome that should not
  // be there.
  std::map<std::string, int64_t> binned;
  for (const json& bin : j["calibration"]) {
    EXPECT_EQ(Keys(bin),
              (std::vector<std::string>{"outcome", "bin", "count", "mean_p", "observed"}));
    binned[bin["outcome"]] += bin["count"].get<int64_t>();
  }
  EXPECT_EQ(binned,
            (std::map<std::string, int64_t>{{"0", matches}, {"1", matches}, {"2", matches}}));

  const test_support::CliResult csv = RunCli("evaluate --csv --ratings refit" + kSample);
  EXPECT_EQ(csv.status, 0);
  // The byte order mark takes 3 bytes, the names 26 and the line end 2, which makes the 31.
  EXPECT_EQ(csv.out.substr(0, 31), "\xEF\xBB\xBFround,matches,rps,rps_base\r\n");
  // One line for each round and one for the header; a missing line end on the last row would fail
  // here.
  EXPECT_EQ(static_cast<size_t>(std::count(csv.out.begin(), csv.out.end(), '\n')),
            j["rounds"].size() + 1);
}

TEST(AnalysisCliTest, BacktestOfALevelWithTheRatingsFileGivesTheReportsRows) {
  const json j = RunJson("backtest --strategy level:3 --strategy budget:1000 --from 32");
  ASSERT_EQ(j["strategies"].size(), 2u);
  // Strategies come back in the order of the options, so index 0 is the level and index 1 the
  // budget.
  const json& level = j["strategies"][0];
  EXPECT_EQ(Keys(level), (std::vector<std::string>{"strategy", "ratings", "window", "from", "to",
                                                   "rows", "summary"}));
  EXPECT_EQ(level["strategy"], "level:3");
  EXPECT_EQ(j["strategies"][1]["strategy"], "budget:1000");
  const json report = RunJson("report --level 3");
  // Without rounds the loop below would compare nothing and pass.
  ASSERT_FALSE(report["rounds"].empty());
  // Rows are paired by position, so both commands must begin with the same round; --from 32 sees
  // to that for the backtest.
  for (size_t r = 0; r < report["rounds"].size(); ++r) {
    const json& row = level["rows"][r];
    const json& expected = report["rounds"][r];
    EXPECT_EQ(Keys(row), (std::vector<std::string>{"round", "marks", "combinations", "stake",
                                                   "hits", "class", "payout", "payout_all",
                                                   "balance", "balance_all", "estimated"}));
    // Only the fields that both commands print; payout_all, balance_all and estimated are the
    // backtest's own.
    for (const char* key :
         {"round", "combinations", "stake", "hits", "class", "payout", "balance"}) {
      EXPECT_EQ(row[key], expected[key]) << key << " of round " << expected["round"];
    }
  }
  // A copy, because payout_all has to be taken out before the rest can equal the report's summary.
  json summary = level["summary"];
  EXPECT_GE(summary["payout_all"].get<int64_t>(), summary["payout"].get<int64_t>());
  summary.erase("payout_all");
  EXPECT_EQ(summary, report["summary"]);
  for (const json& row : j["strategies"][1]["rows"]) EXPECT_LE(row["stake"].get<int64_t>(), 1000);
}

// The two models that learn from League.csv, and the keys of their fits.
const struct LeagueModel {
  const char* name;
  std::vector<std::string> model_keys;
} kLeagueModels[] = {{"elo", {"beta", "a", "b"}}, {"goals", {"mu", "home", "rho"}}};

// Both league models score the card matches that refit scores, against the
// same card base rates, so that their skills compare; the league's 2002
// season lets them start at round 32.
TEST(AnalysisCliTest, LeagueModelsScoreAgainstTheCardsBaseRates) {
  // Starts at 40 because refit has no model earlier. The league models are held to the same start,
  // or the match counts and base scores would differ.
  const json refit = RunJson("evaluate --ratings refit --from 40");
  for (const LeagueModel& model : kLeagueModels) {
    const std::string ratings = std::string(" --ratings ") + model.name;
    const json j = RunJson("evaluate --from 40" + ratings);
    EXPECT_EQ(j["ratings"], model.name);
    EXPECT_EQ(j["summary"]["matches"], refit["summary"]["matches"]) << model.name;
    EXPECT_EQ(j["summary"]["rps_base"], refit["summary"]["rps_base"]) << model.name;
    // A skill of 0.07 to 0.09 means a score 7 to 9 percent below the base rates'. The band fits
    // the sample data, so new data or a changed fit can move a model out of it.
    EXPECT_GT(j["summary"]["skill"].get<double>(), 0.07) << model.name;
    EXPECT_LT(j["summary"]["skill"].get<double>(), 0.09) << model.name;
    EXPECT_EQ(RunJson("evaluate" + ratings)["from"], 32) << model.name;

    const json forecast = RunJson("forecast" + ratings);
    ExpectForecast(forecast);
    EXPECT_EQ(Keys(forecast["model"]), model.model_keys);
    // The cards alone could not give this many: rounds 32 to 78 hold 47 * 13 = 611 matches.
    EXPECT_GT(forecast["training_matches"].get<int64_t>(), 1000) << model.name;
    // Stricter than ExpectForecast, which would accept a match that fell back to the base rates.
    for (const json& match : forecast["matches"]) EXPECT_EQ(match["source"], "model");
  }
}

// Round 79 without its date in Pools.csv: the league models have nothing to
// learn from and say why; the cards' models do not need a date.
TEST(AnalysisCliTest, ARoundWithoutADateGetsThirdsAndItsReason) {
  test_support::ScratchDir copy;
  copy.CopyFrom(KANABOSHI_SAMPLE_DIR);
  std::string pools = copy.Read("Pools.csv");
  // The line break in front ties the search to the start of a row, so a 79 inside another field is
  // not found.
  const size_t row = pools.find("\n79,");
  ASSERT_NE(row, std::string::npos);
  // Skips the line break, "79" and the comma, 4 characters, and removes the 10 of the date. The
  // commas stay, so the later columns keep their places.
  pools.replace(row + 4, 10, "");
  copy.Write("Pools.csv", pools);
  const std::string dir = " --dir " + copy.path().string();
  for (const LeagueModel& model : kLeagueModels) {
    const std::string args = std::string("forecast --ratings ") + model.name + dir;
    const test_support::CliResult text = RunCli(args);
    // A forecast without a model is still an answer, not an error.
    EXPECT_EQ(text.status, 0) << args;
    EXPECT_NE(text.out.find("no model: 日付がありません"), std::string::npos) << text.out;
    const json j = json::parse(RunCli(args + " --json").out);
    EXPECT_EQ(j["training_matches"], 0);
    EXPECT_TRUE(j["model"].is_null());
    for (const char* outcome : {"1", "0", "2"}) {
      EXPECT_DOUBLE_EQ(j["base_rates"][outcome].get<double>(), 1.0 / 3);
    }
    // With a null model this requires each match to repeat the thirds and name base_rates as its
    // source.
    ExpectForecast(j);
    // The round before keeps its date and its model.
    EXPECT_EQ(RunCli(args + " --round 78").out.find("日付"), std::string::npos);
  }
  EXPECT_EQ(RunCli("forecast --ratings refit" + dir).out.find("日付"), std::string::npos);
}

// Level 5 marks all three everywhere: in round 32, whose first prize nobody
// won, its one line of 13 right would have been the only winner. With the
// sample's Pools.csv (sales 841,666,666 yen, the cap 100,000,000) it is paid
// the cap; without Pools.csv nothing, and the rows do not say "estimated".
TEST(AnalysisCliTest, AClassNobodyWonIsPaidFromPoolsCsvAndSaidSo) {
  // Three marks in 13 matches make 3^13 = 1,594,323 lines, so one of them has 13 right whatever
  // the results.
  const json with = RunJson("backtest --strategy level:5 --from 32 --to 33");
  const json& row = with["strategies"][0]["rows"][0];
  EXPECT_EQ(row["round"], 32);
  EXPECT_EQ(row["class"], 1);
  EXPECT_EQ(row["payout"], 100'000'000);
  EXPECT_EQ(row["estimated"], true);
  EXPECT_EQ(with["strategies"][0]["rows"][1]["estimated"], false);

  test_support::ScratchDir copy;
  // Copies just the two data files, which leaves the folder without Pools.csv.
  copy.CopyFrom(KANABOSHI_SAMPLE_DIR, {"Kanaboshi.dat", "Toto.dat"});
  const json without = json::parse(
      RunCli("backtest --strategy level:5 --from 32 --to 33 --json --dir " + copy.path().string())
          .out);
  const json& bare = without["strategies"][0]["rows"][0];
  EXPECT_EQ(bare["payout"], 0);
  // The key is absent here, not false as in round 33 above.
  EXPECT_FALSE(bare.contains("estimated"));
  // The cap is the whole difference: whatever else payout_all counts must be the same with and
  // without Pools.csv.
  EXPECT_EQ(bare["payout_all"].get<int64_t>(), row["payout_all"].get<int64_t>() - 100'000'000);
}

// Declared here because tests above its definition use it.
std::string ReadFile(const std::string& path);

// The value of the sample's open round: every key, the rules' pools and
// other lines from its Pools.csv row (sales 645,833,333 yen, carry-over 6
// yen, cap 200,000,000), each mark's p / s, and a verdict that follows the
// best line.
TEST(AnalysisCliTest, ValueShowsThePoolsTheLinesAndTheVerdict) {
  const json j = RunJson("value --ratings elo");
  EXPECT_EQ(Keys(j), (std::vector<std::string>{"round", "ratings", "window", "sales", "carryover",
                                               "cap", "lines", "pools", "expected_winners",
                                               "matches", "best_line", "public_line", "play"}));
  EXPECT_EQ(j["round"], 79);
  EXPECT_EQ(j["sales"], 645'833'333);
  EXPECT_EQ(j["carryover"], 6);
  EXPECT_EQ(j["cap"], 200'000'000);
  // A line costs 100 yen, so the number of lines sold is the sales divided by 100.
  EXPECT_NEAR(j["lines"].get<double>(), 6'458'333.33, 1e-6);
  // The first class gets 35 percent of the sales and the carry-over, 226,041,672.55 yen; the other
  // two get 7.5 percent each, 48,437,499.975 yen.
  const double pools[] = {0.35 * 645'833'333 + 6, 0.075 * 645'833'333, 0.075 * 645'833'333};
  for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(j["pools"][c].get<double>(), pools[c], 1e-6);
  EXPECT_LT(j["expected_winners"][0].get<double>(), j["expected_winners"][1].get<double>());
  ASSERT_EQ(j["matches"].size(), 13u);
  for (const json& match : j["matches"]) {
    ExpectProbabilities(match["p"]);
    ExpectProbabilities(match["shares"]);
    for (const char* o : {"1", "0", "2"}) {
      // Above 1 the public marks an outcome less often than its chance deserves: 0.30 against a
      // share of 0.25 gives 1.2.
      EXPECT_NEAR(match["value"][o].get<double>(),
                  match["p"][o].get<double>() / match["shares"][o].get<double>(), 1e-12);
    }
  }
  for (const char* line : {"best_line", "public_line"}) {
    EXPECT_EQ(Keys(j[line]),
              (std::vector<std::string>{"marks", "p13", "p12", "p11", "return_per_100",
                                        "return_per_100_without_carryover"}));
    EXPECT_EQ(j[line]["marks"].size(), 13u);
  }
  // Match 1's shares 47.8 / 25.5 / 26.7: the public's line marks its 1.
  EXPECT_EQ(j["public_line"]["marks"][0], "1");
  const double best = j["best_line"]["return_per_100"].get<double>();
  // The public's line is one of the lines the best is chosen from, so it can tie but not win.
  EXPECT_GE(best, j["public_line"]["return_per_100"].get<double>());
  // Playing pays only above 100 per 100 yen; exactly 100 is no reason to play.
  EXPECT_EQ(j["play"], best > 100);
  const test_support::CliResult text = RunCli("value --ratings elo" + kSample);
  EXPECT_NE(text.out.find(best > 100 ? "買う価値あり" : "期待値はマイナス（買わないのが得）"),
            std::string::npos)
      << text.out;
}

// A copy of the sample whose Pools.csv lacks round 79's sales (an open
// round), round 78's shares of match 5 and round 77's sales.
TEST(AnalysisCliTest, ValueNamesWhatIsMissingAndAnOpenRoundBorrowsTheLastSales) {
  test_support::ScratchDir copy;
  copy.CopyFrom(KANABOSHI_SAMPLE_DIR);
  std::string pools = copy.Read("Pools.csv");
  // Empties `count` fields of a round's row from field `first`, counting the round itself as field
  // 0, so 2 is the sales. The commas stay to keep the columns in place. A field ends at a comma or
  // at the carriage return, so the last one of a row can be emptied without harm to the line end.
  const auto blank_fields = [&pools](const std::string& round, size_t first, size_t count) {
    size_t at = pools.find("\n" + round + ",");
    ASSERT_NE(at, std::string::npos);
    for (size_t field = 0; field < first; ++field) at = pools.find(',', at + 1);
    for (size_t field = 0; field < count; ++field) {
      const size_t end = pools.find_first_of(",\r", at + 1);
      pools.erase(at + 1, end - at - 1);
      at = pools.find(',', at + 1);
    }
  };
  blank_fields("79", 2, 1);
  blank_fields("78", 17, 3);  // m5_1, m5_0, m5_2
  blank_fields("77", 2, 1);
  copy.Write("Pools.csv", pools);
  const std::string dir = " --dir " + copy.path().string();
  const std::string errors = copy.path() / "stderr";
  const struct {
    const char* round;
    const char* message;
  } refusals[] = {{"78", "第5試合の投票率がありません。"}, {"77", "売上がありません。"}};
  // Earlier rounds are refused with status 1 and nothing on standard output, and the message names
  // what is lacking.
  for (const auto& refusal : refusals) {
    const test_support::CliResult r =
        RunCli(std::string("value --round ") + refusal.round + dir, errors);
    EXPECT_EQ(r.status, 1) << refusal.round;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(ReadFile(errors).find(refusal.message), std::string::npos) << ReadFile(errors);
  }
  // Without --round the open round 79 is valued. Its sales come from round 78, which lost only
  // shares above and still has its sales.
  const json open = json::parse(RunCli("value --json" + dir).out);
  EXPECT_EQ(open["sales_from"], 78);
  EXPECT_NE(RunCli("value" + dir).out.find("(not known yet: those of round 78)"),
            std::string::npos);
}

// The same copy: net:1000 skips rounds 77 and 78 and buys in the others
// the ticket `ticket --objective net` gives; level:3 skips nothing.
TEST(AnalysisCliTest, BacktestBuysTheValueTicketAndCountsTheRoundsWithoutPools) {
  test_support::ScratchDir copy;
  copy.CopyFrom(KANABOSHI_SAMPLE_DIR);
  std::string pools = copy.Read("Pools.csv");
  for (const std::string round : {"77", "78"}) {
    const size_t at = pools.find("\n" + round + ",");
    ASSERT_NE(at, std::string::npos);
    // The inner find stops at the comma after the round, the outer one at the comma after the
    // date; the sales follow.
    const size_t sales = pools.find(',', pools.find(',', at + 1) + 1);
    pools.erase(sales + 1, pools.find(',', sales + 1) - sales - 1);
  }
  copy.Write("Pools.csv", pools);
  // Kept apart from the range because the ticket runs below need the same ratings and folder but
  // name a single round.
  const std::string setting = " --ratings elo --dir " + copy.path().string();
  const std::string args = setting + " --from 75 --to 78";
  const json j =
      json::parse(RunCli("backtest --strategy net:1000 --strategy level:3 --json" + args).out);
  const json& net = j["strategies"][0];
  EXPECT_EQ(net["skipped"], json::parse("[77, 78]"));
  // Rounds 75 and 76 remain of the four.
  ASSERT_EQ(net["rows"].size(), 2u);
  for (const json& row : net["rows"]) {
    const std::string round = " --round " + std::to_string(row["round"].get<int>());
    const json ticket =
        json::parse(RunCli("ticket --objective net --budget 1000 --json" + round + setting).out);
    EXPECT_EQ(row["marks"], ticket["marks"]) << round;
    EXPECT_EQ(row["stake"], ticket["cost"]) << round;
  }
  // A strategy that skipped nothing has no "skipped" key at all, and level:3 needs no pools, so it
  // keeps its four rounds.
  EXPECT_FALSE(j["strategies"][1].contains("skipped"));
  EXPECT_EQ(j["strategies"][1]["rows"].size(), 4u);
  const std::string text = RunCli("backtest --strategy net:1000 --strategy level:3" + args).out;
  EXPECT_NE(text.find("rounds skipped (2)"), std::string::npos) << text;
  EXPECT_EQ(RunCli("backtest --strategy level:3" + args).out.find("skipped"), std::string::npos);
}

// A file that cannot be opened gives an empty string, so the searches for a message in it fail and
// the test shows it.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The core's refusals of a budget and a training window, as the command line
// prints them.
const std::string kBudgetRefusal = "予算は 100～1,000,000 円、100 円単位です。";
// The cases below try -1, 4 and 201, just outside the allowed values.
const std::string kWindowRefusal = "学習期間は 0（全期間）か 5～200 回です。";

TEST(AnalysisCliTest, RefusalsNameTheOptionAndExitTwo) {
  test_support::ScratchDir empty;
  struct Case {
    std::string args;
    int status;
    std::string message;  // in standard error
  };
  // Status 2 is for an option that is wrong or absent, 1 for data files that are not there. The
  // budgets cover the limits and the step: 99 is too low, 150 is no multiple of 100, and 1000100
  // is a multiple but too high. 1e3 is refused as not a number, and Elo because names are
  // case-sensitive.
  const Case cases[] = {
      {"ticket --budget 99" + kSample, 2, "--budget: " + kBudgetRefusal},
      {"ticket --budget 150" + kSample, 2, "--budget: " + kBudgetRefusal},
      {"ticket --budget 1000100" + kSample, 2, "--budget: " + kBudgetRefusal},
      {"ticket --budget 1e3" + kSample, 2, "--budget の値 1e3 は数ではありません。"},
      {"ticket" + kSample, 2, "--budget"},
      {"ticket --budget 1000 --objective risk" + kSample, 2, "--objective"},
      {"backtest --strategy level:9" + kSample, 2, "--strategy: 戦略として読めません: level:9"},
      {"backtest --strategy budget:50" + kSample, 2, "--strategy"},
      {"backtest --strategy budget:150" + kSample, 2,
       "budget:150 (level:1 から level:5、または budget:金額、net:金額、gross:金額。" +
           kBudgetRefusal},
      {"backtest" + kSample, 2, "--strategy"},
      {"evaluate --from 60 --to 50" + kSample, 2, "--from 60 が --to 50 より後です。"},
      {"forecast --round 90" + kSample, 2, "--round の第90回はファイルにありません。"},
      {"ticket --round 90 --budget 1000" + kSample, 2, "--round の第90回はファイルにありません。"},
      {"backtest --strategy level:1 --to 85" + kSample, 2, "--to の第85回はファイルにありません。"},
      {"evaluate --from 31" + kSample, 2, "--from"},
      {"forecast --ratings fit" + kSample, 2, "--ratings の値 fit は使えません。"},
      {"forecast --ratings Elo" + kSample, 2, "--ratings の値 Elo は使えません。"},
      {"forecast --window -1" + kSample, 2, "--window: " + kWindowRefusal},
      {"forecast --window 4" + kSample, 2, "--window: " + kWindowRefusal},
      {"ticket --budget 1000 --window 201" + kSample, 2, "--window: " + kWindowRefusal},
      {"evaluate --json --csv" + kSample, 2, "--json と --csv は一緒に使えません。"},
      {"forecast --dir " + empty.path().string(), 1, "ファイルが見つかりません"},
  };
  // The file lies in the folder that the last case passes as --dir. That case still holds, since
  // none of the data files are there.
  const std::string errors = empty.path() / "stderr";
  for (const Case& c : cases) {
    const test_support::CliResult r = RunCli(c.args, errors);
    EXPECT_EQ(r.status, c.status) << c.args;
    // A refusal must leave standard output empty, so that a script reading it gets no partial
    // result.
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_NE(ReadFile(errors).find(c.message), std::string::npos)
        << c.args << ": " << ReadFile(errors);
  }
}

TEST(AnalysisCliTest, TextFormsShowEveryMatchAndStrategy) {
  const test_support::CliResult forecast = RunCli("forecast" + kSample);
  EXPECT_EQ(forecast.status, 0);
  // Match 13 is the last on the card, so its line shows that the list ran to the end. The wide
  // space that pads the home team's name is part of the expected text.
  EXPECT_NE(forecast.out.find("13  仙台　  横浜Ｃ"), std::string::npos) << forecast.out;
  const test_support::CliResult backtest =
      RunCli("backtest --strategy level:3 --strategy budget:10000 --ratings refit" + kSample);
  EXPECT_EQ(backtest.status, 0);
  EXPECT_NE(backtest.out.find("level:3"), std::string::npos);
  EXPECT_NE(backtest.out.find("budget:10000"), std::string::npos);
}

}  // namespace
}  // namespace kanaboshi
