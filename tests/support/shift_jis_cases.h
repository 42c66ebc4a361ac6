// Cases of the one Shift-JIS conversion, run through the core and through the
// window's wrapper alike, so that both front ends show and store the same.
#ifndef KANABOSHI_TESTS_SUPPORT_SHIFT_JIS_CASES_H_
#define KANABOSHI_TESTS_SUPPORT_SHIFT_JIS_CASES_H_

#include <cstdio>
#include <string>
#include <string_view>

namespace kanaboshi::test_support {

// The bytes as hex pairs, for failure messages.
inline std::string HexBytes(std::string_view bytes) {
  std::string hex;
  for (unsigned char c : bytes) {
    char pair[4];
    std::snprintf(pair, sizeof pair, "%02X ", c);
    hex += pair;
  }
  return hex;
}

struct SjisDecodeCase {
  std::string_view sjis;
  std::string_view utf8;
};

inline constexpr SjisDecodeCase kSjisDecodeCases[] = {
    {"", ""},
    {"\x94\x90\x81\x40\x81\x40", "柏　　"},
    {"\x89\xA1\x95\x6C\x82\x6C", "横浜Ｍ"},
    {"\\~ 09", "\\~ 09"},  // code page 932 keeps ASCII as it is
    {"\xB1\xDF", "ｱﾟ"},
    {"\x81\x60\x81\x7C\x81\x5C\x81\x8F", "～－―￥"},
    {"\x87\x40\xFA\x40\xED\x40", "①ⅰ纊"},  // NEC and IBM extensions
    {"\xF0\x40", "\uE000"},                // user-defined area
    {"a\x81", "a\uFFFD"},                  // a lead byte cut off by the end
    {"\x80\xA0\xFD\xFE\xFF", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"\x81\x20z", "\uFFFD z"},  // a broken pair keeps its ASCII byte
    {"\x85\x40", "\uFFFD@"},    // an unassigned pair
};

struct SjisEncodeCase {
  std::string_view utf8;
  std::string_view sjis;
  bool exact;  // every character had a Shift-JIS form
};

inline constexpr SjisEncodeCase kSjisEncodeCases[] = {
    {"", "", true},
    {"柏　　", "\x94\x90\x81\x40\x81\x40", true},
    {"第 32回", "\x91\xE6 32\x89\xF1", true},
    {"〜−—¥‖¢£¬", "\x81\x60\x81\x7C\x81\x5C\x5C\x81\x61\x81\x91\x81\x92\x81\xCA", true},
    {"～－―￥", "\x81\x60\x81\x7C\x81\x5C\x81\x8F", true},
    {"ｱ①ⅰ纊", "\xB1\x87\x40\xFA\x40\xFA\x5C", true},
    {"😀x", "?x", false},
    {"€Ω€", "?\x83\xB6?", false},
    {"\uFFFD", "?", false},
};

}  // namespace kanaboshi::test_support

#endif  // KANABOSHI_TESTS_SUPPORT_SHIFT_JIS_CASES_H_
