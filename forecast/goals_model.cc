#include "forecast/goals_model.h"

#include <Eigen/Dense>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace kanaboshi {
namespace {

constexpr int kMaxIterations = 100;
constexpr int kMaxHalvings = 60;
constexpr double kGradientTolerance = 1e-8;
// Near the optimum a full step gains less than the rounding of a sum over
// thousands of matches; an objective lower by no more than this share of its
// size counts as not fallen, or the halving would stall there.
constexpr double kObjectiveRounding = 1e-12;
// The first shift of the diagonal when the negated Hessian is not positive
// definite, as a share of its largest diagonal entry; each retry takes ten
// times more.
constexpr double kFirstDamping = 1e-10;
constexpr int kMaxDampings = 30;
constexpr int kMaxPredictedGoals = 10;

constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();

using Vector = Eigen::VectorXd;
using Matrix = Eigen::MatrixXd;
using Vector3 = Eigen::Vector3d;
using Matrix3 = Eigen::Matrix3d;

// The Newton vector: mu, home, rho, then the attack and the defence of each
// team that plays, in the order of their compressed numbers.
constexpr int kMu = 0;
constexpr int kHome = 1;
constexpr int kRho = 2;
constexpr int kTeamParameters = 3;

// The scores that tau corrects, in the order of Pairing::low.
constexpr int kLowScores = 4;
constexpr std::array<std::pair<int32_t, int32_t>, kLowScores> kLowScore = {
    {{0, 0}, {0, 1}, {1, 0}, {1, 1}}};

// The matches of one pairing (home and away team, in compressed numbers),
// summed: they share their two means, so that the likelihood of all of them
// depends on their scores only through these sums.
struct Pairing {
  int home = 0;
  int away = 0;
  double weight = 0;      // the sum of the weights
  double home_goals = 0;  // of weight x goals
  double away_goals = 0;
  std::array<double, kLowScores> low{};  // the weights of each low score
  // weight x (log x! + log y!): the part of the objective that no parameter
  // moves, kept so that the objective is the log-likelihood itself.
  double log_factorials = 0;
};

struct Compressed {
  std::vector<Pairing> pairings;
  std::vector<int32_t> team_of;  // the team number of each compressed number
};

int AttackIndex(int team) { return kTeamParameters + team; }
int DefenceIndex(int team, int teams) { return kTeamParameters + teams + team; }

bool Usable(const GoalsMatch& m, int32_t teams) {
  return m.home >= 0 && m.home < teams && m.away >= 0 && m.away < teams && m.home_goals >= 0 &&
         m.away_goals >= 0 && std::isfinite(m.weight) && m.weight > 0;
}

void AddMatch(const GoalsMatch& m, Pairing* p) {
  const double x = m.home_goals, y = m.away_goals;
  p->weight += m.weight;
  p->home_goals += m.weight * x;
  p->away_goals += m.weight * y;
  for (int s = 0; s < kLowScores; ++s) {
    if (kLowScore[s] == std::pair(m.home_goals, m.away_goals)) p->low[s] += m.weight;
  }
  p->log_factorials += m.weight * (std::lgamma(x + 1) + std::lgamma(y + 1));
}

// Only the teams that play enter the Newton system: the others' gradient is
// -2 x attack, so they are 0 at the optimum, and they would only widen it.
Compressed Compress(std::span<const GoalsMatch> matches, int32_t teams) {
  Compressed c;
  std::vector<int> number(static_cast<size_t>(teams), -1);
  auto compressed = [&](int32_t team) {
    int& n = number[static_cast<size_t>(team)];
    if (n < 0) {
      n = static_cast<int>(c.team_of.size());
      c.team_of.push_back(team);
    }
    return n;
  };
  std::map<std::pair<int, int>, Pairing> pairings;
  for (const GoalsMatch& m : matches) {
    if (!Usable(m, teams)) continue;
    const int home = compressed(m.home), away = compressed(m.away);
    Pairing& p = pairings[{home, away}];
    p.home = home;
    p.away = away;
    AddMatch(m, &p);
  }
  for (const auto& entry : pairings) c.pairings.push_back(entry.second);
  return c;
}

// The correction tau of a low score and its derivatives in log lambda,
// log nu and rho.
struct Tau {
  double value = 1;
  Vector3 gradient = Vector3::Zero();
  Matrix3 hessian = Matrix3::Zero();
};

double TauValue(int32_t x, int32_t y, double lambda, double nu, double rho) {
  if (x == 0 && y == 0) return 1 - lambda * nu * rho;
  if (x == 0 && y == 1) return 1 + lambda * rho;
  if (x == 1 && y == 0) return 1 + nu * rho;
  if (x == 1 && y == 1) return 1 - rho;
  return 1;
}

Tau DeriveTau(int low_score, double lambda, double nu, double rho) {
  const auto [x, y] = kLowScore[low_score];
  Tau t;
  t.value = TauValue(x, y, lambda, nu, rho);
  if (x == 0 && y == 0) {
    const double product = lambda * nu;
    t.gradient = Vector3(-product * rho, -product * rho, -product);
    t.hessian.topLeftCorner<2, 2>().setConstant(-product * rho);
    t.hessian(0, 2) = t.hessian(1, 2) = t.hessian(2, 0) = t.hessian(2, 1) = -product;
  } else if (x == 0 && y == 1) {
    t.gradient = Vector3(lambda * rho, 0, lambda);
    t.hessian(0, 0) = lambda * rho;
    t.hessian(0, 2) = t.hessian(2, 0) = lambda;
  } else if (x == 1 && y == 0) {
    t.gradient = Vector3(0, nu * rho, nu);
    t.hessian(1, 1) = nu * rho;
    t.hessian(1, 2) = t.hessian(2, 1) = nu;
  } else {
    t.gradient = Vector3(0, 0, -1);
  }
  return t;
}

// The two log means of a pairing: log lambda and log nu.
struct LogMeans {
  double home = 0;
  double away = 0;
};

LogMeans LogMeansOf(const Pairing& p, const Vector& theta, int teams) {
  return {
      theta[kMu] + theta[kHome] + theta[AttackIndex(p.home)] - theta[DefenceIndex(p.away, teams)],
      theta[kMu] + theta[AttackIndex(p.away)] - theta[DefenceIndex(p.home, teams)]};
}

// The sum of weight x log P(x, y) over the pairing's matches, without the
// log factorials; -inf where a tau is not positive or a mean overflows, so
// that the line search refuses the point.
double WeightedLogChance(const Pairing& p, const LogMeans& eta, double rho) {
  const double lambda = std::exp(eta.home), nu = std::exp(eta.away);
  if (!std::isfinite(lambda) || !std::isfinite(nu)) return kMinusInfinity;
  double sum =
      p.home_goals * eta.home - p.weight * lambda + p.away_goals * eta.away - p.weight * nu;
  for (int s = 0; s < kLowScores; ++s) {
    if (p.low[s] == 0) continue;
    const double tau = TauValue(kLowScore[s].first, kLowScore[s].second, lambda, nu, rho);
    if (!(tau > 0)) return kMinusInfinity;
    sum += p.low[s] * std::log(tau);
  }
  return std::isfinite(sum) ? sum : kMinusInfinity;
}

double Penalty(const Vector& theta) {
  return theta.tail(theta.size() - kTeamParameters).squaredNorm();
}

// The objective, the only thing the line search needs.
double Objective(const std::vector<Pairing>& pairings, const Vector& theta, int teams) {
  double sum = -Penalty(theta);
  for (const Pairing& p : pairings) {
    sum += WeightedLogChance(p, LogMeansOf(p, theta, teams), theta[kRho]) - p.log_factorials;
    if (!std::isfinite(sum)) return kMinusInfinity;
  }
  return sum;
}

struct Derivatives {
  Vector gradient;
  Matrix negated_hessian;
};

// The gradient and Hessian of a pairing's weighted log P(x, y) in log
// lambda, log nu and rho.
struct LocalDerivatives {
  Vector3 gradient;
  Matrix3 hessian;
};

LocalDerivatives DeriveLogChances(const Pairing& p, const LogMeans& eta, double rho) {
  const double lambda = std::exp(eta.home), nu = std::exp(eta.away);
  LocalDerivatives d;
  d.gradient = Vector3(p.home_goals - p.weight * lambda, p.away_goals - p.weight * nu, 0);
  d.hessian = Matrix3::Zero();
  d.hessian(0, 0) = -p.weight * lambda;
  d.hessian(1, 1) = -p.weight * nu;
  for (int s = 0; s < kLowScores; ++s) {
    if (p.low[s] == 0) continue;
    const Tau tau = DeriveTau(s, lambda, nu, rho);
    const Vector3 log_tau_gradient = tau.gradient / tau.value;
    d.gradient += p.low[s] * log_tau_gradient;
    d.hessian +=
        p.low[s] * (tau.hessian / tau.value - log_tau_gradient * log_tau_gradient.transpose());
  }
  return d;
}

// How log lambda, log nu and rho move with the seven parameters a match
// touches: mu, home, rho, the home side's attack and defence, the away
// side's attack and defence.
Eigen::Matrix<double, 3, 7> MatchJacobian() {
  Eigen::Matrix<double, 3, 7> j;
  j << 1, 1, 0, 1, 0, 0, -1,  //
      1, 0, 0, 0, -1, 1, 0,   //
      0, 0, 1, 0, 0, 0, 0;
  return j;
}

// Adds the derivatives of a pairing, in log lambda, log nu and rho, to the
// seven parameters they touch.
void AddPairing(const Pairing& p, const LocalDerivatives& local, int teams, Derivatives* o) {
  static const Eigen::Matrix<double, 3, 7> kJacobian = MatchJacobian();
  const Eigen::Matrix<double, 7, 1> gradient = kJacobian.transpose() * local.gradient;
  const Eigen::Matrix<double, 7, 7> hessian = kJacobian.transpose() * local.hessian * kJacobian;
  // A team playing itself gives two entries the same index: they add up.
  const std::array<int, 7> index = {kMu,
                                    kHome,
                                    kRho,
                                    AttackIndex(p.home),
                                    DefenceIndex(p.home, teams),
                                    AttackIndex(p.away),
                                    DefenceIndex(p.away, teams)};
  for (int r = 0; r < 7; ++r) {
    o->gradient[index[r]] += gradient[r];
    for (int c = 0; c < 7; ++c) o->negated_hessian(index[r], index[c]) -= hessian(r, c);
  }
}

Derivatives Derive(const std::vector<Pairing>& pairings, const Vector& theta, int teams) {
  const Eigen::Index n = theta.size();
  Derivatives o{Vector::Zero(n), Matrix::Zero(n, n)};
  for (const Pairing& p : pairings) {
    AddPairing(p, DeriveLogChances(p, LogMeansOf(p, theta, teams), theta[kRho]), teams, &o);
  }
  const Eigen::Index penalised = n - kTeamParameters;
  o.gradient.tail(penalised) -= 2 * theta.tail(penalised);
  o.negated_hessian.diagonal().tail(penalised).array() += 2;
  return o;
}

// At a bound with the gradient pushing outward rho stays where it is: its
// row and column leave the system and its gradient counts as 0.
void FixRhoAtBound(const Vector& theta, Derivatives* at) {
  const double rho = theta[kRho], g = at->gradient[kRho];
  const bool pushed_out = (rho <= -kGoalsRhoBound && g < 0) || (rho >= kGoalsRhoBound && g > 0);
  if (!pushed_out) return;
  at->gradient[kRho] = 0;
  at->negated_hessian.row(kRho).setZero();
  at->negated_hessian.col(kRho).setZero();
  at->negated_hessian(kRho, kRho) = 1;
}

// A parameter that no match moves (rho without a low score, everything
// without a match) has a zero row: it stays where it is rather than forcing
// the damping onto every other direction.
void FixUnmoved(Derivatives* at) {
  Matrix& a = at->negated_hessian;
  for (Eigen::Index k = 0; k < kTeamParameters; ++k) {
    if (at->gradient[k] == 0 && a.row(k).isZero(0)) a(k, k) = 1;
  }
}

// The Newton step, damped Levenberg style with a growing multiple of the
// identity until the matrix factors and the step climbs; nothing when no
// damping serves.
std::optional<Vector> AscentStep(const Derivatives& at) {
  const Matrix& a = at.negated_hessian;
  const Eigen::Index n = a.rows();
  const double first = kFirstDamping * std::max(1.0, a.diagonal().cwiseAbs().maxCoeff());
  double shift = 0;
  for (int k = 0; k <= kMaxDampings; ++k, shift = shift == 0 ? first : shift * 10) {
    const Eigen::LLT<Matrix> llt(a + shift * Matrix::Identity(n, n));
    if (llt.info() != Eigen::Success) continue;
    Vector step = llt.solve(at.gradient);
    if (step.allFinite() && step.dot(at.gradient) > 0) return step;
  }
  return std::nullopt;
}

Vector ColdStart(const std::vector<Pairing>& pairings, int teams) {
  double goals = 0, weight = 0;
  for (const Pairing& p : pairings) {
    goals += p.home_goals + p.away_goals;
    weight += p.weight;
  }
  Vector theta = Vector::Zero(kTeamParameters + 2 * teams);
  const double mean = goals / (2 * weight);
  // No goal at all (or no match) leaves mu at 0; the fit takes it down.
  if (std::isfinite(mean) && mean > 0) theta[kMu] = std::log(mean);
  return theta;
}

double Clamp(double rho) { return std::clamp(rho, -kGoalsRhoBound, kGoalsRhoBound); }

double At(const std::vector<double>& values, int32_t team) {
  return team >= 0 && static_cast<size_t>(team) < values.size() ? values[team] : 0;
}

Vector WarmStart(const GoalsModel& start, const Compressed& c) {
  const int teams = static_cast<int>(c.team_of.size());
  Vector theta(kTeamParameters + 2 * teams);
  theta[kMu] = start.mu;
  theta[kHome] = start.home;
  theta[kRho] = Clamp(start.rho);
  for (int k = 0; k < teams; ++k) {
    theta[AttackIndex(k)] = At(start.attack, c.team_of[k]);
    theta[DefenceIndex(k, teams)] = At(start.defence, c.team_of[k]);
  }
  return theta;
}

GoalsModel AsModel(const Vector& theta, const Compressed& c, int32_t teams) {
  const int playing = static_cast<int>(c.team_of.size());
  GoalsModel model{theta[kMu], theta[kHome], theta[kRho],
                   std::vector<double>(static_cast<size_t>(teams)),
                   std::vector<double>(static_cast<size_t>(teams))};
  for (int k = 0; k < playing; ++k) {
    model.attack[c.team_of[k]] = theta[AttackIndex(k)];
    model.defence[c.team_of[k]] = theta[DefenceIndex(k, playing)];
  }
  return model;
}

// Pois(k; mean) for k = 0 to kMaxPredictedGoals, by the recurrence, which
// stays finite for any finite mean (it underflows to 0 for a huge one).
std::array<double, kMaxPredictedGoals + 1> PoissonChances(double mean) {
  std::array<double, kMaxPredictedGoals + 1> p;
  p[0] = std::exp(-mean);
  for (int k = 1; k <= kMaxPredictedGoals; ++k) p[k] = p[k - 1] * mean / k;
  return p;
}

// Moves `theta` along `step`, halved until the objective does not fall (rho
// clipped into its range, a point some match cannot have refused); false
// when no halving serves.
bool StepAlong(const std::vector<Pairing>& pairings, const Vector& step, Vector* theta,
               double* objective) {
  const int teams = static_cast<int>(theta->size() - kTeamParameters) / 2;
  double scale = 1;
  for (int halvings = 0; halvings <= kMaxHalvings; ++halvings, scale /= 2) {
    Vector next = *theta + scale * step;
    next[kRho] = Clamp(next[kRho]);
    const double there = Objective(pairings, next, teams);
    if (there >= *objective - kObjectiveRounding * std::abs(*objective)) {
      *theta = std::move(next);
      *objective = there;
      return true;
    }
  }
  return false;
}

}  // namespace

