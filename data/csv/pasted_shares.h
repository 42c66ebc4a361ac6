// Vote shares pasted as text, as copied from a table of the public's votes:
// 13 lines, one a match, each with the shares of 1, 0 and 2 in percent.
#ifndef KANABOSHI_DATA_CSV_PASTED_SHARES_H_
#define KANABOSHI_DATA_CSV_PASTED_SHARES_H_

#include <array>
#include <string_view>

#include "data/csv/pools_csv.h"

namespace kanaboshi {

// The longest text read: 13 lines of a table, with room for what a browser
// copies beside them.
inline constexpr size_t kPastedSharesBytesMax = 64 * 1024;

using PastedShares = std::array<MatchShares, round_card_format::kMatches>;

// The 13 matches' shares of `text` (UTF-8): on each line three numbers
// separated by tabs, commas or spaces, each with at most two decimals and
// optionally "%" behind it; blank lines are passed over, CR LF or LF end
// lines. Throws an Error "貼り付けた投票率の N 行目：..." at the first line
// it cannot read or whose shares do not add up to 100 within 1, and one
// naming the count when there are not 13 lines, or one naming the bound
// when the text is longer than kPastedSharesBytesMax.
PastedShares ParsePastedShares(std::string_view text);
// As ParsePastedShares, but a line whose shares do not add up is taken as it
// is: for a form that shows such a match to be put right before it is saved.
PastedShares ReadPastedShares(std::string_view text);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_CSV_PASTED_SHARES_H_
