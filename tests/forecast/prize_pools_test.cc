/*
 * Checks how a round's sales become the three prize pools, and which sales serve a round whose own
 * are missing. PrizePools does the split; PoolsForRound finds the round's row and, for an open
 * round, borrows sales from an earlier one.
 */
#include "forecast/prize_pools.h"

#include <gtest/gtest.h>

#include <vector>

namespace kanaboshi {
namespace {

PoolsRound Row(int32_t round, std::optional<int64_t> sales) {
  PoolsRound row;
  row.round = round;
  row.sales = sales;
  row.carryover = round;  // marks whose row it is
  return row;
}

TEST(PrizePoolsTest, HalfTheSalesSplit70_15_15WithTheCarryOverOnTheFirst) {
  const auto pools = PrizePools(1'000'000'000, 7, 200'000'000);
  EXPECT_DOUBLE_EQ(pools[0].pool, 350'000'007);
  EXPECT_EQ(pools[0].cap, 200'000'000);
  for (size_t c : {1, 2}) {
    EXPECT_DOUBLE_EQ(pools[c].pool, 75'000'000);
    EXPECT_FALSE(pools[c].cap);
  }
}

// Rounds 40 (sales 100), 41 (none), 42 (300), 43 (none); round 44 has no
// row.
TEST(PrizePoolsTest, AnOpenRoundWithoutSalesTakesTheLastKnownOnes) {
  const std::vector<PoolsRound> pools = {Row(40, 100), Row(41, std::nullopt), Row(42, 300),
                                         Row(43, std::nullopt)};
  struct Case {
    int32_t round;
    bool open;
    std::optional<int64_t> sales;
    // The round whose sales were borrowed; empty when the row's own are used or none are found.
    std::optional<int32_t> sales_from;
    int64_t carryover;  // the row's own, 0 for a row the file lacks
  };
  // Borrowing looks backwards only: round 41 takes the 100 of round 40, not the 300 of round 42,
  // and round 39 has nothing before it. A round that is not open keeps its missing sales.
  const Case cases[] = {
      {42, true, 300, std::nullopt, 42},
      {42, false, 300, std::nullopt, 42},
      {43, true, 300, 42, 43},
      {43, false, std::nullopt, std::nullopt, 43},
      {41, true, 100, 40, 41},
      {44, true, 300, 42, 0},
      {39, true, std::nullopt, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    const RoundPools found = PoolsForRound(pools, c.round, c.open);
    EXPECT_EQ(found.row.round, c.round);
    EXPECT_EQ(found.row.sales, c.sales) << c.round << (c.open ? " open" : "");
    EXPECT_EQ(found.sales_from, c.sales_from) << c.round;
    EXPECT_EQ(found.row.carryover.value_or(0), c.carryover) << c.round;
  }
}

}  // namespace
}  // namespace kanaboshi
