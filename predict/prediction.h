// The rule that turns two team ratings into a pick.
#ifndef KANABOSHI_PREDICT_PREDICTION_H_
#define KANABOSHI_PREDICT_PREDICTION_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/format/rating_table.h"
#include "data/format/round_card.h"
#include "data/format/round_card_format.h"
#include "data/format/team_index.h"

namespace kanaboshi {

// 1 home win, 0 draw, 2 away win, 9 all three marks.
using Pick = int32_t;
inline constexpr Pick kHomeWin = 1;
inline constexpr Pick kDraw = 0;
inline constexpr Pick kAwayWin = 2;
inline constexpr Pick kAllThree = 9;

inline constexpr int kLevels = 5;

// The rating margin of the level box's entry `level_index` (0 to 4 for levels
// 1 to 5): 0, 3, 10, 20 or 30 points. Any other index counts as level 1.
int32_t RatingMargin(int level_index);

// 1 when home is ahead by more than `margin`, 2 when away is, 9 otherwise.
// The two ratings are sums of two 32-bit numbers at most (see MatchRatings).
Pick PredictMatch(int64_t home, int64_t away, int32_t margin);

using Picks = std::array<Pick, round_card_format::kMatches>;

// A side's rating, or nothing when its team stands in no slot. Ratings are
// 64-bit: a home side's base plus home points may pass the 32-bit range.
struct MatchRatings {
  std::array<std::optional<int64_t>, round_card_format::kMatches> home;
  std::array<std::optional<int64_t>, round_card_format::kMatches> away;
};

// The ratings table prepared for a run: each team's numbers converted once.
class RatingIndex {
 public:
  explicit RatingIndex(const RatingTable& table);

  // Finds the ratings of the 13 home and 13 away sides: the home side's base
  // plus home points, the away side's base points. Names compare byte for
  // byte; when a name stands in two slots the later slot wins. Throws the
  // conversion error for a number that a playing team needs and that does not
  // convert; of several, the one the slots meet first, in table order, home
  // sides before away sides.
  MatchRatings LookUpRatings(const MatchNames& home, const MatchNames& away) const;

 private:
  // A side's rating from the table, or the first conversion that fails.
  struct SideRating {
    int64_t value = 0;
    int error_slot = -1;  // -1: no error
    std::string error_text;
  };
  struct TeamRatings {
    SideRating home;
    SideRating away;
  };
  static void Rate(int slot, const std::string& base, const std::string* bonus, SideRating* side);
  const TeamRatings* Find(const TeamName& name) const;

  TeamIndex teams_;
  std::vector<TeamRatings> ratings_;  // by place in teams_
};

// The 13 picks of a round. A match with a side whose team is in no slot of
// the table gets 9: nothing is known to call it either way.
Picks PredictRound(const MatchRatings& ratings, int32_t margin);

}  // namespace kanaboshi

#endif  // KANABOSHI_PREDICT_PREDICTION_H_
