#include "app/output/save_file.h"

#include <QSaveFile>
#include <cerrno>

#include "data/io/error.h"

namespace kanaboshi {
namespace {

// The errno of the failed call where it set one; otherwise what Qt's file
// error tells of it.
Error SaveError(int errno_value, QFileDevice::FileError error) {
  if (errno_value != 0) return IoError(errno_value);
  switch (error) {
    case QFileDevice::ResourceError:
      return IoError(ENOSPC);
    case QFileDevice::PermissionsError:
      return IoError(EACCES);
    default:
      return IoError(EIO);
  }
}

}  // namespace

void WriteFileSafely(const QString& path, const std::function<bool(QIODevice&)>& write) {
  QSaveFile file(path);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) throw SaveError(errno, file.error());
  errno = 0;
  // commit() flushes, syncs and renames; it removes the temporary file when
  // any step fails.
  if (!write(file)) {
    const Error error = SaveError(errno, file.error());
    file.cancelWriting();
    throw error;
  }
  if (!file.commit()) throw SaveError(errno, file.error());
}

void WriteBytesSafely(const QString& path, std::string_view bytes) {
  WriteFileSafely(path, [bytes](QIODevice& file) {
    return file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
           static_cast<qint64>(bytes.size());
  });
}

}  // namespace kanaboshi
