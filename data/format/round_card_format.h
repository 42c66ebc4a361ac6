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
#ifndef KANABOSHI_DATA_FORMAT_ROUND_CARD_FORMAT_H_
#define KANABOSHI_DATA_FORMAT_ROUND_CARD_FORMAT_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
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

inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr char kFileName[] = "Toto.dat";

// Rounds are replayed from 32 on; "%3d" holds no number past 999.
inline constexpr int32_t kFirstRound = 32;
inline constexpr int32_t kLastRound = 999;
// The largest prize that nine characters hold.
inline constexpr int32_t kPrizeMax = 999999999;

// "第%3d回": the 7 bytes that begin the header of round `round`.
std::string HeaderText(int32_t round);

// The number text (bytes 3-5) of a line that begins with "第", or nothing.
std::optional<std::string_view> ParseHeaderLine(std::string_view line);

// The round of a line that begins with HeaderText(n) for an n of 0 to 999:
// the header that FindRound(n) finds; nothing for any other line.
std::optional<int32_t> HeaderRound(std::string_view line);

// A whole header line: HeaderText, eight spaces, CR LF. The Append forms of
// the line formats add the line to `out`, so that a writer of many lines
// makes no string for each.
std::string FormatHeaderLine(int32_t round);
void AppendHeaderLine(int32_t round, std::string* out);

struct MatchFields {
  std::string_view home;  // TeamName, 6 bytes
  std::string_view away;
  char result;
};

inline MatchFields ParseMatchLine(std::string_view line) {
  return {line.substr(kHomeOffset, kNameBytes), line.substr(kAwayOffset, kNameBytes),
          line[kResultOffset]};
}

// "home away r" and CR LF: one space after each name; names of 6 bytes.
std::string FormatMatchLine(std::string_view home, std::string_view away, char result);
void AppendMatchLine(std::string_view home, std::string_view away, char result, std::string* out);

// What the run stores for a result byte: 99 for "-", a digit at its value;
// nothing for a byte that does not convert.
inline std::optional<int32_t> ResultValue(char result) {
  if (result == kUndecided) return kUndecidedResult;
  if (result >= '0' && result <= '9') return result - '0';  // what the conversion gives one digit
  return std::nullopt;
}

// A result that the layout names: "1", "0", "2" or "-".
bool IsResultMark(char result);

struct PrizeFields {
  int prize_class;          // 1, 2 or 3
  std::string_view amount;  // the 9-byte field
};

// The class and amount field of a "1等", "2等" or "3等" line; nothing for
// any other line.
std::optional<PrizeFields> ParsePrizeLine(std::string_view line);

// "%d等 %9d" and two spaces and CR LF, for a prize from 0 to kPrizeMax.
std::string FormatPrizeLine(int prize_class, int32_t yen);
void AppendPrizeLine(int prize_class, int32_t yen, std::string* out);

// "%9d": a prize as its field holds it.
std::string PrizeText(int32_t yen);

}  // namespace kanaboshi::round_card_format

#endif  // KANABOSHI_DATA_FORMAT_ROUND_CARD_FORMAT_H_
