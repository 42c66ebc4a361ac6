#include "screens/card_entry.h"

#include <algorithm>

#include "data/format/team_name.h"
#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"
#include "data/text/shift_jis_width.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

size_t MatchOf(size_t slot) { return slot % f::kMatches; }

// The fault of one side, once every side is matched to the teams on file.
CardFault SideFault(const RoundPairings& typed, const CheckedCard& card,
                    const std::array<bool, 2 * f::kMatches>& rated, size_t slot) {
  if (TrimSpaces(typed[slot]).empty()) return {CardFault::kEmpty, slot};
  if (!rated[slot]) return {CardFault::kNotRated, slot};
  for (size_t other = 0; other < card.names.size(); ++other) {
    if (other == slot || !rated[other] || card.names[other] != card.names[slot]) continue;
    if (MatchOf(other) == MatchOf(slot)) return {CardFault::kSameSides, slot};
    return {CardFault::kRepeated, slot, MatchOf(other) + 1};
  }
  return {};
}

}  // namespace

std::string FoldTeamName(std::string_view sjis) { return FoldAlphanumerics(TrimSpaces(sjis)); }

std::optional<std::string> FiledTeamName(std::string_view typed,
                                         std::span<const std::string> filed) {
  if (const std::optional<TeamName> name = CanonicalTeamName(typed)) {
    if (std::find(filed.begin(), filed.end(), *name) != filed.end()) return std::string(*name);
  }
  const std::string folded = FoldTeamName(typed);
  for (const std::string& name : filed) {
    if (FoldTeamName(name) == folded) return name;
  }
  return std::nullopt;
}

bool CheckedCard::registrable() const {
  return std::all_of(faults.begin(), faults.end(),
                     [](const CardFault& fault) { return fault.kind == CardFault::kNone; });
}

CheckedCard CheckCard(const RoundPairings& typed, std::span<const std::string> filed) {
  CheckedCard card;
  std::array<bool, 2 * f::kMatches> rated{};
  for (size_t slot = 0; slot < typed.size(); ++slot) {
    std::optional<std::string> name;
    if (!TrimSpaces(typed[slot]).empty()) name = FiledTeamName(typed[slot], filed);
    rated[slot] = name.has_value();
    card.names[slot] = name ? std::move(*name) : typed[slot];
  }
  for (size_t k = 0; k < f::kMatches; ++k) {
    card.faults[k] = SideFault(typed, card, rated, k);
    if (card.faults[k].kind == CardFault::kNone) {
      card.faults[k] = SideFault(typed, card, rated, f::kMatches + k);
    }
  }
  return card;
}

std::string CardFaultText(const CardFault& fault) {
  switch (fault.kind) {
    case CardFault::kNone:
      return {};
    case CardFault::kEmpty:
      return messages::kCardEntryEmpty;
    case CardFault::kNotRated:
      return messages::kCardEntryNotRated;
    case CardFault::kSameSides:
      return messages::kCardEntrySameSides;
    case CardFault::kRepeated:
      return SjisFormat(messages::kCardEntryRepeated, fault.other_match);
  }
  return {};
}

}  // namespace kanaboshi
