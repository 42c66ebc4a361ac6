// The one rule by which numbers stored as text become integers.
#ifndef KANABOSHI_DATA_FORMAT_STR_TO_INT_H_
#define KANABOSHI_DATA_FORMAT_STR_TO_INT_H_

#include <cstdint>
#include <optional>
#include <string_view>

namespace kanaboshi {

// Leading spaces are skipped, one "+" or "-" may follow, then digits to the
// end of the text; "$", "x", "X", "0x" or "0X" before the digits makes them
// hexadecimal. Anything else (the empty text, a space after the digits, a
// value outside the signed 32-bit range) gives nothing.
std::optional<int32_t> ParseInt32(std::string_view text);

// ParseInt32, throwing the conversion error "'%s' は数値ではありません".
int32_t StrToInt(std::string_view text);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_FORMAT_STR_TO_INT_H_
