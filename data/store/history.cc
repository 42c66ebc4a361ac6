#include "data/store/history.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>

#include "data/io/error.h"
#include "data/io/patched_copy.h"
#include "data/io/posix_file.h"
#include "data/store/data_files.h"
#include "data/store/journaled_change.h"
#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"

namespace kanaboshi {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPendingSuffix = ".new";
constexpr std::string_view kPrunedSuffix = ".old";
// "YYYYMMDD-HHMMSS-mmm", then "-NN".
constexpr size_t kStampSize = 19;
constexpr size_t kNameSize = kStampSize + 3;
// A description is a few words; anything longer is not one of ours.
constexpr off_t kChangeBytesMax = 1024;

// A restore's description: the time of the version it restored, the suffix,
// and the version's name in full-width parentheses, by which undo finds it.
constexpr std::string_view kRestoreSuffix = messages::kRestoreSuffix;
constexpr std::string_view kOpenParenthesis = messages::kOpenParenthesis;
constexpr std::string_view kCloseParenthesis = messages::kCloseParenthesis;

std::string RestoreDescription(const DataVersion& restored) {
  return restored.time + std::string(kRestoreSuffix) + std::string(kOpenParenthesis) +
         restored.name + std::string(kCloseParenthesis);
}

// The name of the version that the restore described by `change` restored;
// nothing when `change` is no restore.
std::optional<std::string_view> RestoredName(std::string_view change) {
  if (!change.ends_with(kCloseParenthesis)) return std::nullopt;
  change.remove_suffix(kCloseParenthesis.size());
  const size_t open = change.rfind(kOpenParenthesis);
  if (open == std::string_view::npos) return std::nullopt;
  if (!change.substr(0, open).ends_with(kRestoreSuffix)) return std::nullopt;
  return change.substr(open + kOpenParenthesis.size());
}

fs::path HistoryOf(const fs::path& folder) { return folder / kHistoryFolderName; }

bool IsVersionName(std::string_view name) {
  if (name.size() != kNameSize) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const bool dash = i == 8 || i == 15 || i == 19;
    if (dash ? name[i] != '-' : (name[i] < '0' || name[i] > '9')) return false;
  }
  return true;
}