ExpectedGoals GoalsModel::Expected(int32_t home_team, int32_t away_team) const {
  return {std::exp(mu + home + At(attack, home_team) - At(defence, away_team)),
          std::exp(mu + At(attack, away_team) - At(defence, home_team))};
}

std::optional<OutcomeProbabilities> GoalsModel::Probabilities(int32_t home_team,
                                                              int32_t away_team) const {
  const ExpectedGoals mean = Expected(home_team, away_team);
  const auto home_chances = PoissonChances(mean.home);
  const auto away_chances = PoissonChances(mean.away);
  OutcomeProbabilities sums{};
  for (int x = 0; x <= kMaxPredictedGoals; ++x) {
    for (int y = 0; y <= kMaxPredictedGoals; ++y) {
      const double tau = TauValue(x, y, mean.home, mean.away, rho);
      const int outcome = x > y ? kHomeWinIndex : x == y ? kDrawIndex : kAwayWinIndex;
      sums[outcome] += tau * home_chances[x] * away_chances[y];
    }
  }
  // A side expected to score more than 1 / |rho| goals makes a low score's
  // tau, and so its chance, negative; it is summed as it is, and only an
  // outcome whose sum falls below 0 (by some millionths) counts as 0.
  for (double& s : sums) s = std::max(s, 0.0);
  const double total = sums[0] + sums[1] + sums[2];
  // The terms are bounded, so the sum is finite or NaN (a mean overflowed).
  if (!(total > 0)) return std::nullopt;
  for (double& s : sums) s /= total;
  return sums;
}

