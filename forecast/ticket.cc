#include "forecast/ticket.h"

#include <algorithm>

#include "predict/backtest.h"

namespace kanaboshi {
namespace {

constexpr int kMatches = static_cast<int>(round_card_format::kMatches);
// Chances that agree to this share count as equal: two products of the same
// chances in another order differ in their last bits.
constexpr double kTieTolerance = 1e-12;
constexpr double kImpossible = -1;

// The outcome indices, most likely first; ties keep the order 1, 0, 2.
std::array<int, kOutcomes> ByLikelihood(const OutcomeProbabilities& p) {
  std::array<int, kOutcomes> order = {kHomeWinIndex, kDrawIndex, kAwayWinIndex};
  std::stable_sort(order.begin(), order.end(), [&p](int x, int y) { return p[x] > p[y]; });
  return order;
}

// The chance that a match is covered by its `count` most likely marks; three
// marks cover every outcome.
double CoveredChance(const OutcomeProbabilities& p, int count) {
  if (count == kOutcomes) return 1;
  const auto order = ByLikelihood(p);
  double chance = 0;
  for (int k = 0; k < count; ++k) chance += p[order[k]];
  return chance;
}

bool AtLeast(double value, double target) { return value >= target * (1 - kTieTolerance); }

int64_t Combinations(int doubles, int triples) {
  int64_t n = 1;
  for (int k = 0; k < doubles; ++k) n *= 2;
  for (int k = 0; k < triples; ++k) n *= 3;
  return n;
}

// best[k][d][t]: the highest chance that matches k to 12 are all covered with
// exactly d doubles and t triples among them; kImpossible where they cannot
// be placed.
class CoverageTable {
 public:
  explicit CoverageTable(const RoundProbabilities& p) {
    for (int k = 0; k < kMatches; ++k) {
      for (int m = 1; m <= kOutcomes; ++m) covered_[k][m] = CoveredChance(p[k], m);
    }
    for (auto& by_doubles : best_) {
      for (auto& by_triples : by_doubles) by_triples.fill(kImpossible);
    }
    best_[kMatches][0][0] = 1;
    for (int k = kMatches - 1; k >= 0; --k) {
      for (int d = 0; d <= kMatches; ++d) {
        for (int t = 0; d + t <= kMatches; ++t) {
          for (int m = 1; m <= kOutcomes; ++m) {
            best_[k][d][t] = std::max(best_[k][d][t], With(k, m, d, t));
          }
        }
      }
    }
  }

  // The best of matches k to 12 with d doubles and t triples among them.
  double Best(int k, int d, int t) const { return best_[k][d][t]; }

  // Match k's chance with m marks times the best of the matches after it,
  // when d doubles and t triples are left for match k on.
  double With(int k, int m, int d, int t) const {
    const int next_d = d - (m == 2 ? 1 : 0);
    const int next_t = t - (m == 3 ? 1 : 0);
    if (next_d < 0 || next_t < 0) return kImpossible;
    const double rest = best_[k + 1][next_d][next_t];
    return rest < 0 ? kImpossible : covered_[k][m] * rest;
  }

 private:
  std::array<std::array<double, kOutcomes + 1>, kMatches> covered_{};
  std::array<std::array<std::array<double, kMatches + 1>, kMatches + 1>, kMatches + 1> best_;
};

// The numbers of marks, match by match, that reach the table's best with d
// doubles and t triples, taking the fewest marks first where that loses
// nothing.
std::array<int, kMatches> MarkCounts(const CoverageTable& table, int d, int t) {
  std::array<int, kMatches> counts{};
  for (int k = 0; k < kMatches; ++k) {
    const double best = table.Best(k, d, t);
    int m = 1;
    while (m < kOutcomes && !AtLeast(table.With(k, m, d, t), best)) ++m;
    counts[k] = m;
    d -= m == 2 ? 1 : 0;
    t -= m == 3 ? 1 : 0;
  }
  return counts;
}

// The chances that no, exactly one and exactly two matches are missed.
std::array<double, 3> MissChances(const std::array<double, kMatches>& covered) {
  std::array<double, 3> misses = {1, 0, 0};
  for (const double q : covered) {
    misses[2] = misses[2] * q + misses[1] * (1 - q);
    misses[1] = misses[1] * q + misses[0] * (1 - q);
    misses[0] *= q;
  }
  return misses;
}

}  // namespace

std::string MostLikelyMarks(const OutcomeProbabilities& p, int count) {
  const auto order = ByLikelihood(p);
  std::string marks;
  for (const int outcome : {kHomeWinIndex, kDrawIndex, kAwayWinIndex}) {
    if (std::find(order.begin(), order.begin() + count, outcome) != order.begin() + count) {
      marks += static_cast<char>('0' + ResultOfOutcome(outcome));
    }
  }
  return marks;
}

std::optional<Ticket> BestTicket(const RoundProbabilities& p, int64_t budget) {
  if (budget < kTicketMinBudget) return std::nullopt;
  const CoverageTable table(p);
  int best_d = 0, best_t = 0;  // one combination always fits
  for (int d = 0; d <= kMatches; ++d) {
    for (int t = 0; d + t <= kMatches; ++t) {
      const int64_t combinations = Combinations(d, t);
      if (combinations * kCombinationPrice > budget) continue;
      const double chance = table.Best(0, d, t);
      const double best = table.Best(0, best_d, best_t);
      const bool tied = AtLeast(chance, best) && AtLeast(best, chance);
      if (tied ? combinations < Combinations(best_d, best_t) : chance > best) {
        best_d = d;
        best_t = t;
      }
    }
  }
  const auto counts = MarkCounts(table, best_d, best_t);
  Ticket ticket;
  std::array<double, kMatches> covered{};
  for (int k = 0; k < kMatches; ++k) {
    ticket.marks[k] = MostLikelyMarks(p[k], counts[k]);
    covered[k] = CoveredChance(p[k], counts[k]);
  }
  ticket.combinations = Combinations(best_d, best_t);
  ticket.cost = ticket.combinations * kCombinationPrice;
  const auto misses = MissChances(covered);
  ticket.p13 = misses[0];
  ticket.p12plus = misses[0] + misses[1];
  ticket.p11plus = misses[0] + misses[1] + misses[2];
  return ticket;
}

bool IsTicketBudget(int64_t yen) {
  return yen >= kTicketMinBudget && yen <= kTicketMaxBudget && yen % kTicketBudgetStep == 0;
}

RoundProbabilities ChancesOf(const RoundForecast& forecast) {
  RoundProbabilities p;
  for (int k = 0; k < kMatches; ++k) p[k] = forecast.matches[k].p;
  return p;
}

std::optional<Ticket> BestTicketFor(const RoundForecast& forecast, int64_t budget) {
  return BestTicket(ChancesOf(forecast), budget);
}

}  // namespace kanaboshi
