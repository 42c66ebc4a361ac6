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
#ifndef KANABOSHI_DATA_RATING_FORMAT_H_
#define KANABOSHI_DATA_RATING_FORMAT_H_

#include <cstddef>

namespace kanaboshi::rating_format {

inline constexpr size_t kLineBytes = 12;
inline constexpr size_t kNameOffset = 0;
inline constexpr size_t kNameBytes = 6;
inline constexpr size_t kBaseOffset = 6;
inline constexpr size_t kHomeOffset = 8;
inline constexpr size_t kPointsBytes = 2;
inline constexpr size_t kSlots = 28;
inline constexpr char kFileName[] = "Kanaboshi.dat";

}  // namespace kanaboshi::rating_format

#endif  // KANABOSHI_DATA_RATING_FORMAT_H_
