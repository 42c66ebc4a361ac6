/*
 * Each decided match is scored twice, by the forecast's chances and by its round's card base
 * rates, so that both means rest on the same matches. EvaluateForecasts walks forecasts and rounds
 * in step by index, sums a round on its own, then folds it into the total. The calibration bins
 * take the forecast's chances alone. Sums become means only at the end of a round or of the range,
 * and only where something was counted.
 */
#include "forecast/scores.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kanaboshi {
namespace {

namespace f = round_card_format;

// Truncates, so 0.37 gives 3.7 and bin 3; the clamp brings a chance of 1, which gives 10, back
// into bin 9.
int BinOf(double p) {
  return std::clamp(static_cast<int>(p * kCalibrationBins), 0, kCalibrationBins - 1);
}

void Accumulate(const MatchScores& s, MatchScores* sum) {
  sum->rps += s.rps;
  sum->brier += s.brier;
  sum->log_loss += s.log_loss;
}

struct ScoreSums {
  MatchScores model;
  MatchScores base;
  int64_t matches = 0;

  void Add(const MatchScores& m, const MatchScores& b) {
    Accumulate(m, &model);
    Accumulate(b, &base);
    ++matches;
  }
  void Add(const ScoreSums& other) {
    Accumulate(other.model, &model);
    Accumulate(other.base, &base);
    matches += other.matches;
  }
};

// `n` must be above 0; EvaluateForecasts checks the count before each call.
MatchScores Mean(const MatchScores& sum, int64_t n) {
  const double count = static_cast<double>(n);
  return {sum.rps / count, sum.brier / count, sum.log_loss / count};
}

struct BinSums {
  int64_t count = 0;
  double p = 0;
  int64_t happened = 0;
};

using Calibration = std::array<std::array<BinSums, kCalibrationBins>, kOutcomes>;

// A match enters one bin per outcome: chances 0.52, 0.26 and 0.22 with a home win count in home
// bin 5, draw bin 2 and away bin 2, and only the home bin gains a `happened`.
void AddToCalibration(const OutcomeProbabilities& p, OutcomeIndex outcome, Calibration* bins) {
  for (int k = 0; k < kOutcomes; ++k) {
    BinSums& bin = (*bins)[k][BinOf(p[k])];
    ++bin.count;
    bin.p += p[k];
    if (k == outcome) ++bin.happened;
  }
}

std::vector<CalibrationBin> CalibrationTable(const Calibration& bins) {
  std::vector<CalibrationBin> table;
  for (int k = 0; k < kOutcomes; ++k) {
    for (int b = 0; b < kCalibrationBins; ++b) {
      const BinSums& sums = bins[k][b];
      if (sums.count == 0) continue;
      const double n = static_cast<double>(sums.count);
      table.push_back({static_cast<OutcomeIndex>(k), b, sums.count, sums.p / n,
                       static_cast<double>(sums.happened) / n});
    }
  }
  return table;
}

}  // namespace

MatchScores ScoreForecast(const OutcomeProbabilities& p, OutcomeIndex outcome) {
  OutcomeProbabilities o{};
  o[outcome] = 1;
  const double home_gap = p[kHomeWinIndex] - o[kHomeWinIndex];
  const double home_or_draw_gap = home_gap + p[kDrawIndex] - o[kDrawIndex];
  MatchScores s;
  // With chances 0.5, 0.3 and 0.2 and a home win the gaps are -0.5 and -0.2, so the score is (0.25
  // + 0.04) / 2 = 0.145.
  s.rps = (home_gap * home_gap + home_or_draw_gap * home_or_draw_gap) / 2;
  for (int k = 0; k < kOutcomes; ++k) s.brier += (p[k] - o[k]) * (p[k] - o[k]);
  // A chance that underflowed to 0 scores as the smallest normal number, so
  // that one match cannot make the mean infinite.
  s.log_loss = -std::log(std::max(p[outcome], DBL_MIN));
  return s;
}

Evaluation EvaluateForecasts(std::span<const RoundForecast> forecasts,
                             std::span<const RoundCard> rounds, int32_t from, int32_t to) {
  Evaluation evaluation;
  evaluation.from = from;
  evaluation.to = to;
  ScoreSums all;
  Calibration bins{};
  for (size_t r = 0; r < forecasts.size() && r < rounds.size(); ++r) {
    const RoundForecast& forecast = forecasts[r];
    if (forecast.round < from || forecast.round > to) continue;
    ScoreSums round;
    for (size_t k = 0; k < f::kMatches; ++k) {
      const auto outcome = OutcomeOfResult(rounds[r].result[k]);
      if (!outcome) continue;
      const OutcomeProbabilities& p = forecast.matches[k].p;
      round.Add(ScoreForecast(p, *outcome), ScoreForecast(forecast.card_base_rates, *outcome));
      AddToCalibration(p, *outcome, &bins);
    }
    if (round.matches == 0) continue;
    // Adds sums, not means, so a round weighs in the summary by its number of decided matches.
    all.Add(round);
    evaluation.rounds.push_back({forecast.round, round.matches,
                                 Mean(round.model, round.matches).rps,
                                 Mean(round.base, round.matches).rps});
  }
  if (all.matches > 0) {
    EvaluationSummary& s = evaluation.summary.emplace();
    s.matches = all.matches;
    s.model = Mean(all.model, all.matches);
    s.base = Mean(all.base, all.matches);
    // Model 0.18 against base 0.20 gives 0.1; below 0 the model did worse than the base rates.
    s.skill = s.base.rps > 0 ? 1 - s.model.rps / s.base.rps : 0;
  }
  evaluation.calibration = CalibrationTable(bins);
  return evaluation;
}

}  // namespace kanaboshi
