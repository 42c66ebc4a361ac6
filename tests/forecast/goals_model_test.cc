#include "forecast/goals_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace kanaboshi {
namespace {

constexpr int kLeagueTeams = 20;

// A league drawn from known parameters with a fixed seed: every ordered pair
// of teams eight times, 3,040 matches, the older ones weighing less. The
// attacks and the defences add up to 0, as the penalty makes the fit's do.
struct SimulatedLeague {
  GoalsModel truth;
  std::vector<GoalsMatch> matches;
};

GoalsModel LeagueTruth() {
  GoalsModel truth{0.15, 0.3, -0.08, {}, {}};
  for (int i = 0; i < kLeagueTeams; ++i) {
    truth.attack.push_back(0.3 * std::sin(2 * std::numbers::pi * i / kLeagueTeams));
    truth.defence.push_back(0.25 * std::cos(2 * std::numbers::pi * 3 * i / kLeagueTeams));
  }
  return truth;
}

// The score of one match drawn from the model's matrix of 0-0 to 10-10.
GoalsMatch DrawMatch(const GoalsModel& truth, int home, int away, std::mt19937* random) {
  const ExpectedGoals mean = truth.Expected(home, away);
  std::vector<double> chances;
  for (int x = 0; x <= 10; ++x) {
    for (int y = 0; y <= 10; ++y) {
      double tau = 1;
      if (x == 0 && y == 0) tau = 1 - mean.home * mean.away * truth.rho;
      if (x == 0 && y == 1) tau = 1 + mean.home * truth.rho;
      if (x == 1 && y == 0) tau = 1 + mean.away * truth.rho;
      if (x == 1 && y == 1) tau = 1 - truth.rho;
      chances.push_back(tau * std::exp(-mean.home - mean.away) * std::pow(mean.home, x) *
                        std::pow(mean.away, y) / std::tgamma(x + 1) / std::tgamma(y + 1));
    }
  }
  const int score = std::discrete_distribution<int>(chances.begin(), chances.end())(*random);
  return {home, away, score / 11, score % 11, 1};
}

SimulatedLeague SimulateLeague() {
  SimulatedLeague league{LeagueTruth(), {}};
  std::mt19937 random(20270103);
  for (int round = 0; round < 8; ++round) {
    for (int home = 0; home < kLeagueTeams; ++home) {
      for (int away = 0; away < kLeagueTeams; ++away) {
        if (home == away) continue;
        GoalsMatch m = DrawMatch(league.truth, home, away, &random);
        m.weight = std::pow(0.5, (7 - round) / 4.0);
        league.matches.push_back(m);
      }
    }
  }
  return league;
}

// The penalised log-likelihood, in long double so that its finite
// differences resolve a gradient far below the fit's tolerance.
long double Objective(const std::vector<GoalsMatch>& matches, const GoalsModel& m) {
  long double sum = 0;
  for (size_t k = 0; k < m.attack.size(); ++k) {
    sum -= static_cast<long double>(m.attack[k]) * m.attack[k] +
           static_cast<long double>(m.defence[k]) * m.defence[k];
  }
  for (const GoalsMatch& g : matches) {
    const long double log_lambda =
        static_cast<long double>(m.mu) + m.home + m.attack[g.home] - m.defence[g.away];
    const long double log_nu =
        static_cast<long double>(m.mu) + m.attack[g.away] - m.defence[g.home];
    const long double lambda = std::exp(log_lambda), nu = std::exp(log_nu);
    const int x = g.home_goals, y = g.away_goals;
    long double tau = 1;
    if (x == 0 && y == 0) tau = 1 - lambda * nu * m.rho;
    if (x == 0 && y == 1) tau = 1 + lambda * m.rho;
    if (x == 1 && y == 0) tau = 1 + nu * m.rho;
    if (x == 1 && y == 1) tau = 1 - m.rho;
    sum += g.weight * (std::log(tau) + x * log_lambda - lambda - std::lgamma(x + 1.0L) +
                       y * log_nu - nu - std::lgamma(y + 1.0L));
  }
  return sum;
}

// Every parameter of a model, mu, home and rho first, so that a test can
// move one at a time.
std::vector<double*> Parameters(GoalsModel* m) {
  std::vector<double*> p = {&m->mu, &m->home, &m->rho};
  for (double& a : m->attack) p.push_back(&a);
  for (double& d : m->defence) p.push_back(&d);
  return p;
}

// The objective's central differences in each parameter.
std::vector<double> NumericGradient(const std::vector<GoalsMatch>& matches, GoalsModel m) {
  constexpr double kStep = 1e-5;
  std::vector<double> gradient;
  for (double* p : Parameters(&m)) {
    const double at = *p;
    *p = at + kStep;
    const long double up = Objective(matches, m);
    *p = at - kStep;
    const long double down = Objective(matches, m);
    *p = at;
    gradient.push_back(static_cast<double>((up - down) / (2 * kStep)));
  }
  return gradient;
}

void ExpectStationary(const std::vector<GoalsMatch>& matches, const GoalsModel& model,
                      bool rho_free = true) {
  const std::vector<double> gradient = NumericGradient(matches, model);
  for (size_t k = 0; k < gradient.size(); ++k) {
    if (k == 2 && !rho_free) continue;
    EXPECT_NEAR(gradient[k], 0, 1e-6) << "parameter " << k;
  }
}

void ExpectSameModel(const GoalsModel& a, const GoalsModel& b, double tolerance) {
  EXPECT_NEAR(a.mu, b.mu, tolerance);
  EXPECT_NEAR(a.home, b.home, tolerance);
  EXPECT_NEAR(a.rho, b.rho, tolerance);
  ASSERT_EQ(a.attack.size(), b.attack.size());
  ASSERT_EQ(a.defence.size(), b.defence.size());
  for (size_t k = 0; k < a.attack.size(); ++k) {
    EXPECT_NEAR(a.attack[k], b.attack[k], tolerance) << "team " << k;
    EXPECT_NEAR(a.defence[k], b.defence[k], tolerance) << "team " << k;
  }
}

struct HandCase {
  std::string name;
  GoalsModel model;
  int32_t home_team;
  int32_t away_team;
  ExpectedGoals expected;
  OutcomeProbabilities chances;
};

// The chances were summed over the 121 scores by a separate program from the
// means alone; the means follow from the log-linear rule by hand.
TEST(GoalsModelTest, ChancesMatchAHandComputedMatrix) {
  const GoalsModel two_teams{0.1, 0.25, -0.12, {0.2, -0.1}, {0.05, -0.15}};
  const GoalsModel high_scoring{1.0, 0.3, 0.3, {}, {}};
  // lambda 0.05 and nu 8: tau(1, 0) = 1 - 8 x 0.3 leaves the home win's sum
  // at -1.8e-5.
  const GoalsModel lopsided{std::log(8.0), std::log(0.05 / 8), -0.3, {}, {}};
  const std::vector<HandCase> cases = {
      {"strong home side",
       two_teams,
       0,
       1,
       {std::exp(0.7), std::exp(-0.05)},
       {0.608423979198999, 0.232703813033052, 0.158872207767949}},
      {"a team outside the vectors is average",
       two_teams,
       1,
       -1,
       {std::exp(0.25), std::exp(0.25)},
       {0.351914172760273, 0.296171654479454, 0.351914172760273}},
      {"a 0-0 tau below 0 counts as it is",
       high_scoring,
       3,
       -1,
       {std::exp(1.3), std::exp(1.0)},
       {0.5731173124156561, 0.14123200899091332, 0.2856506785934305}},
      {"a home win's sum below 0 counts as 0",
       lopsided,
       0,
       1,
       {0.05, 8},
       {0, 0.000536672933841654 / (0.000536672933841654 + 0.815367583547394),
        0.815367583547394 / (0.000536672933841654 + 0.815367583547394)}},
  };
  for (const HandCase& c : cases) {
    const ExpectedGoals mean = c.model.Expected(c.home_team, c.away_team);
    EXPECT_NEAR(mean.home, c.expected.home, 1e-13) << c.name;
    EXPECT_NEAR(mean.away, c.expected.away, 1e-13) << c.name;
    const std::optional<OutcomeProbabilities> p = c.model.Probabilities(c.home_team, c.away_team);
    ASSERT_TRUE(p) << c.name;
    for (int k = 0; k < kOutcomes; ++k) EXPECT_NEAR((*p)[k], c.chances[k], 1e-12) << c.name;
    EXPECT_NEAR((*p)[0] + (*p)[1] + (*p)[2], 1, 1e-15) << c.name;
  }
}

// Means of e^700 leave every Poisson chance 0; means of e^800 overflow and
// make them NaN.
TEST(GoalsModelTest, NoChancesWhenTheMatrixIsZeroOrNotFinite) {
  for (const double mu : {700.0, 800.0}) {
    const GoalsModel model{mu, 0, 0.1, {}, {}};
    EXPECT_FALSE(model.Probabilities(0, 1)) << mu;
  }
}

class GoalsFitTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    league_ = new SimulatedLeague(SimulateLeague());
    cold_ = new GoalsFit(FitGoalsModel(league_->matches, kLeagueTeams));
  }
  static void TearDownTestSuite() {
    delete cold_;
    delete league_;
  }

  static const SimulatedLeague* league_;
  static const GoalsFit* cold_;
};

