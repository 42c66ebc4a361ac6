// Layout of the round card file "Toto.dat".
//
// A sequence of 17-byte lines (15 bytes of Shift-JIS text and CR LF), cut as
// blocks without looking for line ends. Offsets count from 0.
//
// Round header:  0  2  "第" (91 E6)
//                2  3  round number, "%3d" (leading spaces)
//                5  2  "回" (89 F1)
//                7 10  not read
// Match line:    0  6  home TeamName
//                6  1  not read
//                7  6  away TeamName
//               13  1  not read
//               14  1  result: "1", "0", "2", or "-" when not yet decided
//               15  2  not read
// Prize line:    0  3  "1等", "2等" or "3等" (digit, 93 99)
//                3  1  not read
//                4  9  prize in yen, right-aligned, no spaces behind it
//               13  4  not read
//
// A round is its header, its 13 match lines and, among the four lines after
// them, its prize lines for 13, 12 and 11 correct matches ("3等" last).
#ifndef KANABOSHI_DATA_ROUND_CARD_FORMAT_H_
#define KANABOSHI_DATA_ROUND_CARD_FORMAT_H_

#include <cstddef>
#include <string_view>

namespace kanaboshi::round_card_format {

inline constexpr size_t kLineBytes = 17;

inline constexpr std::string_view kDai = "\x91\xE6";  // 第
inline constexpr std::string_view kKai = "\x89\xF1";  // 回
inline constexpr size_t kNumberOffset = 2;
inline constexpr size_t kNumberBytes = 3;
inline constexpr size_t kHeaderBytes = 7;

inline constexpr size_t kMatches = 13;
inline constexpr size_t kHomeOffset = 0;
inline constexpr size_t kAwayOffset = 7;
inline constexpr size_t kNameBytes = 6;
inline constexpr size_t kResultOffset = 14;
inline constexpr char kUndecided = '-';
inline constexpr int kUndecidedResult = 99;

inline constexpr std::string_view kTou = "\x93\x99";  // 等
inline constexpr size_t kClassBytes = 3;
inline constexpr size_t kPrizeOffset = 4;
inline constexpr size_t kPrizeBytes = 9;
inline constexpr size_t kPrizeLinesMax = 4;

inline constexpr char kFileName[] = "Toto.dat";

}  // namespace kanaboshi::round_card_format

#endif  // KANABOSHI_DATA_ROUND_CARD_FORMAT_H_
