#include "predict/prediction.h"

#include "data/str_to_int.h"

namespace kanaboshi {

int32_t RatingMargin(int level_index) {
  static constexpr std::array<int32_t, kLevels> kMargins = {0, 3, 10, 20, 30};
  if (level_index < 0 || level_index >= kLevels) return kMargins[0];
  return kMargins[level_index];
}

Pick PredictMatch(int32_t home, int32_t away, int32_t margin) {
  // 64-bit sums: a rating near the 32-bit limit must not wrap past the margin.
  const int64_t h = home, a = away, m = margin;
  if (h > a + m) return kHomeWin;
  if (a - m > h) return kAwayWin;
  return kAllThree;
}

MatchRatings LookUpRatings(const RatingTable& table, const MatchNames& home,
                           const MatchNames& away) {
  MatchRatings ratings;
  for (const TeamRating& slot : table) {
    if (slot.name.empty()) continue;
    for (size_t k = 0; k < home.size(); ++k) {
      if (home[k] != slot.name) continue;
      // Two-character numbers lie within -9..99, so the sum cannot overflow.
      ratings.home[k] = StrToInt(slot.base_points) + StrToInt(slot.home_points);
    }
    for (size_t k = 0; k < away.size(); ++k) {
      if (away[k] == slot.name) ratings.away[k] = StrToInt(slot.base_points);
    }
  }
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
