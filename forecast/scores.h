// How good the walk-forward forecasts were: proper scores of every decided
// match against its round's card base rates (the one yardstick of every
// model), and the calibration of the chances.
#ifndef KANABOSHI_FORECAST_SCORES_H_
#define KANABOSHI_FORECAST_SCORES_H_

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "data/format/round_card.h"
#include "forecast/outcome_model.h"
#include "forecast/walk_forward.h"

namespace kanaboshi {

// Lower is better for all three.
struct MatchScores {
  double rps = 0;       // ranked probability score, over the order home, draw, away
  double brier = 0;     // sum of the squared errors of the three chances
  double log_loss = 0;  // -ln of the chance of what happened
};

MatchScores ScoreForecast(const OutcomeProbabilities& p, OutcomeIndex outcome);

struct RoundEvaluation {
  int32_t round = 0;
  int64_t matches = 0;  // decided matches scored
  double rps = 0;       // means over them
  double rps_base = 0;
};

// Means over every scored match.
struct EvaluationSummary {
  int64_t matches = 0;
  MatchScores model;
  MatchScores base;
  double skill = 0;  // 1 - RPS / RPS of the base rates
};

// Of the matches whose chance of `outcome` fell in [bin / 10, (bin + 1) / 10)
// (a chance of 1 in bin 9): how many, their mean chance and how often the
// outcome happened.
struct CalibrationBin {
  OutcomeIndex outcome = kHomeWinIndex;
  int bin = 0;
  int64_t count = 0;
  double mean_p = 0;
  double observed = 0;
};

inline constexpr int kCalibrationBins = 10;

struct Evaluation {
  int32_t from = 0;
  int32_t to = 0;
  std::vector<RoundEvaluation> rounds;       // those with a decided match
  std::optional<EvaluationSummary> summary;  // nothing when no match was scored
  std::vector<CalibrationBin> calibration;   // by outcome, then bin; empty bins left out
};

// Scores the decided matches of the rounds `from` to `to` of `forecasts`
// against `rounds`, which hold the same rounds in the same order.
Evaluation EvaluateForecasts(std::span<const RoundForecast> forecasts,
                             std::span<const RoundCard> rounds, int32_t from, int32_t to);

}  // namespace kanaboshi

#endif  // KANABOSHI_FORECAST_SCORES_H_
