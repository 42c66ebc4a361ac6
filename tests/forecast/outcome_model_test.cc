/*
 * Checks the ordered logit that turns a rating difference into chances of home win, draw and away
 * win, with the training counts and base rates around it. Tests fill a TrainingSet match by match
 * and pass it to FitOrderedLogit, whose result holds either a model or the reason for having none.
 * A fit is judged by known parameters it must recover and by a likelihood summed here from the
 * model's chances.
 */
#include "forecast/outcome_model.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

namespace kanaboshi {
namespace {

// The order is beta, a, b, and a must stay below b, since the draw's chance is the gap between the
// two cumulative chances. At d = 0 this gives about 0.354 away, 0.256 draw and 0.389 home.
constexpr OrderedLogit kTruth = {0.04, -0.6, 0.45};

// Matches at each difference from -40 to 40 with the counts the model
// `truth` expects of `per_difference` matches, rounded: the fit of exact
// expectations must give back the parameters they came from.
TrainingSet ExpectedMatches(const OrderedLogit& truth, int per_difference) {
  TrainingSet training;
  for (int d = -40; d <= 40; ++d) {
    const OutcomeProbabilities p = truth.Probabilities(d);
    for (int k = 0; k < kOutcomes; ++k) {
      // Each count is rounded by itself, so a difference may get slightly more or fewer matches
      // than per_difference: at d = 0 with 2000, kTruth gives 779, 513 and 709, which is 2001.
      const long n = std::lround(p[k] * per_difference);
      for (long i = 0; i < n; ++i) training.Add(d, static_cast<OutcomeIndex>(k));
    }
  }
  return training;
}

void Add(TrainingSet* training, int64_t difference, OutcomeIndex outcome, int count) {
  for (int i = 0; i < count; ++i) training->Add(difference, outcome);
}

TEST(OrderedLogitTest, ChancesAreProbabilitiesForAnyDifference) {
  // With beta 5 the product with DBL_MAX overflows to infinity, so the chances must hold for
  // infinite arguments too; a NaN would fail both comparisons below.
  const OrderedLogit steep = {5, -1, 1};
  for (const double d : {-DBL_MAX, -1e9, -200.0, -1.0, 0.0, 0.3, 1.0, 200.0, 1e9, DBL_MAX}) {
    for (const OrderedLogit& model : {kTruth, steep}) {
      const OutcomeProbabilities p = model.Probabilities(d);
      for (const double chance : p) {
        EXPECT_GE(chance, 0) << d;
        EXPECT_LE(chance, 1) << d;
      }
      EXPECT_NEAR(p[0] + p[1] + p[2], 1, 1e-12) << d;
    }
  }
  // A higher difference moves weight from the away win to the home win.
  EXPECT_LT(kTruth.Probabilities(-10)[kHomeWinIndex], kTruth.Probabilities(10)[kHomeWinIndex]);
  EXPECT_GT(kTruth.Probabilities(-10)[kAwayWinIndex], kTruth.Probabilities(10)[kAwayWinIndex]);
  // At d = 0 the chances are those of the cut points alone.
  const OutcomeProbabilities even = kTruth.Probabilities(0);
  EXPECT_DOUBLE_EQ(even[kAwayWinIndex], 1 / (1 + std::exp(0.6)));
  EXPECT_DOUBLE_EQ(even[kHomeWinIndex], 1 - 1 / (1 + std::exp(-0.45)));
}

TEST(OrderedLogitTest, FitGivesBackTheParametersOfExactExpectations) {
  const ModelFit fit = FitOrderedLogit(ExpectedMatches(kTruth, 2000));
  ASSERT_TRUE(fit.model) << static_cast<int>(fit.reason);
  EXPECT_EQ(fit.reason, NoModelReason::kNone);
  // Beta has the tighter bound because the difference multiplies it: an error of 1e-3 shifts the
  // logit by 0.04 at d = 40.
  EXPECT_NEAR(fit.model->beta, kTruth.beta, 1e-3);
  EXPECT_NEAR(fit.model->a, kTruth.a, 1e-2);
  EXPECT_NEAR(fit.model->b, kTruth.b, 1e-2);
  EXPECT_LT(fit.iterations, 20);
  // From a start near the optimum, as a walk passes the previous round's.
  const ModelFit warm = FitOrderedLogit(ExpectedMatches(kTruth, 2000), *fit.model);
  ASSERT_TRUE(warm.model);
  EXPECT_LE(warm.iterations, 1);
  EXPECT_NEAR(warm.model->beta, fit.model->beta, 1e-9);
  EXPECT_NEAR(warm.model->b, fit.model->b, 1e-9);
}

TEST(OrderedLogitTest, FitIsAMaximumOfTheLikelihood) {
  TrainingSet training;
  // Every outcome occurs at every difference, so no beta separates them and the likelihood peaks
  // at finite parameters.
  Add(&training, -12, kAwayWinIndex, 30);
  Add(&training, -12, kDrawIndex, 12);
  Add(&training, -12, kHomeWinIndex, 9);
  Add(&training, 3, kAwayWinIndex, 20);
  Add(&training, 3, kDrawIndex, 15);
  Add(&training, 3, kHomeWinIndex, 25);
  Add(&training, 20, kAwayWinIndex, 5);
  Add(&training, 20, kDrawIndex, 10);
  Add(&training, 20, kHomeWinIndex, 31);
  const ModelFit fit = FitOrderedLogit(training);
  ASSERT_TRUE(fit.model);
  const auto log_likelihood = [&training](const OrderedLogit& m) {
    double sum = 0;
    for (const auto& [d, counts] : training.by_difference()) {
      const OutcomeProbabilities p = m.Probabilities(static_cast<double>(d));
      for (int k = 0; k < kOutcomes; ++k) sum += counts[k] * std::log(p[k]);
    }
    return sum;
  };
  const OrderedLogit& best = *fit.model;
  const double at_best = log_likelihood(best);
  // Both signs are tried because a fit stopped short of the top would still gain on one side.
  // Beta's step is a tenth since differences reach 20, where 1e-4 moves the logit by 2e-3.
  for (const double step : {1e-3, -1e-3}) {
    EXPECT_LT(log_likelihood({best.beta + step / 10, best.a, best.b}), at_best);
    EXPECT_LT(log_likelihood({best.beta, best.a + step, best.b}), at_best);
    EXPECT_LT(log_likelihood({best.beta, best.a, best.b + step}), at_best);
  }
}

TEST(OrderedLogitTest, DegenerateTrainingSetsHaveNoModel) {
  struct Case {
    const char* name;
    TrainingSet training;
    NoModelReason reason;
  };
  std::vector<Case> cases;
  {
    // All outcomes are present and the differences vary, so the count alone must refuse this set.
    TrainingSet few;
    Add(&few, -5, kAwayWinIndex, 33);
    Add(&few, 0, kDrawIndex, 33);
    Add(&few, 5, kHomeWinIndex, 33);
    cases.push_back({"99 matches", few, NoModelReason::kTooFewMatches});
  }
  {
    TrainingSet identical;
    // Exactly 100 matches pass the count check. The single difference would make the Hessian
    // singular too, so this also fixes which reason comes first.
    Add(&identical, 7, kHomeWinIndex, 100);
    cases.push_back({"100 identical matches", identical, NoModelReason::kOutcomeMissing});
  }
  {
    TrainingSet no_draw;
    Add(&no_draw, -5, kAwayWinIndex, 60);
    Add(&no_draw, 5, kHomeWinIndex, 60);
    cases.push_back({"no draw", no_draw, NoModelReason::kOutcomeMissing});
  }
  // With one difference d, adding t to beta and t * d to both a and b changes no chance: at d =
  // 12, beta + 0.1 is undone by cut points + 1.2. At d = 0 beta has no effect at all.
  for (const int64_t d : {int64_t{0}, int64_t{12}, int64_t{-99}}) {
    TrainingSet level;
    Add(&level, d, kAwayWinIndex, 40);
    Add(&level, d, kDrawIndex, 30);
    Add(&level, d, kHomeWinIndex, 50);
    cases.push_back({"every difference the same", level, NoModelReason::kSingularHessian});
  }
  for (const Case& c : cases) {
    const ModelFit fit = FitOrderedLogit(c.training);
    EXPECT_FALSE(fit.model) << c.name;
    EXPECT_EQ(fit.reason, c.reason) << c.name;
  }
}

TEST(OrderedLogitTest, SeparatedOutcomesEndWithinTheIterationsAndGiveProbabilities) {
  // Every away win below -10, every draw in between, every home win above
  // 10: the likelihood only approaches its top as beta grows without end.
  TrainingSet separated;
  for (int d = 11; d <= 60; ++d) {
    separated.Add(-d, kAwayWinIndex);
    separated.Add(d, kHomeWinIndex);
  }
  for (int d = -10; d <= 10; ++d) separated.Add(d, kDrawIndex);
  const ModelFit fit = FitOrderedLogit(separated);
  EXPECT_LE(fit.iterations, 100);
  if (!fit.model) return;
  for (int d = -100; d <= 100; ++d) {
    const OutcomeProbabilities p = fit.model->Probabilities(d);
    EXPECT_NEAR(p[0] + p[1] + p[2], 1, 1e-9) << d;
    for (const double chance : p) EXPECT_TRUE(chance >= 0 && chance <= 1) << d;
  }
}

TEST(TrainingSetTest, RemovingWhatWasAddedLeavesNoTrace) {
  TrainingSet training;
  training.Add(3, kDrawIndex);
  training.Add(-4, kHomeWinIndex);
  training.Add(3, kAwayWinIndex);
  training.Remove(3, kDrawIndex);
  training.Remove(3, kAwayWinIndex);
  EXPECT_EQ(training.matches(), 1);
  // The entry for 3 has to go once its counts are back to zero; a leftover of zeros would make the
  // size 2.
  EXPECT_EQ(training.by_difference().size(), 1u);
  EXPECT_EQ(training.by_difference().begin()->first, -4);
  EXPECT_EQ(training.totals(), (OutcomeCounts{1, 0, 0}));
}

TEST(BaseRatesTest, AddOneToEachCount) {
  const OutcomeProbabilities none = BaseRates({0, 0, 0});
  for (const double p : none) EXPECT_DOUBLE_EQ(p, 1.0 / 3);
  // These are 97 matches, so the home rate is (46 + 1) / (97 + 3) = 0.47.
  const OutcomeProbabilities rates = BaseRates({46, 24, 27});
  EXPECT_DOUBLE_EQ(rates[kHomeWinIndex], 47.0 / 100);
  EXPECT_DOUBLE_EQ(rates[kDrawIndex], 25.0 / 100);
  EXPECT_DOUBLE_EQ(rates[kAwayWinIndex], 28.0 / 100);
}

}  // namespace
}  // namespace kanaboshi
