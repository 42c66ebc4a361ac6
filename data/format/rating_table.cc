#include "data/format/rating_table.h"

#include "data/io/block_reader.h"

namespace kanaboshi {

RatingTable LoadRatingTable(const LineSource& source) {
  namespace f = rating_format;
  RatingTable table;
  BlockReader reader(source, f::kLineBytes);
  size_t filled = 0;
  std::string_view line;
  while (filled < f::kSlots && reader.Next(&line)) {
    if (f::IsSkippedLine(line)) continue;
    const f::RatingFields fields = f::ParseRatingLine(line);
    TeamRating& slot = table[filled++];
    slot.name = TeamName(fields.name);
    slot.base_points = fields.base_points;
    slot.home_points = fields.home_points;
  }
  return table;
}

}  // namespace kanaboshi
