/*
 * Names a line of the round card file by the nearest header above it. See() keeps the line numbers
 * of headers and prize lines alone, and Name() finds its place in these two lists by binary
 * search. Both lists must therefore ascend, so lines have to reach See() in file order.
 */
#include "data/check/round_card_place.h"

#include <algorithm>
#include <optional>

#include "data/format/round_card_format.h"
#include "data/format/str_to_int.h"
#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

// The round a "第" line names: "第", spaces, decimal digits and "回", the
// digits of any width.
std::optional<int32_t> WrittenRound(std::string_view line) {
  if (!line.starts_with(f::kDai)) return std::nullopt;
  std::string_view rest = line.substr(f::kDai.size());
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  const size_t digits = std::min(rest.find_first_not_of("0123456789"), rest.size());
  if (digits == 0 || !rest.substr(digits).starts_with(f::kKai)) return std::nullopt;
  return ParseInt32(rest.substr(0, digits));
}

}  // namespace

void RoundCardPlaces::See(std::string_view line, size_t number) {
  if (const std::optional<int32_t> round = WrittenRound(line)) {
    headers_.push_back({number, *round});
  } else if (const std::optional<f::PrizeFields> prize = f::ParsePrizeLine(line)) {
    prizes_.push_back({number, prize->prize_class});
  }
}

std::string RoundCardPlaces::Name(size_t number) const {
  const auto after = std::ranges::upper_bound(headers_, number, {}, &Header::line);
  if (after == headers_.begin()) return messages::kCheckPlaceBeforeRounds;
  const Header& header = *(after - 1);
  const size_t offset = number - header.line;
  if (offset == 0) return SjisFormat(messages::kCheckPlaceHeader, header.round);
  if (offset <= f::kMatches) return SjisFormat(messages::kCheckPlaceMatch, header.round, offset);
  // The class comes from the prize line itself, not from its offset, so prize lines in another
  // order keep their own class.
  const auto prize = std::ranges::lower_bound(prizes_, number, {}, &Prize::line);
  if (prize != prizes_.end() && prize->line == number) {
    return SjisFormat(messages::kCheckPlacePrize, header.round, prize->prize_class);
  }
  return SjisFormat(messages::kCheckPlaceAfterMatches, header.round, offset - f::kMatches);
}

}  // namespace kanaboshi
