#include "predict/outcome_model.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>

namespace kanaboshi {
namespace {

constexpr int kMaxIterations = 100;
constexpr int kMaxHalvings = 60;
constexpr double kGradientTolerancePerMatch = 1e-9;
// Near the optimum a full step gains less than the rounding of a sum over
// hundreds of matches, so a log-likelihood lower by no more than this share
// of its size counts as not fallen; otherwise the halving would stall there.
constexpr double kLogLikelihoodRounding = 1e-12;
// Pivots below this share of the largest count as zero: a Hessian that
// singular leaves a direction the matches cannot fix, such as beta when every
// difference is the same.
constexpr double kSingularThreshold = 1e-10;

using Vector3 = Eigen::Vector3d;
using Matrix3 = Eigen::Matrix3d;

double Sigmoid(double z) {
  if (z >= 0) return 1 / (1 + std::exp(-z));
  const double e = std::exp(z);
  return e / (1 + e);
}

// ln s(z), without the underflow of log(Sigmoid(z)) far in the tails.
double LogSigmoid(double z) {
  return z >= 0 ? -std::log1p(std::exp(-z)) : z - std::log1p(std::exp(z));
}

// The parameters in the order of the Newton vector: beta, a, b.
OrderedLogit AsModel(const Vector3& v) { return {v[0], v[1], v[2]}; }

// The log-likelihood of one group's matches and its derivatives in u = a -
// beta d and v = b - beta d.
struct GroupTerms {
  double log_likelihood = 0;
  double du = 0, dv = 0, duu = 0, dvv = 0, duv = 0;
};

// With E = 1 - e^(u-v), the draw's chance s(v) - s(u) is s(v) s(-u) E, a form
// that keeps its logarithm and its derivatives finite when both cut points
// lie deep in one tail.
GroupTerms Terms(double u, double v, const OutcomeCounts& c) {
  GroupTerms t;
  const double home = c[kHomeWinIndex], draw = c[kDrawIndex], away = c[kAwayWinIndex];
  if (away > 0) {
    t.log_likelihood += away * LogSigmoid(u);
    t.du += away * Sigmoid(-u);
    t.duu -= away * Sigmoid(u) * Sigmoid(-u);
  }
  if (home > 0) {
    t.log_likelihood += home * LogSigmoid(-v);
    t.dv -= home * Sigmoid(v);
    t.dvv -= home * Sigmoid(v) * Sigmoid(-v);
  }
  if (draw > 0) {
    const double gap = -std::expm1(u - v);
    t.log_likelihood += draw * (LogSigmoid(v) + LogSigmoid(-u) + std::log(gap));
    const double up = Sigmoid(-v) / (Sigmoid(-u) * gap);  // d/dv of ln P(draw)
    const double down = Sigmoid(u) / (Sigmoid(v) * gap);  // -d/du of ln P(draw)
    t.du -= draw * down;
    t.dv += draw * up;
    t.duu += draw * (-down * (1 - 2 * Sigmoid(u)) - down * down);
    t.dvv += draw * (up * (1 - 2 * Sigmoid(v)) - up * up);
    t.duv += draw * up * down;
  }
  return t;
}

struct Objective {
  double log_likelihood = 0;
  Vector3 gradient = Vector3::Zero();
  Matrix3 hessian = Matrix3::Zero();
};

Objective Evaluate(const TrainingSet& training, const Vector3& theta) {
  Objective o;
  for (const auto& [difference, counts] : training.by_difference()) {
    const double d = static_cast<double>(difference);
    const GroupTerms t = Terms(theta[1] - theta[0] * d, theta[2] - theta[0] * d, counts);
    o.log_likelihood += t.log_likelihood;
    // Chain rule: du/da = dv/db = 1, du/dbeta = dv/dbeta = -d.
    o.gradient += Vector3(-d * (t.du + t.dv), t.du, t.dv);
    o.hessian(0, 0) += d * d * (t.duu + 2 * t.duv + t.dvv);
    o.hessian(0, 1) += -d * (t.duu + t.duv);
    o.hessian(0, 2) += -d * (t.duv + t.dvv);
    o.hessian(1, 1) += t.duu;
    o.hessian(1, 2) += t.duv;
    o.hessian(2, 2) += t.dvv;
  }
  o.hessian(1, 0) = o.hessian(0, 1);
  o.hessian(2, 0) = o.hessian(0, 2);
  o.hessian(2, 1) = o.hessian(1, 2);
  return o;
}

double Logit(double p) { return std::log(p / (1 - p)); }

// beta 0 and the cut points that reproduce the overall shares.
Vector3 StartingPoint(const TrainingSet& training) {
  const OutcomeCounts& c = training.totals();
  const double n = static_cast<double>(training.matches());
  const double away = c[kAwayWinIndex] / n;
  const double away_or_draw = (c[kAwayWinIndex] + c[kDrawIndex]) / n;
  return {0, Logit(away), Logit(away_or_draw)};
}

}  // namespace

std::optional<OutcomeIndex> OutcomeOfResult(int32_t result) {
  if (result == 1) return kHomeWinIndex;
  if (result == 0) return kDrawIndex;
  if (result == 2) return kAwayWinIndex;
  return std::nullopt;
}

int32_t ResultOfOutcome(int outcome) {
  static constexpr int32_t kResults[kOutcomes] = {1, 0, 2};
  return kResults[outcome];
}

OutcomeProbabilities BaseRates(const OutcomeCounts& counts) {
  const double n = static_cast<double>(counts[0] + counts[1] + counts[2]);
  OutcomeProbabilities rates;
  for (int k = 0; k < kOutcomes; ++k) rates[k] = (counts[k] + 1) / (n + kOutcomes);
  return rates;
}

OutcomeProbabilities OrderedLogit::Probabilities(double difference) const {
  const double u = a - beta * difference;
  const double v = b - beta * difference;
  const double away = Sigmoid(u);
  const double home = Sigmoid(-v);
  // Computed from its own factors rather than as 1 - home - away, which
  // would cancel to 0 or below in the tails. u - v is a - b, taken as such:
  // where beta times the difference overflows, u and v are infinite and
  // their difference is NaN.
  const double draw = Sigmoid(v) * Sigmoid(-u) * -std::expm1(a - b);
  return {home, draw, away};
}

void TrainingSet::Change(int64_t difference, OutcomeIndex outcome, int64_t step) {
  OutcomeCounts& counts = by_difference_[difference];
  counts[outcome] += step;
  totals_[outcome] += step;
  matches_ += step;
  if (counts[0] == 0 && counts[1] == 0 && counts[2] == 0) by_difference_.erase(difference);
}

ModelFit FitOrderedLogit(const TrainingSet& training) {
  ModelFit fit;
  if (training.matches() < kMinTrainingMatches) return fit;
  const OutcomeCounts& totals = training.totals();
  if (std::any_of(totals.begin(), totals.end(), [](int64_t n) { return n == 0; })) {
    fit.reason = NoModelReason::kOutcomeMissing;
    return fit;
  }
  const double tolerance = kGradientTolerancePerMatch * static_cast<double>(training.matches());
  Vector3 theta = StartingPoint(training);
  Objective at = Evaluate(training, theta);
  for (;; ++fit.iterations) {
    Eigen::FullPivLU<Matrix3> lu(at.hessian);
    lu.setThreshold(kSingularThreshold);
    if (!at.hessian.allFinite() || lu.rank() < 3) {
      fit.reason = NoModelReason::kSingularHessian;
      return fit;
    }
    if (at.gradient.cwiseAbs().maxCoeff() < tolerance) break;
    if (fit.iterations == kMaxIterations) {
      fit.reason = NoModelReason::kNoConvergence;
      return fit;
    }
    const Vector3 step = lu.solve(-at.gradient);
    double scale = 1;
    int halvings = 0;
    for (;; scale /= 2, ++halvings) {
      if (halvings > kMaxHalvings || !step.allFinite()) {
        fit.reason = NoModelReason::kNoConvergence;
        return fit;
      }
      const Vector3 next = theta + scale * step;
      if (!(next[1] < next[2])) continue;
      Objective there = Evaluate(training, next);
      const double rounding = kLogLikelihoodRounding * std::abs(at.log_likelihood);
      if (!(there.log_likelihood >= at.log_likelihood - rounding)) continue;
      theta = next;
      at = std::move(there);
      break;
    }
  }
  fit.model = AsModel(theta);
  fit.reason = NoModelReason::kNone;
  return fit;
}

}  // namespace kanaboshi