const SimulatedLeague* GoalsFitTest::league_ = nullptr;
const GoalsFit* GoalsFitTest::cold_ = nullptr;

TEST_F(GoalsFitTest, RecoversTheParametersOfASimulatedLeague) {
  ASSERT_TRUE(cold_->model);
  EXPECT_EQ(cold_->reason, NoModelReason::kNone);
  const GoalsModel& fit = *cold_->model;
  const GoalsModel& truth = league_->truth;
  EXPECT_NEAR(fit.mu, truth.mu, 0.05);
  EXPECT_NEAR(fit.home, truth.home, 0.05);
  EXPECT_NEAR(fit.rho, truth.rho, 0.06);
  ASSERT_EQ(fit.attack.size(), static_cast<size_t>(kLeagueTeams));
  double squares = 0;
  for (int k = 0; k < kLeagueTeams; ++k) {
    EXPECT_NEAR(fit.attack[k], truth.attack[k], 0.2) << "team " << k;
    EXPECT_NEAR(fit.defence[k], truth.defence[k], 0.2) << "team " << k;
    squares += std::pow(fit.attack[k] - truth.attack[k], 2);
    squares += std::pow(fit.defence[k] - truth.defence[k], 2);
  }
  EXPECT_LT(std::sqrt(squares / (2 * kLeagueTeams)), 0.08);
}

