/*
 * Recomputes team ratings from decided matches: round cards are read in order, their results
 * summed into a tally per team, and each tally turned into a base and a home bonus by integer
 * arithmetic. RefitRatings computes and writes nothing; RefitAndWriteRatings and WriteRefit pass
 * its slots, old points beside new, to WriteSlotPoints. Both writers hold one change lock from the
 * reading through to the writing.
 */
#include "forecast/rating_refit.h"

#include <algorithm>

#include "data/format/rating_table.h"
#include "data/format/round_card.h"
#include "data/io/error.h"
#include "data/store/journaled_change.h"
#include "data/store/rating_file_edit.h"
#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

constexpr int64_t kBasePerPointPerMatch = 30;
constexpr int64_t kHomeBonusPerPoint = 15;
constexpr int32_t kHomeBonusMax = 15;

// The home side's and the away side's points for a 90-minute result.
std::optional<std::pair<int, int>> MatchPoints(int32_t result) {
  if (result == 1) return std::pair(3, 0);
  if (result == 0) return std::pair(1, 1);
  if (result == 2) return std::pair(0, 3);
  return std::nullopt;  // undecided, or a digit that is no result
}

// numerator / denominator rounded half up; denominator > 0.
int64_t RoundHalfUp(int64_t numerator, int64_t denominator) {
  // Computes floor((2n + d) / 2d). Integer division truncates toward zero, so a negative sum is
  // negated and divided rounding up instead: 5/2 gives 12/4 = 3, and -5/2 gives -(11/4) = -2.
  const int64_t doubled = 2 * numerator + denominator;
  const int64_t twice = 2 * denominator;
  return doubled >= 0 ? doubled / twice : -((-doubled + twice - 1) / twice);
}

bool AllDecided(const RoundCard& card) {
  return std::all_of(card.result.begin(), card.result.end(),
                     [](int32_t result) { return MatchPoints(result).has_value(); });
}

// The rule's numbers for a team's tally, into `slot`.
void ApplyRule(int64_t home_points, int64_t home_matches, int64_t away_points, int64_t away_matches,
               RefitSlot* slot) {
  slot->home_matches = static_cast<int32_t>(home_matches);
  slot->away_matches = static_cast<int32_t>(away_matches);
  const int64_t matches = home_matches + away_matches;
  // With no match at all both new values stay unset; with only home or only away matches there is
  // no gap to measure, so just the base is set.
  if (matches == 0) return;
  slot->new_base = static_cast<int32_t>(
      RoundHalfUp(kBasePerPointPerMatch * (home_points + away_points), matches));
  if (home_matches == 0 || away_matches == 0) return;
  // home ppm - away ppm over the common denominator of both counts.
  const int64_t gap = home_points * away_matches - away_points * home_matches;
  // For 9 points from 5 home matches and 5 from 5 away, the base is 30 x 14 / 10 = 42, the gap 45
  // - 25 = 20 and the bonus 15 x 20 / 25 = 12. A team that does better away gets 0.
  const int64_t bonus = RoundHalfUp(kHomeBonusPerPoint * gap, home_matches * away_matches);
  slot->new_home = static_cast<int32_t>(std::clamp<int64_t>(bonus, 0, kHomeBonusMax));
}

std::vector<SlotPoints> NewPoints(const Refit& refit) {
  std::vector<SlotPoints> points;
  for (const RefitSlot& slot : refit.teams) {
    points.push_back({slot.name, slot.new_base, slot.new_home, slot.old_base, slot.old_home});
  }
  return points;
}

// What the history calls the refit's change.
std::string RefitChange(const Refit& refit) {
  return SjisFormat(messages::kChangeRefit, static_cast<int>(refit.from),
                    static_cast<int>(refit.to));
}

}  // namespace

// `step` scales points and counts alike, so the same card with the opposite step takes back
// exactly what it added, provided its results are unchanged.
void TeamTallies::Change(const RoundCard& card, int64_t step) {
  for (size_t k = 0; k < f::kMatches; ++k) {
    const auto points = MatchPoints(card.result[k]);
    if (!points) continue;
    Tally& home = tallies_[card.home[k]];
    home.home_points += step * points->first;
    home.home_matches += step;
    Tally& away = tallies_[card.away[k]];
    away.away_points += step * points->second;
    away.away_matches += step;
  }
  // A team whose counts are back at zero is dropped and so looks like one never tallied: Refit
  // finds no entry and leaves the slot untouched.
  std::erase_if(tallies_, [](const auto& entry) {
    return entry.second.home_matches == 0 && entry.second.away_matches == 0;
  });
}

