/*
 * Converts in two steps through UTF-8, passing explicit byte counts so that an embedded zero byte
 * does not cut the text short.
 */
#include "app/window/shift_jis_text.h"

#include <QByteArray>

#include "data/text/shift_jis.h"

namespace kanaboshi {

QString FromSjis(std::string_view sjis) {
  const std::string utf8 = SjisToUtf8(sjis);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToSjis(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return Utf8ToSjis(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

}  // namespace kanaboshi