TEST_F(GoalsFitTest, FitIsAMaximumOfThePenalisedLikelihood) {
  ASSERT_TRUE(cold_->model);
  ExpectStationary(league_->matches, *cold_->model);
  // And a maximum, not a saddle: moving any one parameter either way lowers it.
  GoalsModel moved = *cold_->model;
  const long double best = Objective(league_->matches, moved);
  for (double* p : Parameters(&moved)) {
    for (const double step : {-1e-3, 1e-3}) {
      *p += step;
      EXPECT_LT(Objective(league_->matches, moved), best);
      *p -= step;
    }
  }
}

TEST_F(GoalsFitTest, WarmStartGivesTheColdFit) {
  ASSERT_TRUE(cold_->model);
  // The previous round's fit: without the latest matches, and knowing fewer
  // teams, whose parameters then start at 0.
  const std::vector<GoalsMatch> earlier(league_->matches.begin(), league_->matches.end() - 200);
  GoalsFit previous = FitGoalsModel(earlier, kLeagueTeams - 2);
  ASSERT_TRUE(previous.model);
  GoalsFit warm = FitGoalsModel(league_->matches, kLeagueTeams, &*previous.model);
  ASSERT_TRUE(warm.model);
  ExpectSameModel(*warm.model, *cold_->model, 1e-9);
  EXPECT_LT(warm.iterations, cold_->iterations);
  // From its own fit it is done at once.
  const GoalsFit again = FitGoalsModel(league_->matches, kLeagueTeams, &*cold_->model);
  ASSERT_TRUE(again.model);
  EXPECT_EQ(again.iterations, 0);
  // Far starts: one under which the league's 0-0s would have a tau below 0
  // (lambda nu near e^4.3 with rho 0.3) gives way to the cold one; from means
  // near e^-5 the full Newton steps overshoot far and are halved.
  const std::vector<GoalsModel> far = {{2, 0.3, kGoalsRhoBound, {}, {}}, {-5, 0, 0, {}, {}}};
  for (const GoalsModel& start : far) {
    const GoalsFit from_far = FitGoalsModel(league_->matches, kLeagueTeams, &start);
    ASSERT_TRUE(from_far.model) << start.mu;
    ExpectSameModel(*from_far.model, *cold_->model, 1e-9);
  }
}

