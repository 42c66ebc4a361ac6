/*
 * Checks a typed card of 26 sides against the teams on file and words the faults found. CheckCard
 * first replaces each recognised name by its filed spelling, using FiledTeamName, and only then
 * looks for faults with SideFault. That order matters, because finding a team twice means
 * comparing a side with sides before and after it. All texts are Shift-JIS.
 */
#include "data/card_entry.h"

#include <algorithm>

#include "data/sjis_format.h"
#include "data/sjis_width.h"
#include "data/team_name.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

// チームが入っていません。
constexpr char kEmpty[] =
    "\x83\x60\x81\x5B\x83\x80\x82\xAA\x93\xFC\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81"
    "\x42";
// 評価点ファイルにないチームです。
constexpr char kNotRated[] =
    "\x95\x5D\x89\xBF\x93\x5F\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xC9\x82\xC8\x82\xA2\x83\x60\x81"
    "\x5B\x83\x80\x82\xC5\x82\xB7\x81\x42";
// ホームとアウェイが同じチームです。
constexpr char kSameSides[] =
    "\x83\x7A\x81\x5B\x83\x80\x82\xC6\x83\x41\x83\x45\x83\x46\x83\x43\x82\xAA\x93\xAF\x82\xB6\x83"
    "\x60\x81\x5B\x83\x80\x82\xC5\x82\xB7\x81\x42";
// 同じチームが第%zu試合にもあります。
constexpr char kRepeated[] =
    "\x93\xAF\x82\xB6\x83\x60\x81\x5B\x83\x80\x82\xAA\x91\xE6%zu\x8E\x8E\x8D\x87\x82\xC9\x82\xE0"
    "\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81\x42";

// Home and away slots of a match lie 13 apart, so slots 2 and 15 both give 2.
size_t MatchOf(size_t slot) { return slot % f::kMatches; }

// The fault of one side, once every side is matched to the teams on file.
CardFault SideFault(const RoundPairings& typed, const CheckedCard& card,
                    const std::array<bool, 2 * f::kMatches>& rated, size_t slot) {
  if (TrimSpaces(typed[slot]).empty()) return {CardFault::kEmpty, slot};
  if (!rated[slot]) return {CardFault::kNotRated, slot};
  for (size_t other = 0; other < card.names.size(); ++other) {
    // Sides not on file are skipped, since their names are still raw typed text. For the others
    // plain equality is enough, as two spellings of one team have become the same filed name.
    if (other == slot || !rated[other] || card.names[other] != card.names[slot]) continue;
    if (MatchOf(other) == MatchOf(slot)) return {CardFault::kSameSides, slot};
    // Match numbers shown to the user start at 1. A team in slots 0 and 17 gives other_match 5 for
    // slot 0 and 1 for slot 17.
    return {CardFault::kRepeated, slot, MatchOf(other) + 1};
  }
  return {};
}

}  // namespace

std::string FoldTeamName(std::string_view sjis) { return FoldAlphanumerics(TrimSpaces(sjis)); }

std::optional<std::string> FiledTeamName(std::string_view typed,
                                         std::span<const std::string> filed) {
  // The exact name is tried first, so that it wins over an earlier filed name that merely folds to
  // the same form.
  if (const std::optional<std::string> name = CanonicalTeamName(typed)) {
    if (std::find(filed.begin(), filed.end(), *name) != filed.end()) return name;
  }
  const std::string folded = FoldTeamName(typed);
  for (const std::string& name : filed) {
    // The filed name is folded too, for the comparison only; the caller gets the spelling on file.
    if (FoldTeamName(name) == folded) return name;
  }
  return std::nullopt;
}

// Meaningful only after CheckCard, because the faults of a default CheckedCard are all kNone.
bool CheckedCard::registrable() const {
  return std::all_of(faults.begin(), faults.end(),
                     [](const CardFault& fault) { return fault.kind == CardFault::kNone; });
}

CheckedCard CheckCard(const RoundPairings& typed, std::span<const std::string> filed) {
  CheckedCard card;
  std::array<bool, 2 * f::kMatches> rated{};
  for (size_t slot = 0; slot < typed.size(); ++slot) {
    std::optional<std::string> name;
    // A blank side is not looked up and stays unrated, with its name left as typed.
    if (!TrimSpaces(typed[slot]).empty()) name = FiledTeamName(typed[slot], filed);
    rated[slot] = name.has_value();
    card.names[slot] = name ? std::move(*name) : typed[slot];
  }
  for (size_t k = 0; k < f::kMatches; ++k) {
    card.faults[k] = SideFault(typed, card, rated, k);
    // One fault is kept per match and the home side goes first, so correcting it may bring up a
    // fault of the away side.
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
      return kEmpty;
    case CardFault::kNotRated:
      return kNotRated;
    case CardFault::kSameSides:
      return kSameSides;
    case CardFault::kRepeated:
      return SjisFormat(kRepeated, fault.other_match);
  }
  return {};
}

}  // namespace kanaboshi
