/*
 * Checks that forecasts made round by round use only earlier rounds, and that their scores are
 * worked out correctly. The fixture loads the sample's ratings and round cards, and its tests run
 * ForecastRounds over them, sometimes after changing a card, and compare the result with a refit
 * or a count made separately. The plain tests need no files: they build small forecasts by hand
 * and check FirstTrainedRound, ScoreForecast and EvaluateForecasts against worked numbers.
 */
#include "forecast/walk_forward.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <map>

#include "data/format/str_to_int.h"
#include "forecast/rating_refit.h"
#include "forecast/scores.h"

namespace kanaboshi {
namespace {

const std::filesystem::path kSample = KANABOSHI_SAMPLE_DIR;

class WalkForwardTest : public ::testing::Test {
 protected:
  // Runs before each test, so a test may change rounds_ freely. One test also calls it by hand to
  // undo its own changes.
  void SetUp() override {
    ratings_ = LoadRatingTable(kSample / "Kanaboshi.dat");
    rounds_ = ReadRoundCards(kSample / "Toto.dat", 32);
    ASSERT_EQ(rounds_.size(), 48u);  // rounds 32 to 79
  }
  std::vector<RoundForecast> Forecast(RatingsInForce ratings, int32_t window = 0) const {
    return ForecastRounds(ratings_, rounds_, {ratings, window});
  }
  // Holds only while the cards start at round 32 and run on without a gap; a smaller number would
  // wrap to a huge index.
  static size_t IndexOf(int32_t round) { return static_cast<size_t>(round - 32); }

