#include "forecast/line_values.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kanaboshi {
namespace {

// Lines one a digit of LineIndex: 3^(12 - match).
constexpr std::array<int32_t, kPoolsMatches> Strides() {
  std::array<int32_t, kPoolsMatches> strides{};
  int32_t stride = 1;
  for (int i = kPoolsMatches - 1; i >= 0; --i) strides[i] = stride, stride *= kOutcomes;
  return strides;
}

constexpr std::array<int32_t, kPoolsMatches> kStrides = Strides();

// Lines of equal value this close count as equal.
constexpr double kEqualValue = 1e-9;

// What each outcome pays a line c errors away, outcome by outcome in the
// order of LineIndex, walking the matches with each partial outcome's
// chance and its public error polynomial.
class OutcomePayouts {
 public:
  explicit OutcomePayouts(const PoolsRoundInput& input)
      : input_(input), prizes_(PrizeClassesOf(input)), n_(OtherLines(input)) {
    for (auto& payouts : by_errors_) payouts.resize(kLinesOfRound);
  }

  std::array<std::vector<double>, kPrizeClasses> Take() && {
    From(0, 0, 1, {1, 0, 0});
    return std::move(by_errors_);
  }

 private:
  void From(int match, int32_t index, double chance, const std::array<double, kPrizeClasses>& q) {
    if (match == kPoolsMatches) {
      for (int c = 0; c < kPrizeClasses; ++c) {
        by_errors_[c][index] = chance * ExpectedTakings(1, n_ * q[c], prizes_[c]);
      }
      return;
    }
    for (int o = 0; o < kOutcomes; ++o) {
      const double right = input_.s[match][o];
      const double wrong = 1 - right;
      From(match + 1, index * kOutcomes + o, chance * input_.p[match][o],
           {q[0] * right, q[1] * right + q[0] * wrong, q[2] * right + q[1] * wrong});
    }
  }

  const PoolsRoundInput& input_;
  const std::array<PrizeClass, kPrizeClasses> prizes_;
  const double n_;
  std::array<std::vector<double>, kPrizeClasses> by_errors_;
};

// to += A_j from: each line gets the two lines of `from` that differ from it
// at match j only.
void AddOthersAt(int match, const std::vector<double>& from, std::vector<double>& to) {
  const int32_t stride = kStrides[match];
  for (int32_t block = 0; block < kLinesOfRound; block += kOutcomes * stride) {
    for (int32_t at = block; at < block + stride; ++at) {
      const double a = from[at], b = from[at + stride], c = from[at + 2 * stride];
      to[at] += b + c;
      to[at + stride] += a + c;
      to[at + 2 * stride] += a + b;
    }
  }
}

}  // namespace

int32_t LineIndex(const RoundOutcome& line) {
  int32_t index = 0;
  for (int o : line) index = index * kOutcomes + o;
  return index;
}

RoundOutcome LineOfIndex(int32_t index) {
  RoundOutcome line{};
  for (int i = kPoolsMatches - 1; i >= 0; --i) line[i] = index % kOutcomes, index /= kOutcomes;
  return line;
}

std::vector<double> LineValues(const PoolsRoundInput& input) {
  auto payouts = OutcomePayouts(input).Take();
  // (1 + x A_j) applied match by match to the polynomial whose x^2 term
  // gathers the 13-right payouts, its x term the 12-right and its constant
  // the 11-right ones: its x^2 term ends as the value of every line.
  std::vector<double>& x2 = payouts[0];
  std::vector<double>& x1 = payouts[1];
  const std::vector<double>& x0 = payouts[2];
  for (int match = 0; match < kPoolsMatches; ++match) {
    AddOthersAt(match, x1, x2);
    AddOthersAt(match, x0, x1);
  }
  return std::move(x2);
}

RoundOutcome FirstBestLine(const std::vector<double>& values) {
  const double best = *std::max_element(values.begin(), values.end());
  const auto first = std::find_if(values.begin(), values.end(),
                                  [&](double v) { return v >= best * (1 - kEqualValue); });
  return LineOfIndex(static_cast<int32_t>(first - values.begin()));
}

}  // namespace kanaboshi