TEST_F(GoalsFitTest, MatchesOutsideTheRulesAndTeamsWithoutOneAreLeftOut) {
  ASSERT_TRUE(cold_->model);
  std::vector<GoalsMatch> matches = league_->matches;
  constexpr int kTeams = kLeagueTeams + 3;  // three teams that never play
  matches.push_back({-1, 0, 2, 0, 1});
  matches.push_back({0, kTeams, 0, 3, 1});
  matches.push_back({1, 2, -1, 0, 1});
  matches.push_back({1, 2, 5, 0, 0});
  matches.push_back({1, 2, 5, 0, -1});
  matches.push_back({1, 2, 5, 0, std::numeric_limits<double>::quiet_NaN()});
  matches.push_back({1, 2, 5, 0, std::numeric_limits<double>::infinity()});
  // A start that gives the idle teams something: they still come out 0.
  GoalsModel start = *cold_->model;
  start.attack.assign(kTeams, 0.4);
  start.defence.assign(kTeams, -0.4);
  const GoalsFit fit = FitGoalsModel(matches, kTeams, &start);
  ASSERT_TRUE(fit.model);
  GoalsModel played = *fit.model;
  for (int k = kLeagueTeams; k < kTeams; ++k) {
    EXPECT_EQ(played.attack[k], 0) << "team " << k;
    EXPECT_EQ(played.defence[k], 0) << "team " << k;
  }
  played.attack.resize(kLeagueTeams);
  played.defence.resize(kLeagueTeams);
  ExpectSameModel(played, *cold_->model, 1e-9);
}

struct BoundCase {
  std::string name;
  std::vector<std::pair<int, int>> extra_scores;
  int times;  // each of them added
  double bound;
};

// Low scores beyond what the Poisson parts expect push rho out of its range:
// extra 0-0s and 1-1s downward, extra 1-0s and 0-1s upward. There it stops,
// the rest of the fit still at its optimum.
TEST_F(GoalsFitTest, RhoStopsAtTheBoundTheScoresPushItTo) {
  const std::vector<BoundCase> cases = {
      {"draws 0-0 and 1-1", {{0, 0}, {1, 1}}, 150, -kGoalsRhoBound},
      {"wins 1-0 and 0-1", {{1, 0}, {0, 1}}, 400, kGoalsRhoBound},
  };
  for (const BoundCase& c : cases) {
    std::vector<GoalsMatch> matches = league_->matches;
    for (int n = 0; n < c.times; ++n) {
      for (const auto& [x, y] : c.extra_scores) {
        matches.push_back({n % kLeagueTeams, (n + 1 + n / kLeagueTeams) % kLeagueTeams, x, y, 1});
      }
    }
    const GoalsFit fit = FitGoalsModel(matches, kLeagueTeams);
    ASSERT_TRUE(fit.model) << c.name;
    EXPECT_EQ(fit.model->rho, c.bound) << c.name;
    ExpectStationary(matches, *fit.model, /*rho_free=*/false);
    // The objective climbs outward: rho inside the range is worse.
    GoalsModel inside = *fit.model;
    inside.rho -= 1e-3 * c.bound / kGoalsRhoBound;
    EXPECT_LT(Objective(matches, inside), Objective(matches, *fit.model)) << c.name;
  }
}

struct DegenerateCase {
  std::string name;
  std::vector<GoalsMatch> matches;
  int32_t teams;
  bool fits;  // a model must come out; else a reason will do as well
};

