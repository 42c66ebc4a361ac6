// A pools round for the tests of the pools' values and of the value ticket,
// and a ticket's lines written out.
#ifndef KANABOSHI_TESTS_FORECAST_PLAUSIBLE_ROUND_H_
#define KANABOSHI_TESTS_FORECAST_PLAUSIBLE_ROUND_H_

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "forecast/pools_value.h"

namespace kanaboshi {

// A round with uneven chances and shares tilted from them toward each
// match's favourite, as the public votes.
inline PoolsRoundInput PlausibleRound(uint32_t seed, double sales, double carryover,
                                      std::optional<double> cap) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> weight(0.2, 1.0);
  PoolsRoundInput input;
  for (int i = 0; i < kPoolsMatches; ++i) {
    double p_sum = 0, s_sum = 0;
    for (int o = 0; o < kOutcomes; ++o) p_sum += input.p[i][o] = weight(random);
    for (int o = 0; o < kOutcomes; ++o) input.p[i][o] /= p_sum;
    for (int o = 0; o < kOutcomes; ++o) {
      s_sum += input.s[i][o] = std::pow(input.p[i][o], 1.6) * weight(random);
    }
    for (int o = 0; o < kOutcomes; ++o) input.s[i][o] /= s_sum;
  }
  input.sales = sales;
  input.carryover = carryover;
  input.cap = cap;
  return input;
}

// Every line of `ticket`.
inline std::vector<RoundOutcome> LinesOf(const TicketMarkSets& ticket) {
  std::vector<RoundOutcome> lines(1);
  for (int i = 0; i < kPoolsMatches; ++i) {
    std::vector<RoundOutcome> next;
    for (const RoundOutcome& line : lines) {
      for (int o = 0; o < kOutcomes; ++o) {
        if ((ticket[i] >> o & 1) == 0) continue;
        next.push_back(line);
        next.back()[i] = o;
      }
    }
    lines = std::move(next);
  }
  return lines;
}

}  // namespace kanaboshi

#endif  // KANABOSHI_TESTS_FORECAST_PLAUSIBLE_ROUND_H_
