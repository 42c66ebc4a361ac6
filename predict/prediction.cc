#include "predict/prediction.h"

#include "data/format/str_to_int.h"
#include "data/io/error.h"

namespace kanaboshi {

int32_t RatingMargin(int level_index) {
  static constexpr std::array<int32_t, kLevels> kMargins = {0, 3, 10, 20, 30};
  if (level_index < 0 || level_index >= kLevels) return kMargins[0];
  return kMargins[level_index];
}

Pick PredictMatch(int64_t home, int64_t away, int32_t margin) {
  // A rating is at most the sum of two 32-bit numbers, so adding the margin
  // stays far inside 64 bits.
  if (home > away + margin) return kHomeWin;
  if (away - margin > home) return kAwayWin;
  return kAllThree;
}

// Records the rating a later slot gives a side, unless an earlier slot's
// number already failed: that error is the one a lookup raises. Away sides
// have no `bonus`.
void RatingIndex::Rate(int slot, const std::string& base, const std::string* bonus,
                       SideRating* side) {
  if (side->error_slot >= 0) return;
  const std::optional<int32_t> base_value = ParseInt32(base);
  const std::optional<int32_t> bonus_value = bonus ? ParseInt32(*bonus) : 0;
  if (!base_value || !bonus_value) {
    side->error_slot = slot;
    side->error_text = base_value ? *bonus : base;
    return;
  }
  // A table made in code may hold any 32-bit numbers: add them in 64 bits.
  side->value = int64_t{*base_value} + *bonus_value;
}

RatingIndex::RatingIndex(const RatingTable& table) : teams_(table), ratings_(teams_.size()) {
  for (int slot = 0; slot < static_cast<int>(table.size()); ++slot) {
    const TeamRating& rating = table[slot];
    const std::optional<size_t> place = teams_.Find(rating.name);
    if (!place) continue;  // an empty slot
    TeamRatings& team = ratings_[*place];
    Rate(slot, rating.base_points, &rating.home_points, &team.home);
    Rate(slot, rating.base_points, nullptr, &team.away);
  }
}

const RatingIndex::TeamRatings* RatingIndex::Find(const TeamName& name) const {
  const std::optional<size_t> place = teams_.Find(name);
  return place ? &ratings_[*place] : nullptr;
}

MatchRatings RatingIndex::LookUpRatings(const MatchNames& home, const MatchNames& away) const {
  MatchRatings ratings;
  // The error raised is that of the earliest slot. Within one slot the home
  // and the away side fail on the same text, so their order does not matter.
  const SideRating* first_error = nullptr;
  auto rate = [&](const SideRating& rating, std::optional<int64_t>* out) {
    if (rating.error_slot < 0) {
      *out = rating.value;
    } else if (first_error == nullptr || rating.error_slot < first_error->error_slot) {
      first_error = &rating;
    }
  };
  for (size_t k = 0; k < home.size(); ++k) {
    if (const TeamRatings* found = Find(home[k])) rate(found->home, &ratings.home[k]);
    if (const TeamRatings* found = Find(away[k])) rate(found->away, &ratings.away[k]);
  }
  if (first_error != nullptr) throw ConversionError(first_error->error_text);
  return ratings;
}

Picks PredictRound(const MatchRatings& ratings, int32_t margin) {
  Picks picks;
  for (size_t k = 0; k < picks.size(); ++k) {
    const auto& home = ratings.home[k];
    const auto& away = ratings.away[k];
    picks[k] = home && away ? PredictMatch(*home, *away, margin) : kAllThree;
  }
  return picks;
}

}  // namespace kanaboshi
