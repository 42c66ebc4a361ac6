// Changes to the round card file: a new round at its end, and the results and
// prizes of a round on file. Both write the file safely and change nothing
// when they refuse or fail.
#ifndef KANABOSHI_DATA_STORE_ROUND_CARD_EDIT_H_
#define KANABOSHI_DATA_STORE_ROUND_CARD_EDIT_H_

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "data/format/round_card_format.h"
#include "data/format/team_name.h"
#include "data/io/error.h"
#include "data/store/round_list.h"

namespace kanaboshi {

// A round's pairings as the 26 team boxes hold them: the home sides of
// matches 1 to 13, then the away sides (Shift-JIS).
using RoundPairings = std::array<std::string, 2 * round_card_format::kMatches>;

// A refusal of one team of the pairings, with its place among them: home
// sides 0 to 12, away sides 13 to 25.
class TeamSlotError : public Error {
 public:
  TeamSlotError(std::string message, size_t slot) : Error(std::move(message)), slot_(slot) {}
  size_t slot() const { return slot_; }

 private:
  size_t slot_;
};

// Why a match of a card cannot be registered.
struct CardFault {
  enum Kind { kNone, kEmpty, kNotRated, kSameSides, kRepeated };
  Kind kind = kNone;
  size_t slot = 0;         // the side at fault: home 0 to 12, away 13 to 25
  size_t other_match = 0;  // kRepeated: the other match with the team, from 1
};

// The teams that a card's sides stand for: the TeamName on the ratings file
// of each side that names one, nothing for a side that names none.
using CardTeams = std::array<std::optional<TeamName>, 2 * round_card_format::kMatches>;

// The one check of a card, typed in the window or read from a file: per
// match, the first fault of its home side, then of its away side. A side of
// `typed` left blank, a side that stands for no team on file, a match of one
// team against itself and a team in two matches are faults.
std::array<CardFault, round_card_format::kMatches> CheckCardTeams(const RoundPairings& typed,
                                                                  const CardTeams& teams);

// The fault as the card editor shows it beside its match and as a refusal
// of the card names it (Shift-JIS); empty for kNone.
std::string CardFaultText(const CardFault& fault);

// Appends the next round (the last round on file plus one, or 32 when the
// file holds no round header) to Toto.dat in `folder`, with results "-" and
// prizes of 0, in the canonical layout; each name is filled up to a
// TeamName. Returns the round's number. Throws a TeamSlotError with the
// CardFaultText of the first fault that CheckCardTeams finds, a side whose
// name is not exactly a team of Kanaboshi.dat standing for none; an Error with its reason when the
// round would be past 999 or the file ends in a piece shorter than a line; and the input/output
// error when a file cannot be read or written. With `expected_round`,
// refuses with kChangedSinceRead when the next round is another one (a
// round added since the caller asked).
int32_t AppendRound(const std::filesystem::path& folder, const RoundPairings& pairings,
                    std::optional<int32_t> expected_round = std::nullopt);

// The number AppendRound would give `pairings` now, with the same refusals;
// writes nothing. Lets a caller ask before it appends.
int32_t NextRoundToAppend(const std::filesystem::path& folder, const RoundPairings& pairings);

// The last round on file whose 13 pairings are exactly `pairings`: one that
// registering them would copy. Nothing when no round has them.
std::optional<int32_t> RoundWithSamePairings(const std::filesystem::path& folder,
                                             const RoundPairings& pairings);

struct RoundResults {
  std::optional<std::string> marks;              // 13 of "1", "0", "2", "-"
  std::optional<std::array<int32_t, 3>> prizes;  // yen for 13, 12, 11 correct
};

// Rewrites, in Toto.dat in `folder`, the result bytes and prize fields of
// the first round whose header is "第%3d回" for `round`: its 13 match lines
// and the prize lines among the four after them, as the run reads them.
// Every other byte stays. Throws an Error with its reason when the marks or
// prizes are out of range, or the round, one of its match lines or a prize
// line to change is not on file; and the input/output error.
// With `as_read`, the round as the caller read it, refuses with
// kChangedSinceRead when another writer changed the round since.
void SetRoundResults(const std::filesystem::path& folder, int32_t round,
                     const RoundResults& results, const RoundOnFile* as_read = nullptr);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_STORE_ROUND_CARD_EDIT_H_
