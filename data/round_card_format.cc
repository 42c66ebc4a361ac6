/*
 * Writes headers, match lines and prize lines of the round card file and cuts them into fields
 * again. Parsed text fields are views into the caller's line, which must outlive them, and the
 * parsers expect a whole line.
 */
#include "data/round_card_format.h"

#include <cstdio>

namespace kanaboshi::round_card_format {
namespace {

// 7 header bytes and 8 spaces make the 15 before the line end.
constexpr size_t kHeaderFillBytes = 8;
constexpr size_t kPrizeTailBytes = 2;

}  // namespace

std::string HeaderText(int32_t round) {
  char number[16];
  // The width is a minimum: 32 gives " 32", while 1000 takes four characters and makes the header
  // eight bytes long.
  std::snprintf(number, sizeof number, "%3d", static_cast<int>(round));
  std::string text(kDai);
  return text.append(number).append(kKai);
}

std::optional<std::string_view> ParseHeaderLine(std::string_view line) {
  if (!line.starts_with(kDai)) return std::nullopt;
  return line.substr(kNumberOffset, kNumberBytes);
}

std::string FormatHeaderLine(int32_t round) {
  return HeaderText(round).append(kHeaderFillBytes, ' ').append(kLineEnd);
}

MatchFields ParseMatchLine(std::string_view line) {
  return {line.substr(kHomeOffset, kNameBytes), line.substr(kAwayOffset, kNameBytes),
          line[kResultOffset]};
}

std::string FormatMatchLine(std::string_view home, std::string_view away, char result) {
  std::string line;
  line.reserve(kLineBytes);
  // Nothing is padded here: the line comes to 17 bytes only when both names have exactly 6.
  line.append(home).append(1, ' ').append(away).append(1, ' ').append(1, result).append(kLineEnd);
  return line;
}

std::optional<int32_t> ResultValue(char result) {
  if (result == kUndecided) return kUndecidedResult;
  // Wider than IsResultMark: "5" gives 5 here but is no result mark.
  if (result >= '0' && result <= '9') return result - '0';  // what the conversion gives one digit
  return std::nullopt;
}

bool IsResultMark(char result) {
  return result == '1' || result == '0' || result == '2' || result == kUndecided;
}

std::optional<PrizeFields> ParsePrizeLine(std::string_view line) {
  const char digit = line[0];
  if (line.substr(1, kTou.size()) != kTou || digit < '1' || digit > '3') return std::nullopt;
  return PrizeFields{digit - '0', line.substr(kPrizeOffset, kPrizeBytes)};
}

std::string FormatPrizeLine(int prize_class, int32_t yen) {
  std::string line(1, static_cast<char>('0' + prize_class));
  line.append(kTou).append(1, ' ').append(PrizeText(yen));
  return line.append(kPrizeTailBytes, ' ').append(kLineEnd);
}

std::string PrizeText(int32_t yen) {
  char text[16];
  std::snprintf(text, sizeof text, "%9d", static_cast<int>(yen));
  return text;
}

}  // namespace kanaboshi::round_card_format
