#include "app/sjis_text.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace kanaboshi {
namespace {

// Qt knows code page 932 through ICU under this name.
constexpr char kCodec[] = "Shift_JIS";

}  // namespace

QString FromSjis(std::string_view sjis) {
  QStringDecoder decoder(kCodec);
  return decoder(QByteArrayView(sjis.data(), static_cast<qsizetype>(sjis.size())));
}

std::string ToSjis(const QString& text) {
  QStringEncoder encoder(kCodec);
  const QByteArray bytes = encoder(text);
  return bytes.toStdString();
}

}  // namespace kanaboshi
