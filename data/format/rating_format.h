// Layout of the team ratings file "Kanaboshi.dat".
//
// A sequence of 12-byte lines, cut as blocks without looking for line ends:
//
//   offset  width  field
//        0      6  TeamName: Shift-JIS, three full-width characters, filled
//                  up at the end with full-width spaces (81 40)
//        6      2  BasePoints: counts whenever the team plays
//        8      2  HomePoints: counts only at home
//       10      2  CR LF, never read
//
// A line whose first byte is an ASCII space takes no slot. At most 28 slots
// are filled; lines after that are never read.
#ifndef KANABOSHI_DATA_FORMAT_RATING_FORMAT_H_
#define KANABOSHI_DATA_FORMAT_RATING_FORMAT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kanaboshi::rating_format {

inline constexpr size_t kLineBytes = 12;
inline constexpr size_t kNameOffset = 0;
inline constexpr size_t kNameBytes = 6;
inline constexpr size_t kBaseOffset = 6;
inline constexpr size_t kHomeOffset = 8;
inline constexpr size_t kPointsBytes = 2;
inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr size_t kSlots = 28;
inline constexpr char kFileName[] = "Kanaboshi.dat";

// The numbers that two characters of "%02d" hold.
inline constexpr int32_t kPointsMin = -9;
inline constexpr int32_t kPointsMax = 99;

// The fields of one line, as the bytes on file.
struct RatingFields {
  std::string_view name;
  std::string_view base_points;
  std::string_view home_points;
};

// Cuts a 12-byte block into its fields.
RatingFields ParseRatingLine(std::string_view line);

// A line that takes no slot: its first byte is an ASCII space.
bool IsSkippedLine(std::string_view line);

// The 12 bytes of a line: `name` (6 bytes), the two number texts (2
// characters each) and CR LF.
std::string FormatRatingLine(std::string_view name, std::string_view base_points,
                             std::string_view home_points);

// "%02d" of a number from kPointsMin to kPointsMax: "05", "30", "-5".
std::string PointsText(int32_t points);

}  // namespace kanaboshi::rating_format

#endif  // KANABOSHI_DATA_FORMAT_RATING_FORMAT_H_
