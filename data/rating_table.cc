/*
 * Fills the table's slots in file order from fixed-size blocks: a block that begins with a space
 * takes no slot, and slots left over when the file ends keep their defaults.
 */
#include "data/rating_table.h"

#include "data/block_reader.h"

namespace kanaboshi {

RatingTable LoadRatingTable(const std::filesystem::path& path) {
  namespace f = rating_format;
  RatingTable table;
  BlockReader reader(path, f::kLineBytes);
  size_t filled = 0;
  std::string_view line;
  while (filled < f::kSlots && reader.Next(&line)) {
    if (line.front() == ' ') continue;
    TeamRating& slot = table[filled++];
    slot.name = line.substr(f::kNameOffset, f::kNameBytes);
    slot.base_points = line.substr(f::kBaseOffset, f::kPointsBytes);
    slot.home_points = line.substr(f::kHomeOffset, f::kPointsBytes);
  }
  return table;
}

}  // namespace kanaboshi