  RatingTable ratings_;
  std::vector<RoundCard> rounds_;
};

// Doubles are compared exactly, since the same inputs run through the same steps give the same
// bits. The fitted model itself is not compared.
bool SameForecast(const RoundForecast& x, const RoundForecast& y) {
  for (size_t k = 0; k < x.matches.size(); ++k) {
    if (x.matches[k].p != y.matches[k].p || x.matches[k].difference != y.matches[k].difference) {
      return false;
    }
  }
  return x.training_matches == y.training_matches && x.base_rates == y.base_rates;
}

TEST_F(WalkForwardTest, NoForecastKnowsAResultOfItsOwnRoundOrLater) {
  for (const RatingsInForce ratings : {RatingsInForce::kFile, RatingsInForce::kRefit}) {
    const std::vector<RoundForecast> before = Forecast(ratings);
    // Every result of round 60 changes: a 1 becomes 2 and anything else becomes 1.
    for (int32_t& result : rounds_[IndexOf(60)].result) result = result == 1 ? 2 : 1;
    const std::vector<RoundForecast> after = Forecast(ratings);
    // Round 60 is included, because its own results must not reach its forecast either.
    for (int32_t round = 32; round <= 60; ++round) {
      EXPECT_TRUE(SameForecast(before[IndexOf(round)], after[IndexOf(round)])) << round;
    }
    // Round 61 trains on round 60 and has to change; without this the test would also pass if
    // results were ignored altogether.
    EXPECT_FALSE(SameForecast(before[IndexOf(61)], after[IndexOf(61)]));
    SetUp();
  }
}

// The difference of each match of `card` from the numbers of `refit`, as
// `ratings refit` would write them.
std::array<std::optional<int64_t>, 13> RefitDifferences(const Refit& refit, const RoundCard& card) {
  std::map<std::string, std::pair<int64_t, int64_t>> numbers;
  for (const RefitSlot& slot : refit.teams) {
    // The refit's new number wins and the old one fills in where there is none. The argument of
    // value_or is evaluated either way, so the old numbers must parse even when they are not used.
    numbers[slot.name] = {slot.new_base.value_or(*ParseInt32(slot.old_base)),
                          slot.new_home.value_or(*ParseInt32(slot.old_home))};
  }
  std::array<std::optional<int64_t>, 13> differences;
  for (size_t k = 0; k < 13; ++k) {
    const auto home = numbers.find(std::string(card.home[k]));
    const auto away = numbers.find(std::string(card.away[k]));
    // A team without numbers leaves the difference empty, which must equal an empty difference in
    // the forecast.
    if (home == numbers.end() || away == numbers.end()) continue;
    // Only the home side gets its home number: base 100 with home 10 against base 95 gives 15.
    differences[k] = home->second.first + home->second.second - away->second.first;
  }
  return differences;
}

TEST_F(WalkForwardTest, RefitRatingsInForceAreThoseOfRatingsRefitOverTheTrainingRounds) {
  struct Case {
    int32_t window;
    int32_t round;
    int32_t first_training_round;
  };
  // A window of 5 before round 50 covers rounds 45 to 49. A window of 0 reaches back to the first
  // round, 32.
  for (const Case& c : {Case{0, 50, 32}, Case{0, 79, 32}, Case{5, 50, 45}, Case{30, 70, 40}}) {
    const std::vector<RoundForecast> forecasts = Forecast(RatingsInForce::kRefit, c.window);
    const Refit refit = RefitRatings(kSample, c.first_training_round, c.round - 1);
    const auto expected = RefitDifferences(refit, rounds_[IndexOf(c.round)]);
    for (size_t k = 0; k < 13; ++k) {
      EXPECT_EQ(forecasts[IndexOf(c.round)].matches[k].difference, expected[k])
          << "window " << c.window << ", round " << c.round << ", match " << k + 1;
    }
  }
}

TEST_F(WalkForwardTest, TrainingAndBaseRatesComeFromTheWindowOnly) {
  for (const int32_t window : {0, 10, 25}) {
    const std::vector<RoundForecast> forecasts = Forecast(RatingsInForce::kFile, window);
    for (const int32_t round : {33, 45, 70}) {
      // Clamped to the first card: a window of 10 before round 33 would start at 23, but before
      // round 70 it starts at 60.
      const int32_t first = window == 0 ? 32 : std::max(32, round - window);
      OutcomeCounts decided{};
      for (int32_t r = first; r < round; ++r) {
        for (const int32_t result : rounds_[IndexOf(r)].result) {
          // A result that stands for no outcome is left out of the counts.
          if (const auto outcome = OutcomeOfResult(result)) ++decided[*outcome];
        }
      }
      const RoundForecast& forecast = forecasts[IndexOf(round)];
      // Every team of the sample has a line, so every decided match trains.
      EXPECT_EQ(forecast.training_matches, decided[0] + decided[1] + decided[2]) << round;
      EXPECT_EQ(forecast.base_rates, BaseRates(decided)) << round;
      EXPECT_EQ(forecast.fit.model.has_value(), forecast.training_matches >= 100) << round;
    }
  }
}

TEST_F(WalkForwardTest, RoundsWithoutAModelAndMatchesWithoutARatingTakeTheBaseRates) {
  // Changing the last round keeps the effect to one match, as no later round trains on it.
  rounds_[IndexOf(79)].home[4] = TeamName("\x96\xA2\x92\x6D\x81\x40");  // 未知, on no line
  const std::vector<RoundForecast> forecasts = Forecast(RatingsInForce::kFile);
  // Round 39 has seven rounds of 13 matches before it, 91 at most, so a model is impossible up to
  // there. Round 40 has eight, 104 at most, and is the first to reach 100.
  for (int32_t round = 32; round < 40; ++round) {  // under 100 training matches
    const RoundForecast& forecast = forecasts[IndexOf(round)];
    EXPECT_FALSE(forecast.fit.model) << round;
    EXPECT_EQ(forecast.fit.reason, NoModelReason::kTooFewMatches) << round;
    for (const MatchForecast& match : forecast.matches) {
      EXPECT_FALSE(match.from_model);
      EXPECT_EQ(match.p, forecast.base_rates);
    }
  }
  EXPECT_EQ(FirstTrainedRound(forecasts), 40);
  const RoundForecast& last = forecasts[IndexOf(79)];
  ASSERT_TRUE(last.fit.model);
  EXPECT_FALSE(last.matches[4].difference);
  EXPECT_FALSE(last.matches[4].from_model);
  EXPECT_EQ(last.matches[4].p, last.base_rates);
  // The neighbouring match still uses the model, so a missing rating affects its own match and not
  // the whole round.
  EXPECT_TRUE(last.matches[3].from_model);
  EXPECT_EQ(last.matches[3].p, last.fit.model->Probabilities(*last.matches[3].difference));
}

// A model is fitted from 100 training matches on: the first round that has
// exactly 100 is the first trained one.
TEST(FirstTrainedRoundTest, TakesTheFirstRoundWithAHundredTrainingMatchesOrMore) {
  const struct {
    std::vector<int64_t> training;  // rounds 40, 41, ...
    std::optional<int32_t> first;
  } cases[] = {
      {{98, 99, 100, 101}, 42}, {{99, 101}, 41}, {{100}, 40}, {{0, 99}, std::nullopt}, {{}, {}},
  };
  for (const auto& c : cases) {
    // Only the round and the training count are filled in, so the answer has to come from the
    // count and not from a fitted model. In the first case 100 stands at index 2, which is round
    // 42.
    std::vector<RoundForecast> forecasts(c.training.size());
    for (size_t r = 0; r < forecasts.size(); ++r) {
      forecasts[r].round = 40 + static_cast<int32_t>(r);
      forecasts[r].training_matches = c.training[r];
    }
    EXPECT_EQ(FirstTrainedRound(forecasts), c.first) << c.training.size();
  }
}

// The range starts at the first round with 100 training matches, the one
// before it having fewer, and ends at the last round on file; with no such
// round, or no round at all, it is empty.
TEST_F(WalkForwardTest, DefaultScoredRangeRunsFromTheFirstTrainedRoundToTheLast) {
  struct Case {
    RatingsInForce ratings;
    int32_t window;
    bool trained;
  };
  const Case cases[] = {{RatingsInForce::kFile, 0, true},
                        {RatingsInForce::kRefit, 20, true},
                        {RatingsInForce::kFile, 5, false}};  // 65 matches a round at most
  for (const Case& c : cases) {
    const WalkForward walk{rounds_, Forecast(c.ratings, c.window)};
    const RoundRange range = DefaultScoredRange(walk);
    EXPECT_EQ(range.to, 79) << c.window;
    // Without a trained round the range still ends at 79, and it is empty because its start lies
    // beyond its end.
    if (!c.trained) {
      EXPECT_GT(range.from, range.to) << c.window;
      continue;
    }
    // Must hold before the lines below, which look up the round before the start; for 32 that
    // index would be out of range.
    ASSERT_GT(range.from, 32) << c.window;
    EXPECT_GE(walk.forecasts[IndexOf(range.from)].training_matches, 100) << c.window;
    EXPECT_LT(walk.forecasts[IndexOf(range.from - 1)].training_matches, 100) << c.window;
  }
  const RoundRange none = DefaultScoredRange({});
  EXPECT_GT(none.from, none.to);
}

TEST(MatchScoresTest, ScoresOfKnownForecasts) {
  struct Case {
    OutcomeProbabilities p;
    OutcomeIndex outcome;
    MatchScores expected;
  };
  const double third = 1.0 / 3;
  // The rps is half the sum of squared gaps between the running totals of forecast and result.
  // Three equal chances and a home win give (4/9 + 1/9) / 2 = 5/18, while a draw, nearer to both
  // ends, gives (1/9 + 1/9) / 2 = 1/9. The log loss of an outcome given no chance stops at
  // -log(DBL_MIN) and does not become infinite.
  const Case cases[] = {
      {{1, 0, 0}, kHomeWinIndex, {0, 0, 0}},
      {{0, 0, 1}, kHomeWinIndex, {1, 2, -std::log(DBL_MIN)}},
      {{third, third, third}, kHomeWinIndex, {5.0 / 18, 2.0 / 3, std::log(3.0)}},
      {{third, third, third}, kDrawIndex, {1.0 / 9, 2.0 / 3, std::log(3.0)}},
      {{0.5, 0.3, 0.2}, kAwayWinIndex, {(0.25 + 0.64) / 2, 0.25 + 0.09 + 0.64, -std::log(0.2)}},
  };
  for (const Case& c : cases) {
    const MatchScores s = ScoreForecast(c.p, c.outcome);
    EXPECT_NEAR(s.rps, c.expected.rps, 1e-15) << c.p[0] << " " << c.outcome;
    EXPECT_NEAR(s.brier, c.expected.brier, 1e-15) << c.p[0] << " " << c.outcome;
    EXPECT_NEAR(s.log_loss, c.expected.log_loss, 1e-12) << c.p[0] << " " << c.outcome;
  }
}

TEST(EvaluateForecastsTest, MeansSkillAndCalibrationOverTheRoundsAsked) {
  RoundCard decided;
  decided.round = 40;
  // Twelve home wins and one draw, hence the weights of 12 and 1 in the means below.
  decided.result.fill(1);
  decided.result[0] = 0;
  RoundCard undecided;
  undecided.round = 41;
  RoundCard later = decided;
  later.round = 42;
  std::vector<RoundForecast> forecasts(3);
  for (size_t r = 0; r < 3; ++r) {
    forecasts[r].round = 40 + static_cast<int32_t>(r);
    // The skill is measured against these rates of the card, which is why they differ from the
    // forecast's chances.
    forecasts[r].card_base_rates = {0.4, 0.3, 0.3};
    for (MatchForecast& match : forecasts[r].matches) match.p = {0.6, 0.25, 0.15};
  }
  const std::vector<RoundCard> rounds = {decided, undecided, later};
  const Evaluation evaluation = EvaluateForecasts(forecasts, rounds, 40, 41);
  ASSERT_EQ(evaluation.rounds.size(), 1u);  // 41 has no decided match, 42 is past --to
  EXPECT_EQ(evaluation.rounds[0].round, 40);
  EXPECT_EQ(evaluation.rounds[0].matches, 13);
  ASSERT_TRUE(evaluation.summary);
  const MatchScores home = ScoreForecast({0.6, 0.25, 0.15}, kHomeWinIndex);
  const MatchScores draw = ScoreForecast({0.6, 0.25, 0.15}, kDrawIndex);
  const MatchScores base_home = ScoreForecast({0.4, 0.3, 0.3}, kHomeWinIndex);
  const MatchScores base_draw = ScoreForecast({0.4, 0.3, 0.3}, kDrawIndex);
  const double rps = (12 * home.rps + draw.rps) / 13;
  const double rps_base = (12 * base_home.rps + base_draw.rps) / 13;
  EXPECT_NEAR(evaluation.summary->model.rps, rps, 1e-15);
  EXPECT_NEAR(evaluation.summary->base.rps, rps_base, 1e-15);
  EXPECT_NEAR(evaluation.summary->model.log_loss, (12 * home.log_loss + draw.log_loss) / 13, 1e-15);
  // With these numbers the mean rps is about 0.0989 for the model and 0.2173 for the base rates, a
  // skill of about 0.545.
  EXPECT_NEAR(evaluation.summary->skill, 1 - rps / rps_base, 1e-15);
  // One bin per outcome: 0.6 in bin 6, 0.25 in bin 2, 0.15 in bin 1.
  ASSERT_EQ(evaluation.calibration.size(), 3u);
  const CalibrationBin& home_bin = evaluation.calibration[0];
  EXPECT_EQ(home_bin.outcome, kHomeWinIndex);
  EXPECT_EQ(home_bin.bin, 6);
  EXPECT_EQ(home_bin.count, 13);
  EXPECT_DOUBLE_EQ(home_bin.mean_p, 0.6);
  // The share of the bin's 13 matches that ended in its outcome: 12 at home, 1 drawn and none
  // away.
  EXPECT_DOUBLE_EQ(home_bin.observed, 12.0 / 13);
  EXPECT_EQ(evaluation.calibration[1].bin, 2);
  EXPECT_DOUBLE_EQ(evaluation.calibration[1].observed, 1.0 / 13);
  EXPECT_EQ(evaluation.calibration[2].bin, 1);
  EXPECT_DOUBLE_EQ(evaluation.calibration[2].observed, 0);

  // A range that holds only the undecided round has nothing to average, so there is no summary.
  EXPECT_FALSE(EvaluateForecasts(forecasts, rounds, 41, 41).summary);
}

// Certain forecasts: a chance of 1 belongs in the top bin and a chance of 0 in
// the bottom one, each outcome's bins apart from the others'.
TEST(EvaluateForecastsTest, ChancesOfZeroAndOneFallInTheEndBins) {
  RoundCard card;
  card.round = 40;
  RoundForecast forecast;
  forecast.round = 40;
  forecast.card_base_rates = {0.4, 0.3, 0.3};
  // Six home wins and seven away wins, each forecast with certainty and each correct.
  for (size_t k = 0; k < 13; ++k) {
    const bool home = k < 6;
    card.result[k] = home ? 1 : 2;
    forecast.matches[k].p = home ? OutcomeProbabilities{1, 0, 0} : OutcomeProbabilities{0, 0, 1};
  }
  const Evaluation evaluation = EvaluateForecasts({&forecast, 1}, {&card, 1}, 40, 40);
  struct Bin {
    OutcomeIndex outcome;
    int bin;
    int64_t count;
    double mean_p;
    double observed;
  };
  // Every match counts once for each outcome: home has 7 chances of 0 and 6 of 1, and the draw has
  // 13 of 0. Bins without a match are left out, so the draw has no top bin. A chance of 1 belongs
  // to bin 9, although 1 * 10 would point to a bin 10.
  const Bin expected[] = {
      {kHomeWinIndex, 0, 7, 0, 0}, {kHomeWinIndex, 9, 6, 1, 1}, {kDrawIndex, 0, 13, 0, 0},
      {kAwayWinIndex, 0, 6, 0, 0}, {kAwayWinIndex, 9, 7, 1, 1},
  };
  ASSERT_EQ(evaluation.calibration.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const CalibrationBin& bin = evaluation.calibration[i];
    const Bin& want = expected[i];
    EXPECT_EQ(bin.outcome, want.outcome) << i;
    EXPECT_EQ(bin.bin, want.bin) << i;
    EXPECT_EQ(bin.count, want.count) << i;
    // Means of nothing but zeros or nothing but ones are exact, so no tolerance is needed.
    EXPECT_EQ(bin.mean_p, want.mean_p) << i;
    EXPECT_EQ(bin.observed, want.observed) << i;
  }
}

}  // namespace
}  // namespace kanaboshi
