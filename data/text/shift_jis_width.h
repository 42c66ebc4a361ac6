// Widths of Shift-JIS text in bytes: fields are cut and filled by bytes, and
// a double-byte character is never cut in two.
#ifndef KANABOSHI_DATA_TEXT_SHIFT_JIS_WIDTH_H_
#define KANABOSHI_DATA_TEXT_SHIFT_JIS_WIDTH_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace kanaboshi {

// A byte that starts a double-byte character (81-9F, E0-FC).
bool IsSjisLeadByte(unsigned char byte);

// The length of the longest start of `text` that fits in `width` bytes
// without cutting a double-byte character. A lead byte at the very end of
// the text counts as one byte.
size_t FittingLength(std::string_view text, size_t width);

// `text` right-aligned in `width` bytes. A longer text keeps its first bytes
// up to the width; a double-byte character that would be split is left out,
// and its first byte's place becomes a space on the left.
std::string FitField(std::string_view text, size_t width);

// `text` without the half-width (20) and full-width (81 40) spaces at its
// end; a trail byte 40 of another character is not taken for a space.
std::string_view TrimTrailingSpaces(std::string_view text);

// `text` without the half- and full-width spaces at either end.
std::string_view TrimSpaces(std::string_view text);

// `text` with each letter and digit half-width (full-width ones are 82 4F to
// 82 9A: ０-９, Ａ-Ｚ, ａ-ｚ) and each letter upper-case, so that names typed
// in either width and case compare alike. Every other character, the trail
// byte of a double-byte one included, stays as it is.
std::string FoldAlphanumerics(std::string_view text);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_TEXT_SHIFT_JIS_WIDTH_H_
