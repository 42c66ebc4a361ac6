// A round's card as the user types it: names matched to the teams on file,
// and what in each match keeps the card from being registered.
#ifndef KANABOSHI_SCREENS_CARD_ENTRY_H_
#define KANABOSHI_SCREENS_CARD_ENTRY_H_

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/format/round_card_format.h"
#include "data/format/team_match.h"
#include "data/store/round_card_edit.h"

namespace kanaboshi {

struct CheckedCard {
  // Each side as filed where it stands for a team on file, else as typed.
  RoundPairings names;
  // Per match, the first fault of its home side, then of its away side.
  std::array<CardFault, round_card_format::kMatches> faults;

  bool registrable() const;
};

// Checks the 26 `typed` sides (home sides first, Shift-JIS) against the
// teams `filed` by CheckCardTeams, each side standing for the team that
// MatchTeamName finds directly or through `aliases`.
CheckedCard CheckCard(const RoundPairings& typed, std::span<const std::string> filed,
                      const TeamAliases& aliases = TeamAliases());

}  // namespace kanaboshi

#endif  // KANABOSHI_SCREENS_CARD_ENTRY_H_
