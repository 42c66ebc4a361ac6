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
#include "data/store/round_card_edit.h"

namespace kanaboshi {

// The form in which typed names and names on file are compared (Shift-JIS):
// without spaces at either end, letters and digits half-width, letters
// upper-case. "F東京 " and "ｆ東京" both fold to "F東京", as "Ｆ東京" does.
std::string FoldTeamName(std::string_view sjis);

// The name in `filed` (TeamNames, as the ratings file holds them) that
// `typed` stands for: the one equal to it as a TeamName, else the first
// whose folded form equals its own. Nothing when none does.
std::optional<std::string> FiledTeamName(std::string_view typed,
                                         std::span<const std::string> filed);

// Why a match of the card cannot be registered.
struct CardFault {
  enum Kind { kNone, kEmpty, kNotRated, kSameSides, kRepeated };
  Kind kind = kNone;
  size_t slot = 0;         // the side at fault: home 0 to 12, away 13 to 25
  size_t other_match = 0;  // kRepeated: the other match with the team, from 1
};

struct CheckedCard {
  // Each side as filed where it stands for a team on file, else as typed.
  RoundPairings names;
  // Per match, the first fault of its home side, then of its away side.
  std::array<CardFault, round_card_format::kMatches> faults;

  bool registrable() const;
};

// Checks the 26 `typed` sides (home sides first, Shift-JIS) against the
// teams `filed`: a side left blank, a team not on file, a match of one team
// against itself and a team in two matches are faults.
CheckedCard CheckCard(const RoundPairings& typed, std::span<const std::string> filed);

// The fault as the editor shows it beside its match (Shift-JIS); empty for
// kNone.
std::string CardFaultText(const CardFault& fault);

}  // namespace kanaboshi

#endif  // KANABOSHI_SCREENS_CARD_ENTRY_H_
