#include "forecast/pools_value.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <string_view>

#include "data/io/error.h"
#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"
#include "forecast/line_values.h"

namespace kanaboshi {
namespace {

// A series stops once its terms fall below this share of its sum.
constexpr double kSeriesTolerance = 1e-18;

// Poisson(mu)'s chance of k, from logarithms so that neither e^-mu nor
// mu^k / k! leaves the range of a double on its own.
double PoissonChance(int64_t k, double mu) {
  const double kd = static_cast<double>(k);
  return std::exp(-mu + kd * std::log(mu) - std::lgamma(kd + 1));
}

// sum over k >= from of P(K = k) / (m + k) and of P(K = k). The terms rise
// up to the mode and fall after it, so the sum stops only where they fall.
struct UpperTail {
  double inverse = 0;
  double chance = 0;
};

UpperTail UpperTailOf(int64_t m, int64_t from, double mu) {
  UpperTail tail;
  double term = PoissonChance(from, mu);
  for (int64_t k = from; term > 0; ++k) {
    const double inverse_term = term / static_cast<double>(m + k);
    tail.inverse += inverse_term;
    tail.chance += term;
    if (inverse_term < kSeriesTolerance * tail.inverse) break;
    term *= mu / static_cast<double>(k + 1);
  }
  return tail;
}

// E[1 / (m + K)] = integral_0^1 t^(m-1) e^(-mu (1-t)) dt. For m = 1 it is
// (1 - e^-mu) / mu; integrating by parts gives I_m = (1 - (m-1) I_(m-1)) / mu,
// which loses nothing while mu >= m. Below that the series of the
// definition, all of whose terms are positive, is summed.
double MeanInverse(int64_t m, double mu) {
  if (mu == 0) return 1 / static_cast<double>(m);
  double first = -std::expm1(-mu) / mu;
  if (m == 1) return first;
  if (mu >= static_cast<double>(m)) {
    double value = first;
    for (int64_t j = 2; j <= m; ++j) value = (1 - static_cast<double>(j - 1) * value) / mu;
    return value;
  }
  return UpperTailOf(m, 0, mu).inverse;
}

// How many k >= 0 have pool / (m + k) above the cap: where the cap binds.
int64_t CappedCount(int64_t m, const PrizeClass& prize) {
  const double cap = *prize.cap;
  if (!(prize.pool > cap * static_cast<double>(m))) return 0;
  auto count = static_cast<int64_t>(std::ceil(prize.pool / cap - static_cast<double>(m)));
  while (count > 0 && !(prize.pool > cap * static_cast<double>(m + count - 1))) --count;
  while (prize.pool > cap * static_cast<double>(m + count)) ++count;
  return count;
}

}  // namespace

PoolsRoundInput PoolsRoundInputOf(const RoundProbabilities& p, const PoolsRound& round) {
  if (!round.sales) throw Error(messages::kPoolsNoSales);
  PoolsRoundInput input;
  input.p = p;
  for (size_t k = 0; k < round.shares.size(); ++k) {
    if (!round.shares[k]) throw Error(SjisFormat(messages::kPoolsNoMatchShares, k + 1));
    const MatchShares& shares = *round.shares[k];
    const double sum = std::accumulate(shares.begin(), shares.end(), 0.0);
    for (int o = 0; o < kOutcomes; ++o) input.s[k][o] = shares[o] / sum;
  }
  input.sales = static_cast<double>(*round.sales);
  input.carryover = static_cast<double>(round.carryover.value_or(0));
  if (round.cap) input.cap = static_cast<double>(*round.cap);
  return input;
}

bool HasPoolsFigures(const PoolsRound& round) {
  return round.sales &&
         std::ranges::all_of(round.shares, [](const auto& s) { return s.has_value(); });
}

RoundValueInput ValueInputOf(const RoundForecast& forecast, const RoundCard& card,
                             std::span<const PoolsRound> rows) {
  const bool open = card.result[0] == round_card_format::kUndecidedResult;
  RoundValueInput value;
  value.pools = PoolsForRound(rows, forecast.round, open);
  value.input = PoolsRoundInputOf(ChancesOf(forecast), value.pools.row);
  return value;
}

std::array<PrizeClass, kPrizeClasses> PrizeClassesOf(const PoolsRoundInput& input) {
  return PrizePools(input.sales, input.carryover, input.cap);
}

double OtherLines(const PoolsRoundInput& input) { return input.sales / kYenPerLine; }

std::array<double, kPrizeClasses> ExpectedOtherWinners(const PoolsRoundInput& input) {
  std::array<double, kPrizeClasses> q = {1, 0, 0};
  for (int i = 0; i < kPoolsMatches; ++i) {
    double right = 0;
    for (int o = 0; o < kOutcomes; ++o) right += input.p[i][o] * input.s[i][o];
    q = {q[0] * right, q[1] * right + q[0] * (1 - right), q[2] * right + q[1] * (1 - right)};
  }
  const double n = OtherLines(input);
  return {n * q[0], n * q[1], n * q[2]};
}

double ExpectedTakings(int64_t m, double mu, const PrizeClass& prize) {
  const double md = static_cast<double>(m);
  if (prize.cap && !(*prize.cap > 0)) return 0;
  if (mu == 0) return md * (prize.cap ? std::min(*prize.cap, prize.pool / md) : prize.pool / md);
  const int64_t capped = prize.cap ? CappedCount(m, prize) : 0;
  if (capped == 0) return md * prize.pool * MeanInverse(m, mu);
  // Where the cap binds each line takes the cap, past it its share of the
  // pool. The smaller side of the distribution is summed term by term so
  // that neither side is the difference of two near numbers.
  double capped_chance = 0;
  double uncapped_inverse = 0;
  if (mu <= static_cast<double>(capped)) {
    const UpperTail tail = UpperTailOf(m, capped, mu);
    capped_chance = 1 - tail.chance;
    uncapped_inverse = tail.inverse;
  } else {
    double head_inverse = 0;
    // Terms more than 40 standard deviations below the mean are below
    // e^-800: 0 in a double. Skipping them keeps a mean of billions from
    // walking every count below it.
    const auto first = static_cast<int64_t>(std::max(0.0, mu - 40 * std::sqrt(mu)));
    // Each term from the one before, each 64th from its logarithm again so
    // that the products' rounding does not pile up.
    double chance = 0;
    for (int64_t k = first; k < capped; ++k) {
      chance = (k - first) % 64 == 0 ? PoissonChance(k, mu) : chance * mu / static_cast<double>(k);
      capped_chance += chance;
      head_inverse += chance / static_cast<double>(m + k);
    }
    uncapped_inverse = MeanInverse(m, mu) - head_inverse;
  }
  return md * (*prize.cap * capped_chance + prize.pool * uncapped_inverse);
}

std::array<double, kPrizeClasses> PublicErrorChances(const RoundShares& s, const RoundOutcome& w) {
  std::array<double, kPrizeClasses> q = {1, 0, 0};
  for (int i = 0; i < kPoolsMatches; ++i) {
    const double right = s[i][w[i]];
    q = {q[0] * right, q[1] * right + q[0] * (1 - right), q[2] * right + q[1] * (1 - right)};
  }
  return q;
}

double LineValue(const PoolsRoundInput& input, const RoundOutcome& line) {
  const auto prizes = PrizeClassesOf(input);
  const double n = OtherLines(input);
  // The payout when the round ends `w`, `errors` away from the line.
  const auto payout = [&](const RoundOutcome& w, int errors) {
    double chance = 1;
    for (int i = 0; i < kPoolsMatches; ++i) chance *= input.p[i][w[i]];
    const double mu = n * PublicErrorChances(input.s, w)[errors];
    return chance * ExpectedTakings(1, mu, prizes[errors]);
  };
  RoundOutcome w = line;
  double value = payout(w, 0);
  for (int j = 0; j < kPoolsMatches; ++j) {
    for (int oj = 0; oj < kOutcomes; ++oj) {
      if (oj == line[j]) continue;
      w[j] = oj;
      value += payout(w, 1);
      for (int k = j + 1; k < kPoolsMatches; ++k) {
        for (int ok = 0; ok < kOutcomes; ++ok) {
          if (ok == line[k]) continue;
          w[k] = ok;
          value += payout(w, 2);
        }
        w[k] = line[k];
      }
    }
    w[j] = line[j];
  }
  return value;
}

std::optional<MarkSet> MarkSetOf(std::string_view marks) {
  static constexpr std::array<std::string_view, 7> kTexts = {"1",  "0",  "2",  "10",
                                                             "12", "02", "102"};
  static constexpr std::array<MarkSet, 7> kSets = {0b001, 0b010, 0b100, 0b011, 0b101, 0b110, 0b111};
  for (size_t k = 0; k < kTexts.size(); ++k) {
    if (marks == kTexts[k]) return kSets[k];
  }
  return std::nullopt;
}

int64_t TicketLineCount(const TicketMarkSets& ticket) {
  int64_t lines = 1;
  for (MarkSet marks : ticket) lines *= std::popcount(marks);
  return lines;
}

namespace {

// Truncated polynomials in x of degree 2: coefficient e counts e errors.
template <typename T>
using ErrorPolynomial = std::array<T, kPrizeClasses>;

template <typename T>
ErrorPolynomial<T> Times(const ErrorPolynomial<T>& a, T right, T wrong) {
  return {a[0] * right, a[1] * right + a[0] * wrong, a[2] * right + a[1] * wrong};
}

// The depth-first walk over the outcomes that leave at most two matches of a
// ticket uncovered, carrying each partial outcome's chance, its public error
// polynomial and the ticket's lines by errors.
class TicketWalk {
 public:
  TicketWalk(const PoolsRoundInput& input, const TicketMarkSets& ticket)
      : input_(input), ticket_(ticket), prizes_(PrizeClassesOf(input)), n_(OtherLines(input)) {}