GoalsFit FitGoalsModel(std::span<const GoalsMatch> matches, int32_t teams,
                       const GoalsModel* start) {
  teams = std::max(teams, 0);
  const Compressed c = Compress(matches, teams);
  const int playing = static_cast<int>(c.team_of.size());
  GoalsFit fit;
  Vector theta = ColdStart(c.pairings, playing);
  double objective = Objective(c.pairings, theta, playing);
  if (start != nullptr) {
    // A start that some match cannot have (a tau below 0 with its rho) or
    // that is not finite gives way to the cold one.
    const Vector warm = WarmStart(*start, c);
    const double there = warm.allFinite() ? Objective(c.pairings, warm, playing) : kMinusInfinity;
    if (std::isfinite(there)) theta = warm, objective = there;
  }
  if (!std::isfinite(objective)) {
    fit.reason = NoModelReason::kNoConvergence;
    return fit;
  }
  for (;; ++fit.iterations) {
    Derivatives at = Derive(c.pairings, theta, playing);
    if (!at.gradient.allFinite() || !at.negated_hessian.allFinite()) {
      fit.reason = NoModelReason::kSingularHessian;
      return fit;
    }
    FixRhoAtBound(theta, &at);
    FixUnmoved(&at);
    if (at.gradient.norm() <= kGradientTolerance) break;
    if (fit.iterations == kMaxIterations) {
      fit.reason = NoModelReason::kNoConvergence;
      return fit;
    }
    const std::optional<Vector> step = AscentStep(at);
    if (!step) {
      fit.reason = NoModelReason::kSingularHessian;
      return fit;
    }
    if (!StepAlong(c.pairings, *step, &theta, &objective)) {
      fit.reason = NoModelReason::kNoConvergence;
      return fit;
    }
  }
  fit.model = AsModel(theta, c, teams);
  fit.reason = NoModelReason::kNone;
  return fit;
}

}  // namespace kanaboshi
