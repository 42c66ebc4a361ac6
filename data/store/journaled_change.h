// The one way every writer changes the files of a data folder: one or more
// files replaced or removed as one, with the old version of each kept as
// NAME.bak and the data files as they were (data/store/data_files.h) kept
// as the newest version of history/ (data/store/history.h).
//
// The steps of a commit, each flushed to the disk before the next:
//   1. the new version of every file is written whole beside it
//      (NAME.new-NNNNNN, SafeFileWriter);
//   2. every file that is there is copied beside its backup
//      (NAME.bak.new-NNNNNN); copies, not links, so that an existing .bak is
//      never touched before this point and file systems without hard links
//      work;
//   3. every data file as it is, and the description of the change, are
//      copied into history/NAME.new (WriteDataVersion);
//   4. the journal Kanaboshi.journal is written beside itself and renamed
//      into place: it names the renames still to do, and its rename is the
//      moment the change is made;
//   5. the renames: each copy over its .bak, history/NAME.new to
//      history/NAME, then each new version over its file and each file
//      removed over its .bak;
//   6. the journal is removed, and the oldest versions past those kept are
//      pruned.
// A process that ends before step 4 leaves only temporary files (and
// history/NAME.new), which the next writer removes: the old files stay,
// with no new version. One that ends after it leaves the journal, whose
// renames the next reader or writer does: every file it names is
// whole by then. Either way the folder holds the old files
// or the new ones with their version, never a mix, and every .bak that was
// there.
#ifndef KANABOSHI_DATA_STORE_JOURNALED_CHANGE_H_
#define KANABOSHI_DATA_STORE_JOURNALED_CHANGE_H_

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/io/folder_lock.h"
#include "data/io/patched_copy.h"
#include "data/io/safe_file_write.h"
#include "data/text/messages.h"

namespace kanaboshi {

inline constexpr char kJournalFileName[] = "Kanaboshi.journal";

// The refusal of a change that rests on what the files held before another
// writer changed them.
using messages::kChangedSinceRead;

// Where a commit stands, for tests that end it there.
enum class CommitStep {
  kNewFilesWritten,
  kBackupsWritten,
  kVersionWritten,
  kJournalWritten,
  kOneRenameDone,  // after each rename of step 5
  kRenamesDone,
  kJournalRemoved,
};

// A change of files in a locked data folder.
class DataChange {
 public:
  // The lock, taken exclusive (LockForChange), proves that no other writer
  // or reader works in the folder. `change`
  // describes the change in a few words (Shift-JIS), for the version of the
  // files it replaces.
  DataChange(const DataFolderLock& lock, std::string change)
      : folder_(lock.folder()), change_(std::move(change)) {}

  // Starts the new version of the file `name` of the folder; its old
  // version is kept as `name`.bak at the commit. The writer lives as long
  // as the change.
  SafeFileWriter& NewVersion(std::string_view name);

  // NewVersion() begun as a copy of the file as it is, `patches` applied.
  // Throws the input/output error of reading it, named after it.
  SafeFileWriter& PatchedCopy(std::string_view name, const std::vector<BytePatch>& patches);

  // Removes the file `name` of the folder at the commit, its old version
  // kept as `name`.bak (for a symbolic link: its target, as NewVersion
  // replaces it). Nothing when no file is there.
  void Remove(std::string_view name);

  // Commits every new version as one. After an error the folder holds the
  // old files and their backups as they were. `after_step` runs after each
  // step.
  void Commit(const std::function<void(CommitStep)>& after_step = {});

 private:
  std::filesystem::path folder_;
  std::string change_;
  std::vector<std::unique_ptr<SafeFileWriter>> files_;
  std::vector<std::filesystem::path> removed_;
};

// What every writer starts with: takes the folder's lock exclusive
// (DataFolderLock, with its wait and its refusal) and finishes or discards
// a change that a process left unfinished: does its journal's renames, or
// removes its temporary files.
std::unique_ptr<DataFolderLock> LockForChange(const std::filesystem::path& folder);

// What every reader starts with, held while it reads: the folder's lock
// shared, so that readers never wait on each other and every file read
// under it is from before a change or from after it. A writer's temporary
// files are left alone (the next writer removes those of a killed one). A
// journal that a killed writer left is rolled forward first, under the lock
// taken exclusive for that moment only. Throws the errors of LockForChange,
// and an Error that names the journal when it cannot be read.
std::unique_ptr<DataFolderLock> LockForReading(const std::filesystem::path& folder);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_STORE_JOURNALED_CHANGE_H_
