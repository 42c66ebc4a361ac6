#include "data/format/str_to_int.h"

#include "data/io/error.h"

namespace kanaboshi {
namespace {

// The value of `c` as a digit of `base`, 10 or 16; -1 when it is none.
int DigitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base != 16) return -1;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Strips a hexadecimal prefix from `text`; returns the base it implies.
int TakeBasePrefix(std::string_view* text) {
  // Most numbers have no prefix, which their first character tells.
  if (text->empty() || std::string_view("0$xX").find(text->front()) == std::string_view::npos) {
    return 10;
  }
  static constexpr std::string_view kHexPrefixes[] = {"0x", "0X", "$", "x", "X"};
  for (std::string_view prefix : kHexPrefixes) {
    if (text->starts_with(prefix)) {
      text->remove_prefix(prefix.size());
      return 16;
    }
  }
  return 10;
}

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const int base = TakeBasePrefix(&text);
  if (text.empty()) return std::nullopt;
  // Accumulate the magnitude; 2^31 is the largest one that fits (as -2^31).
  constexpr int64_t kLimit = int64_t{1} << 31;
  int64_t magnitude = 0;
  for (char c : text) {
    const int digit = DigitValue(c, base);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * base + digit;
    if (magnitude > kLimit) return std::nullopt;
  }
  if (!negative && magnitude == kLimit) return std::nullopt;
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

int32_t StrToInt(std::string_view text) {
  if (auto value = ParseInt32(text)) return *value;
  throw ConversionError(text);
}

}  // namespace kanaboshi
