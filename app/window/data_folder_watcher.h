// Tells when the data files of a folder change, whoever changes them: the
// window, another window or the command line. A journaled commit replaces
// files by renaming new versions over them, so the folder itself is watched
// and each file is watched again as it comes back.
#ifndef KANABOSHI_APP_WINDOW_DATA_FOLDER_WATCHER_H_
#define KANABOSHI_APP_WINDOW_DATA_FOLDER_WATCHER_H_

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

class QFileSystemWatcher;

namespace kanaboshi {

class DataFolderWatcher : public QObject {
  Q_OBJECT

 public:
  // How long the folder must be quiet before a change is told: a commit
  // renames several files, which are told once.
  static constexpr int kQuietMilliseconds = 200;

  // Starts watching the data files of `folder` as they are now.
  explicit DataFolderWatcher(const std::filesystem::path& folder, QObject* parent = nullptr);

  // Takes the files as they are now for known: a change that the window
  // has already followed is not told again.
  void Acknowledge();

 signals:
  // A data file was made, replaced, changed or removed since the last time
  // one was told or acknowledged.
  void changed();

 private:
  // What tells a file's versions apart: its size and time of change.
  struct Stamp {
    std::optional<std::uintmax_t> size;  // nothing: not there
    std::filesystem::file_time_type written;
    bool operator==(const Stamp&) const = default;
  };

  std::vector<Stamp> StampFiles() const;
  void WatchFilesThere();
  void TellIfChanged();

  const std::filesystem::path folder_;
  QFileSystemWatcher* watcher_;
  QTimer quiet_;
  std::vector<Stamp> known_;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_WINDOW_DATA_FOLDER_WATCHER_H_
