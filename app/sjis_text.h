// The window's one crossing between the core's Shift-JIS bytes and Qt text.
#ifndef KANABOSHI_APP_SJIS_TEXT_H_
#define KANABOSHI_APP_SJIS_TEXT_H_

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace kanaboshi {

// Bytes that do not decode become U+FFFD, so any file content can be shown.
QString FromSjis(std::string_view sjis);

// A character that Shift-JIS lacks becomes the codec's substitute byte.
std::string ToSjis(const QString& text);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_SJIS_TEXT_H_
