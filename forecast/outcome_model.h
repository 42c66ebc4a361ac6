// The outcome model: an ordered logit that turns a match's rating difference
// into the chances of a home win, a draw and an away win, fitted by maximum
// likelihood to the matches of earlier rounds.
//
// With d = (home base + home bonus) - away base and s(z) = 1 / (1 + e^-z):
//   P(away win) = s(a - beta d)
//   P(draw)     = s(b - beta d) - s(a - beta d)
//   P(home win) = 1 - s(b - beta d)
// so a higher difference moves weight from the away win through the draw to
// the home win, and a < b keeps the draw's chance positive.
#ifndef KANABOSHI_FORECAST_OUTCOME_MODEL_H_
#define KANABOSHI_FORECAST_OUTCOME_MODEL_H_

#include <array>
#include <cstdint>
#include <map>
#include <optional>

namespace kanaboshi {

// Outcomes in the order the pools print them: home win "1", draw "0", away
// win "2".
enum OutcomeIndex : int { kHomeWinIndex = 0, kDrawIndex = 1, kAwayWinIndex = 2 };
inline constexpr int kOutcomes = 3;

// The index of a result digit 1, 0 or 2; nothing for an undecided match (99)
// or a digit that is no result.
std::optional<OutcomeIndex> OutcomeOfResult(int32_t result);

// The result digit of an outcome: 1, 0 or 2.
int32_t ResultOfOutcome(int outcome);

// Chances of home win, draw and away win, in that order.
using OutcomeProbabilities = std::array<double, kOutcomes>;

// How many matches ended each way, in outcome order.
using OutcomeCounts = std::array<int64_t, kOutcomes>;

// The shares of `counts` with one added to each count, (count + 1) / (n + 3):
// never 0, and a third each for no match at all.
OutcomeProbabilities BaseRates(const OutcomeCounts& counts);

struct OrderedLogit {
  double beta = 0;
  double a = 0;  // a < b
  double b = 0;

  // Each chance lies in [0, 1] and the three add up to 1 within rounding,
  // for any finite difference.
  OutcomeProbabilities Probabilities(double difference) const;
};

// Training matches grouped by rating difference: the likelihood depends only
// on how many matches of each difference ended each way, so a fit costs the
// number of distinct differences, not the number of matches. Differences of
// ratings are whole numbers, of Elo ratings any finite number.
class TrainingSet {
 public:
  void Add(double difference, OutcomeIndex outcome) { Change(difference, outcome, +1); }
  void Remove(double difference, OutcomeIndex outcome) { Change(difference, outcome, -1); }

  int64_t matches() const { return matches_; }
  const OutcomeCounts& totals() const { return totals_; }
  const std::map<double, OutcomeCounts>& by_difference() const { return by_difference_; }

 private:
  void Change(double difference, OutcomeIndex outcome, int64_t step);

  std::map<double, OutcomeCounts> by_difference_;
  OutcomeCounts totals_{};
  int64_t matches_ = 0;
};

// Why a round has no model and falls back to its base rates.
enum class NoModelReason {
  kNone,             // a model was fitted
  kTooFewMatches,    // fewer than kMinTrainingMatches
  kOutcomeMissing,   // no home win, no draw or no away win among them
  kSingularHessian,  // a Newton step could not be taken
  kNoConvergence,    // 100 iterations without reaching the tolerance
  kNoDate,           // a league model's round without a date
};

inline constexpr int64_t kMinTrainingMatches = 100;

struct ModelFit {
  std::optional<OrderedLogit> model;
  NoModelReason reason = NoModelReason::kTooFewMatches;
  int iterations = 0;
};

// The maximum-likelihood fit of `training` by Newton's method, from `start`
// when given (a walk over the rounds passes the previous round's fit, a few
// matches away from this one's) or else from beta 0 and the cut points of
// the overall shares; each step halved until the log-likelihood does not
// fall and a < b holds; done when the largest gradient component is below
// 1e-9 x the number of matches.
ModelFit FitOrderedLogit(const TrainingSet& training,
                         const std::optional<OrderedLogit>& start = std::nullopt);

}  // namespace kanaboshi

#endif  // KANABOSHI_FORECAST_OUTCOME_MODEL_H_
