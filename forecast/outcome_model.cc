#include "forecast/outcome_model.h"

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

// The parameters in the order of the Newton vector: beta, a, b.
OrderedLogit AsModel(const Vector3& v) { return {v[0], v[1], v[2]}; }

// s(z) and s(-z) = 1 - s(z), from one exponential and without the
// cancellation.
struct Logistic {
  double s = 0;
  double s_neg = 0;
};

Logistic LogisticAt(double z) {
  const double e = std::exp(-std::abs(z));  // never overflows
  const double big = 1 / (1 + e);           // s(|z|)
  const double small = e / (1 + e);         // s(-|z|)
  return z >= 0 ? Logistic{big, small} : Logistic{small, big};
}

// ln s(z) and ln s(-z), from one exponential and one logarithm, finite far in
// the tails where log(s(z)) would underflow.
Logistic LogLogisticAt(double z) {
  const double e = std::exp(-std::abs(z));
  const double log1p_e = std::log1p(e);
  return z >= 0 ? Logistic{-log1p_e, -z - log1p_e} : Logistic{z - log1p_e, -log1p_e};
}

// The draw's chance s(v) - s(u) is s(v) s(-u) (1 - e^(u - v)), a form that
// keeps its logarithm and its derivatives finite when both cut points lie
// deep in one tail. u - v = a - b, the same for every group.
double DrawGap(const Vector3& theta) { return -std::expm1(theta[1] - theta[2]); }

// The cut points of a group, u = a - beta d and v = b - beta d.
struct CutPoints {
  double u = 0;
  double v = 0;
};

CutPoints CutPointsAt(const Vector3& theta, double d) {
  return {theta[1] - theta[0] * d, theta[2] - theta[0] * d};
}

// Only the line search needs it: the logarithms are the costly part.
double LogLikelihood(const TrainingSet& training, const Vector3& theta) {
  const double log_gap = std::log(DrawGap(theta));
  double sum = 0;
  for (const auto& [difference, c] : training.by_difference()) {
    const CutPoints cut = CutPointsAt(theta, difference);
    const Logistic at_u = LogLogisticAt(cut.u);
    const Logistic at_v = LogLogisticAt(cut.v);
    sum += c[kAwayWinIndex] * at_u.s + c[kHomeWinIndex] * at_v.s_neg +
           c[kDrawIndex] * (at_v.s + at_u.s_neg + log_gap);
  }
  return sum;
}

// A group's log-likelihood's derivatives in u and v.
struct GroupDerivatives {
  double du = 0, dv = 0, duu = 0, dvv = 0, duv = 0;
};

GroupDerivatives Derive(const CutPoints& cut, double gap, const OutcomeCounts& c) {
  GroupDerivatives t;
  const double home = c[kHomeWinIndex], draw = c[kDrawIndex], away = c[kAwayWinIndex];
  const Logistic at_u = LogisticAt(cut.u);
  const Logistic at_v = LogisticAt(cut.v);
  t.du = away * at_u.s_neg;
  t.duu = -away * at_u.s * at_u.s_neg;
  t.dv = -home * at_v.s;
  t.dvv = -home * at_v.s * at_v.s_neg;
  if (draw > 0) {
    const double up = at_v.s_neg / (at_u.s_neg * gap);  // d/dv of ln P(draw)
    const double down = at_u.s / (at_v.s * gap);        // -d/du of ln P(draw)
    t.du -= draw * down;
    t.dv += draw * up;
    t.duu += draw * (-down * (1 - 2 * at_u.s) - down * down);
    t.dvv += draw * (up * (1 - 2 * at_v.s) - up * up);
    t.duv += draw * up * down;
  }
  return t;
}

struct Derivatives {
  Vector3 gradient = Vector3::Zero();
  Matrix3 hessian = Matrix3::Zero();
};

Derivatives Derive(const TrainingSet& training, const Vector3& theta) {
  Derivatives o;
  const double gap = DrawGap(theta);
  for (const auto& [d, counts] : training.by_difference()) {
    const GroupDerivatives t = Derive(CutPointsAt(theta, d), gap, counts);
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

void TrainingSet::Change(double difference, OutcomeIndex outcome, int64_t step) {
  OutcomeCounts& counts = by_difference_[difference];
  counts[outcome] += step;
  totals_[outcome] += step;
  matches_ += step;
  if (counts[0] == 0 && counts[1] == 0 && counts[2] == 0) by_difference_.erase(difference);
}

ModelFit FitOrderedLogit(const TrainingSet& training, const std::optional<OrderedLogit>& start) {
  ModelFit fit;
  if (training.matches() < kMinTrainingMatches) return fit;
  const OutcomeCounts& totals = training.totals();
  if (std::any_of(totals.begin(), totals.end(), [](int64_t n) { return n == 0; })) {
    fit.reason = NoModelReason::kOutcomeMissing;
    return fit;
  }
  const double tolerance = kGradientTolerancePerMatch * static_cast<double>(training.matches());
  Vector3 theta = start && start->a < start->b ? Vector3(start->beta, start->a, start->b)
                                               : StartingPoint(training);
  double log_likelihood = LogLikelihood(training, theta);
  Derivatives at = Derive(training, theta);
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
      const double there = LogLikelihood(training, next);
      const double rounding = kLogLikelihoodRounding * std::abs(log_likelihood);
      if (!(there >= log_likelihood - rounding)) continue;
      theta = next;
      log_likelihood = there;
      at = Derive(training, theta);
      break;
    }
  }
  fit.model = AsModel(theta);
  fit.reason = NoModelReason::kNone;
  return fit;
}

}  // namespace kanaboshi
