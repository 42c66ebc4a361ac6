// The goals model: each side's goals Poisson, with a correction of the four
// low scores for their dependence, fitted by penalised maximum likelihood to
// weighted league matches.
//
// For home team i and away team j:
//   log lambda = mu + home + attack_i - defence_j   (the home side's mean)
//   log nu     = mu + attack_j - defence_i          (the away side's mean)
//   P(x, y)    = tau(x, y) Pois(x; lambda) Pois(y; nu)
// with tau(0,0) = 1 - lambda nu rho, tau(0,1) = 1 + lambda rho,
// tau(1,0) = 1 + nu rho, tau(1,1) = 1 - rho and 1 for every other score.
#ifndef KANABOSHI_FORECAST_GOALS_MODEL_H_
#define KANABOSHI_FORECAST_GOALS_MODEL_H_

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "forecast/outcome_model.h"

namespace kanaboshi {

struct GoalsMatch {
  int32_t home = 0;  // team numbers, 0 to teams - 1
  int32_t away = 0;
  int32_t home_goals = 0;  // 0-99, the 90-minute score
  int32_t away_goals = 0;
  double weight = 1;  // > 0
};

// The two sides' mean goals, lambda and nu.
struct ExpectedGoals {
  double home = 0;
  double away = 0;
};

inline constexpr double kGoalsRhoBound = 0.3;  // rho lies in [-0.3, 0.3]

struct GoalsModel {
  double mu = 0;
  double home = 0;
  double rho = 0;
  std::vector<double> attack;  // by team number
  std::vector<double> defence;

  // A team number outside the vectors (such as -1, a team the league never
  // showed) is an average team: attack and defence 0.
  ExpectedGoals Expected(int32_t home_team, int32_t away_team) const;

  // The chances of home win, draw and away win from P(x, y) over the scores
  // 0-0 to 10-10, divided by their sum; an outcome whose scores sum below 0
  // (a tau below 0 can make them) counts as 0. Nothing when that matrix is
  // not finite or sums to 0.
  std::optional<OutcomeProbabilities> Probabilities(int32_t home_team, int32_t away_team) const;
};

struct GoalsFit {
  std::optional<GoalsModel> model;
  NoModelReason reason = NoModelReason::kNone;  // kSingularHessian or kNoConvergence without one
  int iterations = 0;                           // Newton steps taken
};

// Maximises sum of weight x log P(home goals, away goals) minus the sum of
// attack^2 + defence^2 over the teams, with mu, home and rho unpenalised and
// rho within its bounds, by Newton's method until the gradient (without its
// rho component when rho sits at a bound it is pushed against) has a
// Euclidean norm of at most 1e-8; at most 100 steps.
//
// `teams` is the size of the returned vectors. A team without a match is 0
// in them. A match whose team number is outside 0 to teams - 1, whose goals
// are negative or whose weight is not a positive finite number is left out.
// From `start` when given (the previous round's fit: teams beyond its
// vectors start at 0), else from mu the log of the weighted mean goals and
// everything else 0.
GoalsFit FitGoalsModel(std::span<const GoalsMatch> matches, int32_t teams,
                       const GoalsModel* start = nullptr);

}  // namespace kanaboshi

#endif  // KANABOSHI_FORECAST_GOALS_MODEL_H_
