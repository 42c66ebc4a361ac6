#include "screens/card_entry.h"

#include <algorithm>

#include "data/format/team_name.h"
#include "data/text/shift_jis_width.h"

namespace kanaboshi {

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
  CardTeams teams;
  for (size_t slot = 0; slot < typed.size(); ++slot) {
    std::optional<std::string> name;
    if (!TrimSpaces(typed[slot]).empty()) name = FiledTeamName(typed[slot], filed);
    if (name) teams[slot] = TeamName(*name);
    card.names[slot] = name ? std::move(*name) : typed[slot];
  }
  card.faults = CheckCardTeams(typed, teams);
  return card;
}

}  // namespace kanaboshi
