/*
 * Cuts rating lines into fields by fixed offsets and puts them together again.
 */
#include "data/format/rating_format.h"

#include <cstdio>

namespace kanaboshi::rating_format {

// The fields are views into the line, so its bytes must outlive them.
RatingFields ParseRatingLine(std::string_view line) {
  return {line.substr(kNameOffset, kNameBytes), line.substr(kBaseOffset, kPointsBytes),
          line.substr(kHomeOffset, kPointsBytes)};
}

// The line must not be empty, as front() needs a first byte.
bool IsSkippedLine(std::string_view line) { return line.front() == ' '; }

std::string FormatRatingLine(std::string_view name, std::string_view base_points,
                             std::string_view home_points) {
  std::string line;
  line.reserve(kLineBytes);
  // Widths are not checked; a text of another length would shift the fields behind it.
  line.append(name).append(base_points).append(home_points).append(kLineEnd);
  return line;
}

std::string PointsText(int32_t points) {
  char text[16];
  // The width of 2 counts the sign: 5 gives "05", -5 gives "-5", but 100 would take three
  // characters.
  std::snprintf(text, sizeof text, "%02d", static_cast<int>(points));
  return text;
}

}  // namespace kanaboshi::rating_format
