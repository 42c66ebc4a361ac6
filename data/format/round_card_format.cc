#include "data/format/round_card_format.h"

#include <charconv>
#include <iterator>

#include "data/format/str_to_int.h"

namespace kanaboshi::round_card_format {
namespace {

constexpr size_t kHeaderFillBytes = 8;
constexpr size_t kPrizeTailBytes = 2;

// `value` in decimal, right-aligned in `width` characters as "%*d" prints
// it: wider when it needs more.
std::string& AppendRightAligned(int32_t value, size_t width, std::string* text) {
  char digits[16];
  const size_t count =
      static_cast<size_t>(std::to_chars(digits, std::end(digits), value).ptr - digits);
  if (count < width) text->append(width - count, ' ');
  return text->append(digits, count);
}

}  // namespace

std::string HeaderText(int32_t round) {
  std::string text(kDai);
  return AppendRightAligned(round, kNumberBytes, &text).append(kKai);
}

std::optional<std::string_view> ParseHeaderLine(std::string_view line) {
  if (!line.starts_with(kDai)) return std::nullopt;
  return line.substr(kNumberOffset, kNumberBytes);
}

std::optional<int32_t> HeaderRound(std::string_view line) {
  const std::optional<std::string_view> text = ParseHeaderLine(line);
  if (!text) return std::nullopt;
  const std::optional<int32_t> round = ParseInt32(*text);
  if (!round || *round < 0 || line.substr(0, kHeaderBytes) != HeaderText(*round)) {
    return std::nullopt;
  }
  return round;
}

void AppendHeaderLine(int32_t round, std::string* out) {
  out->append(HeaderText(round)).append(kHeaderFillBytes, ' ').append(kLineEnd);
}

std::string FormatHeaderLine(int32_t round) {
  std::string line;
  AppendHeaderLine(round, &line);
  return line;
}

void AppendMatchLine(std::string_view home, std::string_view away, char result, std::string* out) {
  out->append(home).append(1, ' ').append(away).append(1, ' ').append(1, result).append(kLineEnd);
}

std::string FormatMatchLine(std::string_view home, std::string_view away, char result) {
  std::string line;
  line.reserve(kLineBytes);
  AppendMatchLine(home, away, result, &line);
  return line;
}

bool IsResultMark(char result) {
  return result == '1' || result == '0' || result == '2' || result == kUndecided;
}

std::optional<PrizeFields> ParsePrizeLine(std::string_view line) {
  const char digit = line[0];
  if (line.substr(1, kTou.size()) != kTou || digit < '1' || digit > '3') return std::nullopt;
  return PrizeFields{digit - '0', line.substr(kPrizeOffset, kPrizeBytes)};
}

void AppendPrizeLine(int prize_class, int32_t yen, std::string* out) {
  out->append(1, static_cast<char>('0' + prize_class)).append(kTou).append(1, ' ');
  AppendRightAligned(yen, kPrizeBytes, out).append(kPrizeTailBytes, ' ').append(kLineEnd);
}

std::string FormatPrizeLine(int prize_class, int32_t yen) {
  std::string line;
  AppendPrizeLine(prize_class, yen, &line);
  return line;
}

std::string PrizeText(int32_t yen) {
  std::string text;
  return AppendRightAligned(yen, kPrizeBytes, &text);
}

}  // namespace kanaboshi::round_card_format
