// The prize pools of a round: half of its sales split 70/15/15 over the
// classes of 13, 12 and 11 right, the carry-over added to the first, whose
// winning lines are each paid at most the round's cap.
#ifndef KANABOSHI_FORECAST_PRIZE_POOLS_H_
#define KANABOSHI_FORECAST_PRIZE_POOLS_H_

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "data/csv/pools_csv.h"

namespace kanaboshi {

inline constexpr double kFirstPoolShare = 0.35;
inline constexpr double kLowerPoolShare = 0.075;  // each of the 2nd and 3rd

struct PrizeClass {
  double pool = 0;            // yen
  std::optional<double> cap;  // the most one winning line is paid; nothing: no cap
};

inline std::array<PrizeClass, 3> PrizePools(double sales, double carryover,
                                            std::optional<double> cap) {
  return {PrizeClass{kFirstPoolShare * sales + carryover, cap},
          PrizeClass{kLowerPoolShare * sales, std::nullopt},
          PrizeClass{kLowerPoolShare * sales, std::nullopt}};
}

// The Pools.csv row that values `round`: its own (a row of nothing when the
// file has none). An open round without sales, whose sales are not known
// yet, takes those of the last earlier round that has them, which
// `sales_from` then names.
struct RoundPools {
  PoolsRound row;
  std::optional<int32_t> sales_from;
};

RoundPools PoolsForRound(std::span<const PoolsRound> pools, int32_t round, bool open);

}  // namespace kanaboshi

#endif  // KANABOSHI_FORECAST_PRIZE_POOLS_H_
