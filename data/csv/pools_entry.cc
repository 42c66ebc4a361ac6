/*
 * Turns a Pools.csv row into form texts and checked form texts back into a row. The check reads
 * the date, the three yen amounts and the matches in turn, and notes a fault beside the field or
 * match concerned rather than stopping at the first, so a form can show them together. The row is
 * handed out when no fault was noted. The text helpers here loosen what may be typed, then leave
 * the reading to the parsers of Pools.csv, so both accept the same values.
 */
#include "data/csv/pools_entry.h"

#include <algorithm>
#include <string_view>

#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"

namespace kanaboshi {
namespace {

// These index PoolsEntryTexts::amounts and amount_faults, so their order must stay that of the
// initializer in PoolsEntryTextsOf.
enum Amount : size_t { kDate, kSales, kCarryover, kCap };

// Drops ASCII spaces alone; tabs and full-width spaces stay and reach the parsers. The result
// views the caller's text.
std::string_view Trimmed(std::string_view text) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

std::string YenText(const std::optional<int64_t>& yen) {
  return yen ? std::to_string(*yen) : std::string();
}

// Commas between digits only: "1,500,000" reads, ",5" and "5," do not.
std::optional<std::string> WithoutGroupCommas(std::string_view text) {
  // Group sizes are not checked: "1,5" passes as 15. Empty text passes too and stays empty, which
  // ParsePoolsYen takes as no value.
  if (text.starts_with(',') || text.ends_with(',') || text.find(",,") != std::string_view::npos)
    return std::nullopt;
  std::string digits(text);
  std::erase(digits, ',');
  return digits;
}

bool ReadYen(std::string_view text, std::optional<int64_t>* yen) {
  const std::optional<std::string> digits = WithoutGroupCommas(Trimmed(text));
  return digits && ParsePoolsYen(*digits, yen);
}

std::optional<int32_t> ReadShare(std::string_view text) {
  text = Trimmed(text);
  if (text.ends_with('%')) text.remove_suffix(1);
  return ParseShare(text);
}

// The match's shares, nothing when all three are empty; `*fault` says why
// they cannot be saved.
std::optional<MatchShares> ReadMatch(const std::array<std::string, 3>& texts,
                                     std::optional<std::string>* fault) {
  const auto empty = [](const std::string& text) { return Trimmed(text).empty(); };
  // This test comes before the next one, as three empty texts would also satisfy any_of and be
  // reported as partly filled.
  if (std::ranges::all_of(texts, empty)) return std::nullopt;
  if (std::ranges::any_of(texts, empty)) {
    *fault = messages::kPoolsSharesPartial;
    return std::nullopt;
  }
  MatchShares shares{};
  for (size_t k = 0; k < 3; ++k) {
    const std::optional<int32_t> share = ReadShare(texts[k]);
    if (!share) {
      *fault = messages::kPoolsBadShare;
      return std::nullopt;
    }
    shares[k] = *share;
  }
  // The sum may be off by 100 hundredths: 33.33 three times is 9999 and passes, while 50, 30 and
  // 10 make 9000 and the fault quotes "90".
  if (!SharesAddUp(shares)) {
    const std::string sum = ShareText(shares[0] + shares[1] + shares[2]);
    *fault = SjisFormat(messages::kSharesSum, sum.c_str());
  }
  // Shares with a wrong sum are returned as well; the fault set above is what keeps
  // CheckPoolsEntry from handing out the row.
  return shares;
}

}  // namespace

PoolsEntryTexts PoolsEntryTextsOf(const PoolsRound& row) {
  PoolsEntryTexts texts;
  texts.amounts = {row.date ? row.date->Format() : std::string(), YenText(row.sales),
                   YenText(row.carryover), YenText(row.cap)};
  for (size_t match = 0; match < row.shares.size(); ++match) {
    // A match without shares keeps its three texts empty, which ReadMatch reads back as nothing.
    if (row.shares[match]) {
      for (size_t k = 0; k < 3; ++k) texts.shares[match][k] = ShareText((*row.shares[match])[k]);
    }
  }
  return texts;
}

void PutShareTexts(const PastedShares& shares, PoolsEntryTexts* texts) {
  for (size_t match = 0; match < shares.size(); ++match) {
    for (size_t k = 0; k < 3; ++k) texts->shares[match][k] = ShareText(shares[match][k]);
  }
}

PoolsEntryCheck CheckPoolsEntry(int32_t round, const PoolsEntryTexts& texts) {
  PoolsEntryCheck check;
  PoolsRound row;
  row.round = round;
  if (!ParsePoolsDate(Trimmed(texts.amounts[kDate]), &row.date))
    check.amount_faults[kDate] = messages::kPoolsBadDate;
  // Same order as kSales to kCap, so that amount - kSales picks the target: kCap is 3 and takes
  // yens[2].
  std::optional<int64_t>* yens[] = {&row.sales, &row.carryover, &row.cap};
  for (size_t amount = kSales; amount <= kCap; ++amount) {
    if (!ReadYen(texts.amounts[amount], yens[amount - kSales]))
      check.amount_faults[amount] = messages::kPoolsBadYen;
  }
  for (size_t match = 0; match < row.shares.size(); ++match)
    row.shares[match] = ReadMatch(texts.shares[match], &check.match_faults[match]);
  const auto fault = [](const std::optional<std::string>& f) { return f.has_value(); };
  // A field that failed may have left its part of the row empty, which looks like a value not
  // given; the row is therefore withheld on any fault.
  if (std::ranges::none_of(check.amount_faults, fault) &&
      std::ranges::none_of(check.match_faults, fault))
    check.row = std::move(row);
  return check;
}

}  // namespace kanaboshi
