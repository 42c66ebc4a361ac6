#include "forecast/line_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "tests/forecast/plausible_round.h"

namespace kanaboshi {
namespace {

struct RoundCase {
  const char* name;
  uint32_t seed;
  double sales;
  double carryover;
  std::optional<double> cap;
};

// Few others' winners, so that a line's class is often its own; a cap that
// binds on the first class; a carry-over of many times the sales; a round of
// the sample's size.
const RoundCase kRounds[] = {
    {"small pools", 3, 2e5, 0, std::nullopt},
    {"binding cap", 21, 1e8, 3e9, 2e6},
    {"large carry-over", 8, 5e5, 4e8, std::nullopt},
    {"sample-like", 13, 8e8, 9e8, 6e8},
};

// Matches certain of their outcome and a public sure of one mark: payouts of
// no chance and others' winners of none.
PoolsRoundInput WithCertainties(PoolsRoundInput input) {
  input.p[2] = {0, 1, 0};
  input.p[7] = {0.5, 0, 0.5};
  input.s[4] = {1, 0, 0};
  return input;
}

std::vector<RoundOutcome> SomeLines(const PoolsRoundInput& input, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> mark(0, kOutcomes - 1);
  std::vector<RoundOutcome> lines = {FavouriteLine(input.s), RoundOutcome{}};
  lines.back().fill(kAwayWinIndex);
  for (int k = 0; k < 400; ++k) {
    RoundOutcome line{};
    for (int& o : line) o = mark(random);
    lines.push_back(line);
  }
  return lines;
}

TEST(LineValuesTest, EveryLineWorthWhatLineValueSums) {
  for (const RoundCase& round : kRounds) {
    for (bool certain : {false, true}) {
      SCOPED_TRACE(testing::Message() << round.name << (certain ? " with certainties" : ""));
      PoolsRoundInput input = PlausibleRound(round.seed, round.sales, round.carryover, round.cap);
      if (certain) input = WithCertainties(input);
      const std::vector<double> values = LineValues(input);
      ASSERT_EQ(values.size(), static_cast<size_t>(kLinesOfRound));
      for (const RoundOutcome& line : SomeLines(input, round.seed)) {
        const double expected = LineValue(input, line);
        ASSERT_EQ(LineOfIndex(LineIndex(line)), line);
        EXPECT_NEAR(values[LineIndex(line)], expected, 1e-12 * expected);
      }
    }
  }
}

TEST(FirstBestLineTest, TakesTheFirstLineWithinRoundingOfTheHighest) {
  std::vector<double> values(kLinesOfRound, 1);
  const int32_t highest = 900'000;
  values[highest] = 300;
  const struct {
    int32_t line;
    double value;
    int32_t expected;
  } kCases[] = {
      {highest, 300, highest},                          // the highest alone
      {12, 300 * (1 - 4e-10), 12},                      // an earlier line within rounding
      {12, 300 * (1 - 4e-9), highest},                  // an earlier line below it
      {kLinesOfRound - 1, 300 * (1 + 4e-10), highest},  // a later line within rounding
  };
  for (const auto& c : kCases) {
    std::vector<double> changed = values;
    changed[c.line] = c.value;
    EXPECT_EQ(FirstBestLine(changed), LineOfIndex(c.expected)) << c.line << " " << c.value;
  }
}

}  // namespace
}  // namespace kanaboshi
