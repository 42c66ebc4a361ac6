// Shift-JIS (code page 932) <-> UTF-8: the system's one conversion of text,
// used only at its edges (the window, the command line). The core keeps and
// compares Shift-JIS bytes and never converts them.
#ifndef KANABOSHI_DATA_TEXT_SHIFT_JIS_H_
#define KANABOSHI_DATA_TEXT_SHIFT_JIS_H_

#include <optional>
#include <string>
#include <string_view>

namespace kanaboshi {

// Decodes Shift-JIS bytes and never fails, so any file content can be shown:
// a byte that starts no character, and a lead byte cut off by the end of the
// text, each become U+FFFD, and decoding goes on at the next byte, so that a
// broken lead byte never swallows the ASCII character behind it.
std::string SjisToUtf8(std::string_view sjis);

// Encodes UTF-8 text, code page 932's own forms included (〜 − — ¥ ‖ ¢ £ ¬
// take the forms of ～ － ― \ ∥ ￠ ￡ ￢). A character that Shift-JIS lacks,
// and each malformed UTF-8 sequence, becomes "?".
std::string Utf8ToSjis(std::string_view utf8);

// Utf8ToSjis for text that must not change on the way: nothing when any
// character lacks a Shift-JIS form or the UTF-8 is malformed.
std::optional<std::string> Utf8ToSjisStrict(std::string_view utf8);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_TEXT_SHIFT_JIS_H_
