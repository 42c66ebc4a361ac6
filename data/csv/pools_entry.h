// A round's row of Pools.csv as a form holds it: one text a field, an empty
// text for what the file leaves empty, and what is wrong with each.
#ifndef KANABOSHI_DATA_CSV_POOLS_ENTRY_H_
#define KANABOSHI_DATA_CSV_POOLS_ENTRY_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "data/csv/pasted_shares.h"
#include "data/csv/pools_csv.h"

namespace kanaboshi {

// The date, sales, carry-over and cap, in this order.
inline constexpr size_t kPoolsEntryAmounts = 4;

struct PoolsEntryTexts {
  std::array<std::string, kPoolsEntryAmounts> amounts;  // ASCII
  std::array<std::array<std::string, 3>, round_card_format::kMatches> shares;

  bool operator==(const PoolsEntryTexts&) const = default;
};

// The texts that show `row` as Pools.csv writes it.
PoolsEntryTexts PoolsEntryTextsOf(const PoolsRound& row);

// `shares` as texts, for a form that a paste fills.
void PutShareTexts(const PastedShares& shares, PoolsEntryTexts* texts);

struct PoolsEntryCheck {
  std::optional<PoolsRound> row;  // when every field reads and every match adds up
  // Shift-JIS reasons, nothing for a field that reads.
  std::array<std::optional<std::string>, kPoolsEntryAmounts> amount_faults;
  std::array<std::optional<std::string>, round_card_format::kMatches> match_faults;
};

// Reads `texts` as the row of `round`: each field as Pools.csv reads it once
// the spaces at either end are dropped, and a yen amount may carry commas
// between its digits and a share a "%" behind it. A match's three shares are
// all given or all empty, and given ones add up to 100 within 1.
PoolsEntryCheck CheckPoolsEntry(int32_t round, const PoolsEntryTexts& texts);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_CSV_POOLS_ENTRY_H_
