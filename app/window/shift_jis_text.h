// The window's crossing between the core's Shift-JIS bytes and Qt text: the
// core's one conversion (data/text/shift_jis.h), carried as UTF-8, so that the
// window and the command line show and store the same bytes.
#ifndef KANABOSHI_APP_WINDOW_SHIFT_JIS_TEXT_H_
#define KANABOSHI_APP_WINDOW_SHIFT_JIS_TEXT_H_

#include <QString>
#include <string>
#include <string_view>

namespace kanaboshi {

// Never fails: each byte that does not decode becomes U+FFFD.
QString FromSjis(std::string_view sjis);

// A character that Shift-JIS lacks becomes "?".
std::string ToSjis(const QString& text);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_WINDOW_SHIFT_JIS_TEXT_H_
