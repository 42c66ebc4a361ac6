/*
 * Matches each typed side to a filed team, then has the card judged as a whole, since
 * CheckCardTeams gets all the sides together.
 */
#include "screens/card_entry.h"

#include <algorithm>

#include "data/text/shift_jis_width.h"

namespace kanaboshi {

bool CheckedCard::registrable() const {
  return std::all_of(faults.begin(), faults.end(),
                     [](const CardFault& fault) { return fault.kind == CardFault::kNone; });
}

CheckedCard CheckCard(const RoundPairings& typed, std::span<const std::string> filed,
                      const TeamAliases& aliases) {
  CheckedCard card;
  CardTeams teams;
  for (size_t slot = 0; slot < typed.size(); ++slot) {
    std::optional<std::string> name;
    // A blank side is not matched: it gets no team and keeps its text as typed.
    if (!TrimSpaces(typed[slot]).empty()) name = MatchTeamName(typed[slot], filed, aliases);
    // Must come before the next line, which moves the name out.
    if (name) teams[slot] = TeamName(*name);
    card.names[slot] = name ? std::move(*name) : typed[slot];
  }
  card.faults = CheckCardTeams(typed, teams);
  return card;
}

}  // namespace kanaboshi
