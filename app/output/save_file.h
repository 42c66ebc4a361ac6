// Files that the user saves from the window. Each is written to a temporary
// file beside the target, flushed and renamed into place (QSaveFile), so a
// failure leaves the target as it was and no partial file.
#ifndef KANABOSHI_APP_OUTPUT_SAVE_FILE_H_
#define KANABOSHI_APP_OUTPUT_SAVE_FILE_H_

#include <QString>
#include <functional>
#include <string_view>

class QIODevice;

namespace kanaboshi {

// Writes `path` through `write`, which returns false when a write failed.
// Throws the core's Error with the message of the failure's file error.
void WriteFileSafely(const QString& path, const std::function<bool(QIODevice&)>& write);

// Writes `bytes` to `path` as they are.
void WriteBytesSafely(const QString& path, std::string_view bytes);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_OUTPUT_SAVE_FILE_H_