// The names of the versions in history/, oldest first.
std::vector<std::string> VersionNames(const fs::path& history) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(history, error)) {
    std::string name = entry.path().filename().string();
    if (IsVersionName(name) && entry.is_directory(error)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Stamp(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return SjisFormat("%s-%03d", text, static_cast<int>(millis));
}

// A name after every version's: of this moment, or of the newest version's
// when that is as late (two changes in one millisecond, or a clock set
// back), with the next counter.
std::string NewVersionName(const std::vector<std::string>& names) {
  std::string stamp = Stamp(std::chrono::system_clock::now());
  if (!names.empty() && names.back().compare(0, kStampSize, stamp) >= 0) {
    stamp = names.back().substr(0, kStampSize);
  }
  for (int counter = 0; counter < 100; ++counter) {
    std::string name = SjisFormat("%s-%02d", stamp.c_str(), counter);
    if (names.empty() || name > names.back()) return name;
  }
  throw FileError(kHistoryFolderName, IoError(EEXIST));
}

// "2026-12-16 18:53:20" of a version's name.
std::string TimeOf(std::string_view name) {
  const auto part = [&](size_t at, size_t size) { return std::string(name.substr(at, size)); };
  return part(0, 4) + "-" + part(4, 2) + "-" + part(6, 2) + " " + part(9, 2) + ":" + part(11, 2) +
         ":" + part(13, 2);
}

bool IsRegularFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// Whether `where` holds one of the two line files: a version or a folder
// worth keeping one of.
bool HasLineFile(const fs::path& where) {
  return std::any_of(std::begin(kDataFiles), std::end(kDataFiles), [&](const DataFile& file) {
    return !file.optional && IsRegularFile(where / file.name);
  });
}

// The description of the version in `where`; nothing when it is missing,
// unreadable or too long to be one.
std::optional<std::string> ReadChange(const fs::path& where) {
  try {
    PosixFile file(where / kChangeFileName, O_RDONLY | O_NONBLOCK);
    const off_t length = file.RegularFileLength();
    if (length > kChangeBytesMax) return std::nullopt;
    std::string text(static_cast<size_t>(length), '\0');
    text.resize(file.ReadAt(text.data(), text.size(), 0));
    return text;
  } catch (const Error&) {
    return std::nullopt;
  }
}

std::vector<DataVersion> ReadVersions(const fs::path& folder) {
  const fs::path history = HistoryOf(folder);
  std::vector<std::string> names = VersionNames(history);
  std::reverse(names.begin(), names.end());
  std::vector<DataVersion> versions;
  for (std::string& name : names) {
    const fs::path where = history / name;
    const std::optional<std::string> change = ReadChange(where);
    const bool has_data = HasLineFile(where);
    DataVersion& version = versions.emplace_back();
    version.number = static_cast<int>(versions.size());
    version.time = TimeOf(name);
    version.name = std::move(name);
    version.change = change.value_or("");
    version.whole = change.has_value() && has_data;
  }
  return versions;
}

// Makes the folder `path` when it is missing, its entry flushed in `parent`.
void MakeFolder(const fs::path& path, const fs::path& parent) {
  NamingFile(kHistoryFolderName, [&] {
    if (::mkdir(path.c_str(), 0777) == 0) {
      SyncFolder(parent);
      return;
    }
    const int cause = errno;
    std::error_code error;
    if (cause == EEXIST && fs::is_directory(path, error)) return;
    throw IoError(cause == EEXIST ? ENOTDIR : cause);
  });
}

// A whole copy of `from`, flushed, at `to`.
void CopyFile(const fs::path& from, const fs::path& to, std::string_view name) {
  SafeFileWriter copy(to);
  NamingFile(name, [&] { CopyWithPatches(from, {}, &copy); });
  copy.Commit();
}

void WriteVersionFiles(const fs::path& folder, const std::vector<std::string>& files,
                       std::string_view change, const fs::path& where) {
  for (const std::string& file : files) CopyFile(folder / file, where / file, file);
  SafeFileWriter description(where / kChangeFileName);
  description.Append(change);
  description.Commit();
}

// The versions that outlive their writer or their pruning end in these.
bool IsLeftoverName(std::string_view name) {
  for (const std::string_view suffix : {kPendingSuffix, kPrunedSuffix}) {
    if (name.ends_with(suffix) && IsVersionName(name.substr(0, name.size() - suffix.size()))) {
      return true;
    }
  }
  return false;
}

bool IsRestoreVersion(const fs::path& where) {
  const std::optional<std::string> change = ReadChange(where);
  return change && RestoredName(*change).has_value();
}

// The versions to prune: past the newest kVersionsKept of restores, and
// past the newest kVersionsKept of the other changes.
std::vector<std::string> VersionsPastThoseKept(const fs::path& history) {
  std::vector<std::string> names = VersionNames(history);
  std::reverse(names.begin(), names.end());
  size_t restores = 0;
  size_t others = 0;
  std::vector<std::string> past;
  for (std::string& name : names) {
    size_t& kept = IsRestoreVersion(history / name) ? restores : others;
    if (++kept > kVersionsKept) past.push_back(std::move(name));
  }
  return past;
}

}  // namespace

std::vector<DataVersion> ListDataVersions(const fs::path& folder) {
  const auto lock = LockForReading(folder);
  return ReadVersions(folder);
}

DataVersion RestoreDataVersion(const fs::path& folder, int number, const DataVersion* as_listed) {
  const auto lock = LockForChange(folder);
  const std::vector<DataVersion> versions = ReadVersions(folder);
  if (number < 1 || static_cast<size_t>(number) > versions.size()) {
    throw Error(
        SjisFormat(messages::kHistoryNoSuchVersion, number, static_cast<int>(versions.size())));
  }
  const DataVersion& version = versions[number - 1];
  if (as_listed && as_listed->name != version.name) throw Error(kChangedSinceRead);
  if (!version.whole)
    throw Error(SjisFormat(messages::kHistoryDamagedVersion, number, version.name.c_str()));
  const fs::path where = HistoryOf(folder) / version.name;
  DataChange change(*lock, RestoreDescription(version));
  for (const DataFile& file : kDataFiles) {
    if (!IsRegularFile(where / file.name)) {
      if (file.optional) change.Remove(file.name);
      continue;
    }
    SafeFileWriter& writer = change.NewVersion(file.name);
    const std::string shown =
        std::string(kHistoryFolderName) + "/" + version.name + "/" + file.name;
    NamingFile(shown, [&] { CopyWithPatches(where / file.name, {}, &writer); });
  }
  change.Commit();
  return version;
}

std::optional<int> VersionToUndo(const std::vector<DataVersion>& versions) {
  if (versions.empty()) return std::nullopt;
  const std::optional<std::string_view> restored_name = RestoredName(versions.front().change);
  if (!restored_name) return 1;
  const auto restored =
      std::find_if(versions.begin() + 1, versions.end(),
                   [&](const DataVersion& version) { return version.name == *restored_name; });
  // The restored version is gone from the history: undo the restore itself.
  if (restored == versions.end()) return 1;
  const int before_it = restored->number + 1;
  if (before_it > static_cast<int>(versions.size())) return std::nullopt;
  return before_it;
}

Undo UndoLastDataChange(const fs::path& folder,
                        const std::function<bool(const DataVersion&)>& confirm) {
  const std::vector<DataVersion> versions = ListDataVersions(folder);
  const std::optional<int> number = VersionToUndo(versions);
  if (!number) return {};
  const DataVersion& version = versions[static_cast<size_t>(*number - 1)];
  if (confirm && !confirm(version)) return {UndoEnd::kDeclined, version};
  return {UndoEnd::kUndone, RestoreDataVersion(folder, *number, &version)};
}

std::optional<PendingVersion> WriteDataVersion(const fs::path& folder, std::string_view change) {
  if (!HasLineFile(folder)) return std::nullopt;
  std::vector<std::string> files;
  for (const DataFile& file : kDataFiles) {
    if (IsRegularFile(folder / file.name)) files.emplace_back(file.name);
  }
  const fs::path history = HistoryOf(folder);
  MakeFolder(history, folder);
  const std::string name = NewVersionName(VersionNames(history));
  PendingVersion version{history / (name + std::string(kPendingSuffix)), history / name};
  MakeFolder(version.temporary, history);
  try {
    WriteVersionFiles(folder, files, change, version.temporary);
  } catch (...) {
    DiscardDataVersion(version);
    throw;
  }
  return version;
}

void DiscardDataVersion(const PendingVersion& version) {
  std::error_code error;
  fs::remove_all(version.temporary, error);
  ::rmdir(FolderOf(version.temporary).c_str());  // fails, as it should, unless empty
}

void PruneDataVersions(const fs::path& folder) {
  const fs::path history = HistoryOf(folder);
  std::vector<fs::path> pruned;
  for (const std::string& name : VersionsPastThoseKept(history)) {
    fs::path out_of_the_way = history / (name + std::string(kPrunedSuffix));
    if (::rename((history / name).c_str(), out_of_the_way.c_str()) == 0) {
      pruned.push_back(std::move(out_of_the_way));
    }
  }
  if (pruned.empty()) return;
  try {
    SyncFolder(history);
  } catch (const Error&) {
    return;  // not deleted before the renames are on the disk
  }
  for (const fs::path& path : pruned) {
    std::error_code error;
    fs::remove_all(path, error);
  }
}

std::vector<fs::path> HistoryLeftovers(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(HistoryOf(folder), error)) {
    if (IsLeftoverName(entry.path().filename().string())) found.push_back(entry.path());
  }
  return found;
}

}  // namespace kanaboshi
