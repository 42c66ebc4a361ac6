// The history of a data folder: before every change of its data files
// (data/store/data_files.h), the files as they were are kept as the newest
// version, so that any of the last kVersionsKept versions can be made the
// current files again. The versions that
// restores make (an undo is one) are counted apart: the last kVersionsKept
// of them are kept beside the last kVersionsKept of the other changes, so
// that undo after undo never pushes out the versions of the changes it
// takes back.
//
// The versions live in the folder history/ of the data folder, one folder a
// version, named after the moment of the change that replaced it:
//   YYYYMMDD-HHMMSS-mmm-NN   local time to the millisecond, then a counter
//                            that tells apart changes of the same moment;
// so names sort in the order of the changes. A version holds
//   Kanaboshi.dat, Toto.dat, League.csv, Aliases.csv, Pools.csv
//                            the data files as they were, byte for byte
//                            (each is missing when the folder lacked it);
//   change.txt               the change that replaced them: a short
//                            description, Shift-JIS bytes without a line end,
//                            such as "第40回の結果と払戻金".
// A version is written as NAME.new and renamed to NAME by the journal of
// the change it belongs to (DataChange::Commit); a version pruned is renamed
// to NAME.old before it is deleted. Both are leftovers that the next opening
// of the folder removes, so history/ never holds a version half written or
// half deleted under a name of a version.
#ifndef KANABOSHI_DATA_STORE_HISTORY_H_
#define KANABOSHI_DATA_STORE_HISTORY_H_

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kanaboshi {

inline constexpr char kHistoryFolderName[] = "history";
inline constexpr char kChangeFileName[] = "change.txt";
inline constexpr size_t kVersionsKept = 20;

// One version of the data files, as listed.
struct DataVersion {
  int number = 0;      // 1: the newest
  std::string name;    // its folder's name in history/
  std::string time;    // when it was replaced: "2026-12-16 18:53:20"
  std::string change;  // what replaced it (Shift-JIS); empty when damaged
  bool whole = false;  // its description and at least one line file are there
};

// The versions of `folder`, newest first, numbered from 1, read under the
// folder's read lock (LockForReading). Empty when the folder has no history.
std::vector<DataVersion> ListDataVersions(const std::filesystem::path& folder);

// Makes version `number` the current data files, as one change whose own
// version keeps the files it replaces: a restore can be undone in turn. An
// optional file (League.csv, Aliases.csv, Pools.csv) that the version
// lacks is removed, in the same commit; a line file it lacks stays as it
// is. Takes the folder's lock. Throws an
// Error, changing nothing, when there is no such version or it is damaged,
// and the input/output error. With `as_listed`, the version the caller
// listed and showed, refuses with kChangedSinceRead when another change has
// come first. Returns the version restored.
DataVersion RestoreDataVersion(const std::filesystem::path& folder, int number,
                               const DataVersion* as_listed = nullptr);

// The version that undo makes current: the newest, or, when the newest
// change was itself a restore, the one before the version it restored, so
// that undo after undo walks back through the changes. Nothing when there
// is no version, or the one to go back to is not kept.
std::optional<int> VersionToUndo(const std::vector<DataVersion>& versions);

// 元に戻す: the change that VersionToUndo picks undone, by restoring the
// version it replaced as the list showed it (RestoreDataVersion with
// `as_listed`). `confirm`, unless empty, is asked first with that version
// and may decline. Throws the errors of ListDataVersions and
// RestoreDataVersion, the files as they were.
enum class UndoEnd { kNothingToUndo, kDeclined, kUndone };
struct Undo {
  UndoEnd end = UndoEnd::kNothingToUndo;
  DataVersion version;  // the version made current, or offered
};
Undo UndoLastDataChange(const std::filesystem::path& folder,
                        const std::function<bool(const DataVersion&)>& confirm = {});

// For DataChange::Commit: the data files of `folder` as they are, and the
// description `change`, written whole into history/NAME.new.
struct PendingVersion {
  std::filesystem::path temporary;  // history/NAME.new
  std::filesystem::path path;       // history/NAME
};
// Nothing when the folder holds neither line file (a first import): there
// is nothing to keep. Creates history/ when it is missing. After an error
// the folder is as it was (DiscardDataVersion).
std::optional<PendingVersion> WriteDataVersion(const std::filesystem::path& folder,
                                               std::string_view change);

// Removes a version that its change did not commit, and history/ when that
// leaves it empty.
void DiscardDataVersion(const PendingVersion& version);

// Deletes the oldest versions past kVersionsKept, counting those of
// restores and those of the other changes apart. Each is renamed out of
// the way first, so a crash leaves a leftover and never a version half
// deleted. Errors are left for the next opening to clean up: the change is
// made by then and must not be reported failed.
void PruneDataVersions(const std::filesystem::path& folder);

// The temporary and pruned versions (NAME.new, NAME.old) in history/.
std::vector<std::filesystem::path> HistoryLeftovers(const std::filesystem::path& folder);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_STORE_HISTORY_H_
