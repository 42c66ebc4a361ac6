// Shift-JIS (code page 932) <-> UTF-8, for the edges of the system only: the
// core keeps and compares Shift-JIS bytes and never converts them.
#ifndef KANABOSHI_DATA_SHIFT_JIS_H_
#define KANABOSHI_DATA_SHIFT_JIS_H_

#include <string>
#include <string_view>

namespace kanaboshi {

// Decodes Shift-JIS bytes; a byte sequence that does not decode becomes
// U+FFFD, so any file content can be shown.
std::string SjisToUtf8(std::string_view sjis);

// Encodes UTF-8 text; a character that Shift-JIS lacks becomes "?".
std::string Utf8ToSjis(std::string_view utf8);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_SHIFT_JIS_H_
