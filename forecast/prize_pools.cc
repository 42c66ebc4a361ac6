/*
 * Finds a round's row by binary search, so `pools` must be in ascending order of round. Where an
 * open round lacks sales, it walks back from that place and borrows only the sales.
 */
#include "forecast/prize_pools.h"

#include <algorithm>

namespace kanaboshi {

RoundPools PoolsForRound(std::span<const PoolsRound> pools, int32_t round, bool open) {
  RoundPools found;
  found.row.round = round;
  const auto place = std::ranges::lower_bound(pools, round, {}, &PoolsRound::round);
  if (place != pools.end() && place->round == round) found.row = *place;
  if (found.row.sales || !open) return found;
  for (auto earlier = std::make_reverse_iterator(place); earlier != pools.rend(); ++earlier) {
    if (!earlier->sales) continue;
    found.row.sales = earlier->sales;
    found.sales_from = earlier->round;
    break;
  }
  return found;
}

}  // namespace kanaboshi