  double Return() { return From(0, 1, {1, 0, 0}, {1, 0, 0}, 0); }

 private:
  double From(int match, double chance, const ErrorPolynomial<double>& q,
              const ErrorPolynomial<int64_t>& lines, int uncovered) {
    if (match == kPoolsMatches) return chance * Takings(q, lines);
    const MarkSet marks = ticket_[match];
    const int64_t count = std::popcount(marks);
    double sum = 0;
    for (int o = 0; o < kOutcomes; ++o) {
      const bool covered = (marks >> o & 1) != 0;
      if (!covered && uncovered == 2) continue;
      const double right = input_.s[match][o];
      // A covered outcome: one of the marks is right, the others wrong; an
      // uncovered one: every mark is wrong.
      const auto next_lines =
          covered ? Times<int64_t>(lines, 1, count - 1) : Times<int64_t>(lines, 0, count);
      sum += From(match + 1, chance * input_.p[match][o], Times(q, right, 1 - right), next_lines,
                  uncovered + (covered ? 0 : 1));
    }
    return sum;
  }

  double Takings(const ErrorPolynomial<double>& q, const ErrorPolynomial<int64_t>& lines) const {
    double sum = 0;
    for (int c = 0; c < kPrizeClasses; ++c) {
      if (lines[c] > 0) sum += ExpectedTakings(lines[c], n_ * q[c], prizes_[c]);
    }
    return sum;
  }

