// The table of team ratings, read once from the ratings file.
#ifndef KANABOSHI_DATA_FORMAT_RATING_TABLE_H_
#define KANABOSHI_DATA_FORMAT_RATING_TABLE_H_

#include <array>
#include <string>

#include "data/format/rating_format.h"
#include "data/format/team_name.h"
#include "data/io/line_source.h"

namespace kanaboshi {

// One line of the ratings file. The two numbers stay text until a match uses
// them, so a bad number fails only for a team that plays.
struct TeamRating {
  TeamName name;            // empty in an unfilled slot
  std::string base_points;  // 2 characters
  std::string home_points;  // 2 characters
};

// 28 slots in file order. An empty slot's name equals no TeamName.
using RatingTable = std::array<TeamRating, rating_format::kSlots>;

// Reads the ratings file of `source` into a fresh table. Throws the
// input/output error when the file cannot be opened or read.
RatingTable LoadRatingTable(const LineSource& source);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_FORMAT_RATING_TABLE_H_