std::vector<GoalsMatch> Repeated(int n, const GoalsMatch& m) { return {static_cast<size_t>(n), m}; }

std::vector<GoalsMatch> RoundRobin(int teams, int rounds, int32_t silent_team) {
  std::vector<GoalsMatch> matches;
  for (int r = 0; r < rounds; ++r) {
    for (int h = 0; h < teams; ++h) {
      for (int a = 0; a < teams; ++a) {
        if (h == a) continue;
        const int x = (h + r) % 4, y = (a + 2 * r) % 3;
        matches.push_back({h, a, h == silent_team ? 0 : x, a == silent_team ? 0 : y, 1});
      }
    }
  }
  return matches;
}

std::vector<GoalsMatch> WithScore(std::vector<GoalsMatch> matches, int x, int y) {
  for (GoalsMatch& m : matches) m.home_goals = x, m.away_goals = y;
  return matches;
}

std::vector<GoalsMatch> WithWeights(std::vector<GoalsMatch> matches,
                                    const std::vector<double>& weights) {
  for (size_t k = 0; k < matches.size(); ++k) matches[k].weight = weights[k % weights.size()];
  return matches;
}

// Whatever the matches, the fit gives a finite model whose chances are
// chances, or says why not; it never loops for good.
TEST(GoalsFitDegenerateTest, InputsGiveFiniteChancesOrAReason) {
  const std::vector<DegenerateCase> cases = {
      {"no match", {}, 4, true},
      {"no team", {}, 0, true},
      {"one team playing itself", Repeated(120, {0, 0, 2, 1, 1}), 1, true},
      {"every match 0-0", WithScore(RoundRobin(6, 5, -1), 0, 0), 6, true},
      {"every match 1-1", WithScore(RoundRobin(6, 5, -1), 1, 1), 6, true},
      {"a team that never scores", RoundRobin(6, 5, 2), 6, true},
      {"99-99 scores", Repeated(120, {0, 1, 99, 99, 1}), 2, true},
      {"99-0 scores", Repeated(120, {1, 0, 99, 0, 1}), 2, true},
      {"huge weights spread", WithWeights(RoundRobin(6, 4, -1), {1e-300, 1e300, 1, 1e150}), 6,
       false},
      {"tiny weights", WithWeights(RoundRobin(6, 4, -1), {1e-300}), 6, true},
  };
  for (const DegenerateCase& c : cases) {
    const GoalsFit fit = FitGoalsModel(c.matches, c.teams);
    EXPECT_LE(fit.iterations, 100) << c.name;
    if (!fit.model) {
      EXPECT_FALSE(c.fits) << c.name;
      EXPECT_TRUE(fit.reason == NoModelReason::kSingularHessian ||
                  fit.reason == NoModelReason::kNoConvergence)
          << c.name;
      continue;
    }
    EXPECT_EQ(fit.reason, NoModelReason::kNone) << c.name;
    const GoalsModel& m = *fit.model;
    EXPECT_TRUE(std::isfinite(m.mu) && std::isfinite(m.home) && std::isfinite(m.rho)) << c.name;
    EXPECT_LE(std::abs(m.rho), kGoalsRhoBound) << c.name;
    ASSERT_EQ(m.attack.size(), static_cast<size_t>(c.teams)) << c.name;
    ASSERT_EQ(m.defence.size(), static_cast<size_t>(c.teams)) << c.name;
    for (int32_t k = 0; k < c.teams; ++k) {
      EXPECT_TRUE(std::isfinite(m.attack[k]) && std::isfinite(m.defence[k])) << c.name;
    }
    for (int32_t home = -1; home < c.teams; ++home) {
      for (int32_t away = -1; away < c.teams; ++away) {
        const std::optional<OutcomeProbabilities> p = m.Probabilities(home, away);
        if (!p) continue;
        for (const double chance : *p) {
          EXPECT_GE(chance, 0) << c.name;
          EXPECT_LE(chance, 1) << c.name;
        }
        EXPECT_NEAR((*p)[0] + (*p)[1] + (*p)[2], 1, 1e-12) << c.name;
      }
    }
  }
}

}  // namespace
}  // namespace kanaboshi