  const PoolsRoundInput& input_;
  const TicketMarkSets& ticket_;
  const std::array<PrizeClass, kPrizeClasses> prizes_;
  const double n_;
};

}  // namespace

double TicketReturn(const PoolsRoundInput& input, const TicketMarkSets& ticket) {
  return TicketWalk(input, ticket).Return();
}

LineSummary SummaryOfLine(const PoolsRoundInput& input, const RoundOutcome& line) {
  LineSummary summary;
  summary.line = line;
  ErrorPolynomial<double> right = {1, 0, 0};
  for (int i = 0; i < kPoolsMatches; ++i) {
    right = Times(right, input.p[i][line[i]], 1 - input.p[i][line[i]]);
  }
  summary.p13 = right[0];
  summary.p12 = right[1];
  summary.p11 = right[2];
  summary.value = LineValue(input, line);
  PoolsRoundInput without = input;
  without.carryover = 0;
  summary.value_without_carryover = LineValue(without, line);
  return summary;
}

RoundOutcome FavouriteLine(const RoundShares& s) {
  RoundOutcome line{};
  for (int i = 0; i < kPoolsMatches; ++i) {
    line[i] = static_cast<int>(std::max_element(s[i].begin(), s[i].end()) - s[i].begin());
  }
  return line;
}

RoundOutcome BestLine(const PoolsRoundInput& input) { return FirstBestLine(LineValues(input)); }

PoolsValue ValueOfRound(const PoolsRoundInput& input) {
  PoolsValue value;
  value.prizes = PrizeClassesOf(input);
  value.other_lines = OtherLines(input);
  value.expected_other_winners = ExpectedOtherWinners(input);
  value.best = SummaryOfLine(input, BestLine(input));
  value.favourite = SummaryOfLine(input, FavouriteLine(input.s));
  value.play = value.best.value > kYenPerLine;
  return value;
}

}  // namespace kanaboshi
