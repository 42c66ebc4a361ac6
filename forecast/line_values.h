// The expected payout EV(l) of every one of the 3^13 lines at once.
//
// Each outcome w pays the lines within two errors of it: P(w) E[min(cap_c,
// pool_c / (1 + K_c))] to those c - 1 errors away. Those payouts are worked
// out once an outcome; a line's value is then the sum of the payouts of
// the outcomes 0, 1 and 2 errors away, which the table gathers one match at
// a time: with A_j summing, for each line, the two lines that differ from it
// at match j only, the lines one error away are those of sum_j A_j and two
// away those of sum_(j<k) A_j A_k, the x and x^2 terms of prod_j (1 + x A_j).
#ifndef KANABOSHI_FORECAST_LINE_VALUES_H_
#define KANABOSHI_FORECAST_LINE_VALUES_H_

#include <cstdint>
#include <vector>

#include "forecast/pools_value.h"

namespace kanaboshi {

// 3^13.
inline constexpr int32_t kLinesOfRound = 1'594'323;

// A line's place in LineValues: its marks as the digits of a number in base
// 3, match 1's the most significant, so that the lines sharing their first
// matches are neighbours and the order is that of ties, 1 < 0 < 2 from the
// first match on.
int32_t LineIndex(const RoundOutcome& line);
RoundOutcome LineOfIndex(int32_t index);

// EV(l) in yen of every line by LineIndex, as LineValue adds it up but in
// another order.
std::vector<double> LineValues(const PoolsRoundInput& input);

// The first line of the highest value in `values`, or of a value within
// 1e-9 (relative) of it.
RoundOutcome FirstBestLine(const std::vector<double>& values);

}  // namespace kanaboshi

#endif  // KANABOSHI_FORECAST_LINE_VALUES_H_
