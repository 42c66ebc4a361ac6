/*
 * Turns bursts of file system notices into a single changed signal. Each notice restarts a
 * single-shot timer; when it runs out, the files are watched again where needed and their stamps
 * are compared with known_, so a notice without a real difference stays silent.
 */
#include "app/window/data_folder_watcher.h"

#include <QFileSystemWatcher>
#include <system_error>

#include "data/store/data_files.h"

namespace kanaboshi {
namespace {

QString PathText(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

}  // namespace

DataFolderWatcher::DataFolderWatcher(const std::filesystem::path& folder, QObject* parent)
    : QObject(parent),
      folder_(std::filesystem::absolute(folder)),
      watcher_(new QFileSystemWatcher(this)),
      known_(StampFiles()) {
  quiet_.setSingleShot(true);
  quiet_.setInterval(kQuietMilliseconds);
  connect(&quiet_, &QTimer::timeout, this, &DataFolderWatcher::TellIfChanged);
  // Starting a running timer begins its interval anew: notices at 0 and 150 ms lead to one check
  // at 350 ms.
  const auto wait_for_quiet = [this] { quiet_.start(); };
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, wait_for_quiet);
  connect(watcher_, &QFileSystemWatcher::fileChanged, this, wait_for_quiet);
  watcher_->addPath(PathText(folder_));
  WatchFilesThere();
}

void DataFolderWatcher::Acknowledge() { known_ = StampFiles(); }

std::vector<DataFolderWatcher::Stamp> DataFolderWatcher::StampFiles() const {
  std::vector<Stamp> stamps;
  for (const DataFile& file : kDataFiles) {
    const std::filesystem::path path = folder_ / file.name;
    std::error_code error;
    // With an error_code, a missing file yields a fixed minimum time instead of an exception, so
    // two stamps of a missing file compare equal.
    Stamp stamp{std::nullopt, std::filesystem::last_write_time(path, error)};
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error) stamp.size = size;
    stamps.push_back(stamp);
  }
  return stamps;
}

// A file renamed over or removed is no longer watched; the new one is.
void DataFolderWatcher::WatchFilesThere() {
  const QStringList watched = watcher_->files();
  for (const DataFile& file : kDataFiles) {
    const QString path = PathText(folder_ / file.name);
    if (!watched.contains(path) && std::filesystem::exists(folder_ / file.name)) {
      watcher_->addPath(path);
    }
  }
}

void DataFolderWatcher::TellIfChanged() {
  // Watching comes before stamping, so a change made after the stamps are taken raises a new
  // notice.
  WatchFilesThere();
  std::vector<Stamp> now = StampFiles();
  if (now == known_) return;
  // Updated before the signal, so a slot that triggers another check does not hear of the same
  // change twice.
  known_ = std::move(now);
  emit changed();
}

}  // namespace kanaboshi