void TeamTallies::Refit(RefitSlot* slot) const {
  const auto found = tallies_.find(TeamName(slot->name));
  if (found == tallies_.end()) return;
  const Tally& t = found->second;
  ApplyRule(t.home_points, t.home_matches, t.away_points, t.away_matches, slot);
}

RatingTable TeamTallies::RefitTable(const RatingTable& table) const {
  RatingTable refit = table;
  for (TeamRating& rating : refit) {
    if (rating.name.empty()) continue;
    RefitSlot slot;
    slot.name = rating.name;
    Refit(&slot);
    // A value the tally could not supply leaves the table's own text in place.
    if (slot.new_base) rating.base_points = rating_format::PointsText(*slot.new_base);
    if (slot.new_home) rating.home_points = rating_format::PointsText(*slot.new_home);
  }
  return refit;
}

std::vector<RoundCard> ReadRoundCards(const LineSource& source, int32_t from,
                                      std::optional<int32_t> to) {
  std::vector<RoundCard> rounds;
  RoundCardReader reader(source);
  // Stops at the first round not found, so the cards are consecutive and element i is round from +
  // i. RefitRatings derives its last round from this.
  for (int32_t n = from; (!to || n <= *to) && reader.FindRound(n); ++n) {
    reader.ReadRound(&rounds.emplace_back());
  }
  return rounds;
}

Refit RefitRatings(const DataFolderLock& lock, std::optional<int32_t> from,
                   std::optional<int32_t> to) {
  const std::filesystem::path& folder = lock.folder();
  Refit refit;
  refit.from = from.value_or(f::kFirstRound);
  if (refit.from < f::kFirstRound || (to && (*to > f::kLastRound || *to < refit.from))) {
    throw Error(messages::kRefitBadRange);
  }
  const RatingTable table = LoadRatingTable(folder / rating_format::kFileName);
  std::vector<RoundCard> rounds = ReadRoundCards(folder / f::kFileName, refit.from, to);
  if (to) {
    refit.to = *to;
  } else {
    const auto last = std::find_if(rounds.rbegin(), rounds.rend(), AllDecided);
    if (last == rounds.rend()) throw Error(SjisFormat(messages::kRefitNoDecidedRound, refit.from));
    // `last.base()` points just past the found card, so only later rounds go. With from = 10, five
    // cards and the fourth the last wholly decided, one is erased and `to` becomes 13. Earlier
    // rounds may still hold undecided matches, which the tallies skip.
    rounds.erase(last.base(), rounds.end());
    refit.to = refit.from + static_cast<int32_t>(rounds.size()) - 1;
  }
  TeamTallies tallies;
  for (const RoundCard& card : rounds) {
    tallies.AddRound(card);
    refit.matches += std::count_if(card.result.begin(), card.result.end(),
                                   [](int32_t result) { return MatchPoints(result).has_value(); });
  }
  // Reached only when the caller gave `to`, since the search above ends on a wholly decided round.
  if (tallies.empty())
    throw Error(SjisFormat(messages::kRefitNoDecidedMatch, refit.from, refit.to));
  for (const TeamRating& rating : table) {
    // The first nameless slot ends the list, which keeps refit.teams[i] in step with table[i].
    if (rating.name.empty()) break;
    RefitSlot& slot = refit.teams.emplace_back();
    slot.name = rating.name;
    slot.old_base = rating.base_points;
    slot.old_home = rating.home_points;
    tallies.Refit(&slot);
  }
  return refit;
}

Refit RefitRatings(const std::filesystem::path& folder, std::optional<int32_t> from,
                   std::optional<int32_t> to) {
  // The temporary lock lives until the whole return expression is evaluated, so it covers the
  // entire refit.
  return RefitRatings(*LockForReading(folder), from, to);
}

Refit RefitAndWriteRatings(const std::filesystem::path& folder, std::optional<int32_t> from,
                           std::optional<int32_t> to) {
  const auto lock = LockForChange(folder);
  Refit refit = RefitRatings(*lock, from, to);
  WriteSlotPoints(*lock, NewPoints(refit), RefitChange(refit));
  return refit;
}

void WriteRefit(const std::filesystem::path& folder, const Refit& refit) {
  const auto lock = LockForChange(folder);
  // Repeats the refit under the change lock and refuses to write if the teams differ from those
  // passed in. Passing refit.to pins the range, so a round decided since then does not extend it.
  if (RefitRatings(*lock, refit.from, refit.to).teams != refit.teams) {
    throw Error(kChangedSinceRead);
  }
  WriteSlotPoints(*lock, NewPoints(refit), RefitChange(refit));
}

}  // namespace kanaboshi
