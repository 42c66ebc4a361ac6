#include "data/store/journaled_change.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>

#include "data/io/error.h"
#include "data/io/posix_file.h"
#include "data/store/data_files.h"
#include "data/store/history.h"
#include "data/text/messages.h"

namespace kanaboshi {
namespace {

// The journal: a header line, then for each rename its source and its
// target, each ended by a NUL (a path may hold any other byte), then an end
// line. Paths are relative to the data folder, which may be moved.
constexpr std::string_view kJournalHeader = "KANABOSHI-JOURNAL 1\n";
constexpr std::string_view kJournalEnd = "END\n";
// A journal names a handful of files; anything longer is not one of ours.
constexpr off_t kJournalBytesMax = 64 * 1024;

struct Rename {
  std::filesystem::path from;
  std::filesystem::path to;
};

std::filesystem::path JournalPath(const std::filesystem::path& folder) {
  return folder / kJournalFileName;
}

std::filesystem::path InFolder(const std::filesystem::path& folder,
                               const std::filesystem::path& file) {
  return std::filesystem::absolute(file).lexically_relative(std::filesystem::absolute(folder));
}

std::string JournalText(const std::filesystem::path& folder, const std::vector<Rename>& renames) {
  std::string text(kJournalHeader);
  for (const Rename& rename : renames) {
    text += InFolder(folder, rename.from).string() + '\0';
    text += InFolder(folder, rename.to).string() + '\0';
  }
  text += kJournalEnd;
  return text;
}

std::vector<Rename> ParseJournal(const std::filesystem::path& folder, std::string_view text) {
  if (!text.starts_with(kJournalHeader) || !text.ends_with(kJournalEnd)) {
    throw Error(messages::kBrokenJournal);
  }
  text.remove_prefix(kJournalHeader.size());
  text.remove_suffix(kJournalEnd.size());
  std::vector<std::filesystem::path> paths;
  while (!text.empty()) {
    const size_t end = text.find('\0');
    if (end == std::string_view::npos || end == 0) throw Error(messages::kBrokenJournal);
    paths.push_back(folder / text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  if (paths.size() % 2 != 0) throw Error(messages::kBrokenJournal);
  std::vector<Rename> renames;
  for (size_t i = 0; i < paths.size(); i += 2) renames.push_back({paths[i], paths[i + 1]});
  return renames;
}

std::string ReadJournal(const std::filesystem::path& path) {
  PosixFile file(path, O_RDONLY | O_NONBLOCK);
  const off_t length = file.RegularFileLength();
  if (length > kJournalBytesMax) throw Error(messages::kBrokenJournal);
  std::string text(static_cast<size_t>(length), '\0');
  text.resize(file.ReadAt(text.data(), text.size(), 0));
  return text;
}

void WriteJournal(const std::filesystem::path& folder, const std::vector<Rename>& renames) {
  SafeFileWriter journal(JournalPath(folder));
  journal.Append(JournalText(folder, renames));
  journal.Commit();
}

// Does the journal's renames and removes it. A source that is gone was
// renamed before the process that wrote the journal ended, so doing them
// again is harmless.
void RollForward(const std::filesystem::path& folder, const std::vector<Rename>& renames,
                 const std::function<void(CommitStep)>& after_step) {
  for (const Rename& rename : renames) {
    if (::rename(rename.from.c_str(), rename.to.c_str()) != 0 && errno != ENOENT) {
      throw FileError(rename.to.filename().string(), IoError(errno));
    }
    after_step(CommitStep::kOneRenameDone);
  }
  NamingFile(kJournalFileName, [&] {
    std::vector<std::filesystem::path> targets;
    for (const Rename& rename : renames) targets.push_back(rename.to);
    SyncFoldersOf(targets);
    after_step(CommitStep::kRenamesDone);
    if (::unlink(JournalPath(folder).c_str()) != 0) throw IoError(errno);
    SyncFolder(folder);
  });
  after_step(CommitStep::kJournalRemoved);
}

// The name of a temporary file of a writer of `name`: NAME.new- and up to
// six digits (leftovers of older versions have fewer).
bool IsTemporaryOf(std::string_view file, std::string_view name) {
  if (!file.starts_with(name)) return false;
  file.remove_prefix(name.size());
  if (!file.starts_with(kTemporarySuffix)) return false;
  file.remove_prefix(std::string_view(kTemporarySuffix).size());
  return !file.empty() && file.size() <= 6 &&
         std::all_of(file.begin(), file.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The temporary files that writers of the folder leave when they are killed
// before their journal: beside the data files (or their targets), their
// backups and the journal, and the versions in history/ still to be renamed
// or already pruned.
std::vector<std::filesystem::path> Leftovers(const std::filesystem::path& folder) {
  // The names whose temporary files each folder may hold; one listing of a
  // folder serves all of them.
  std::map<std::filesystem::path, std::vector<std::string>> owners;
  owners[folder].push_back(kJournalFileName);
  for (const DataFile& file : kDataFiles) {
    const std::filesystem::path target = RealTarget(folder / file.name);
    std::vector<std::string>& names = owners[FolderOf(target)];
    names.push_back(target.filename().string());
    names.push_back(target.filename().string() + ".bak");
  }
  std::vector<std::filesystem::path> found;
  for (const auto& [where, names] : owners) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(where, error)) {
      const std::string file = entry.path().filename().string();
      if (std::any_of(names.begin(), names.end(),
                      [&](const std::string& name) { return IsTemporaryOf(file, name); })) {
        found.push_back(entry.path());
      }
    }
  }
  const std::vector<std::filesystem::path> versions = HistoryLeftovers(folder);
  found.insert(found.end(), versions.begin(), versions.end());
  return found;
}

bool HasJournal(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::symlink_status(JournalPath(folder), error).type() !=
         std::filesystem::file_type::not_found;
}

// Finishes or discards what a killed writer left; the caller holds the lock.
void Recover(const std::filesystem::path& folder) {
  if (HasJournal(folder)) {
    std::vector<Rename> renames;
    try {
      renames = ParseJournal(folder, ReadJournal(JournalPath(folder)));
    } catch (const Error& e) {
      throw FileError(kJournalFileName, e);
    }
    RollForward(folder, renames, [](CommitStep) {});
  }
  for (const std::filesystem::path& leftover : Leftovers(folder)) {
    std::error_code error;
    std::filesystem::remove_all(leftover, error);
    if (error) throw FileError(leftover.filename().string(), IoError(error.value()));
  }
}

std::filesystem::path BackupOf(const std::filesystem::path& target) {
  std::filesystem::path backup = target;
  backup += ".bak";
  return backup;
}

// A copy of the old version of `file`, whole on the disk, to become its
// backup.
std::unique_ptr<SafeFileWriter> BackupCopy(const SafeFileWriter& file) {
  const std::filesystem::path backup = BackupOf(file.target());
  auto copy = std::make_unique<SafeFileWriter>(backup);
  NamingFile(file.target().filename().string(),
             [&] { CopyWithPatches(file.target(), {}, copy.get()); });
  copy->Finish();
  return copy;
}

}  // namespace

SafeFileWriter& DataChange::NewVersion(std::string_view name) {
  files_.push_back(std::make_unique<SafeFileWriter>(folder_ / name));
  return *files_.back();
}

SafeFileWriter& DataChange::PatchedCopy(std::string_view name,
                                        const std::vector<BytePatch>& patches) {
  SafeFileWriter& writer = NewVersion(name);
  NamingFile(name, [&] { CopyWithPatches(folder_ / name, patches, &writer); });
  return writer;
}

void DataChange::Remove(std::string_view name) {
  std::filesystem::path target = RealTarget(folder_ / name);
  std::error_code error;
  if (std::filesystem::is_regular_file(target, error)) removed_.push_back(std::move(target));
}

void DataChange::Commit(const std::function<void(CommitStep)>& after_step) {
  const auto step = [&](CommitStep done) {
    if (after_step) after_step(done);
  };
  for (const auto& file : files_) file->Finish();
  step(CommitStep::kNewFilesWritten);

  std::vector<std::unique_ptr<SafeFileWriter>> backups;
  for (const auto& file : files_) {
    if (file->had_old_file()) backups.push_back(BackupCopy(*file));
  }
  step(CommitStep::kBackupsWritten);

  const std::optional<PendingVersion> version = WriteDataVersion(folder_, change_);
  step(CommitStep::kVersionWritten);

  // Backups and the version first: once a new file is in place, its old
  // version is kept.
  std::vector<Rename> renames;
  for (const auto& writer : backups) renames.push_back({writer->temporary(), writer->target()});
  if (version) renames.push_back({version->temporary, version->path});
  for (const auto& writer : files_) renames.push_back({writer->temporary(), writer->target()});
  // The file itself becomes its backup: a rename, so that the journal
  // removes it with the others' renames.
  for (const std::filesystem::path& target : removed_)
    renames.push_back({target, BackupOf(target)});
  try {
    WriteJournal(folder_, renames);
  } catch (...) {
    if (version) DiscardDataVersion(*version);
    throw;
  }
  // From here on the journal owns the temporary files: an error leaves them
  // for the next opening of the folder to rename.
  for (const auto& writer : backups) writer->Release();
  for (const auto& writer : files_) writer->Release();
  step(CommitStep::kJournalWritten);

  RollForward(folder_, renames, step);
  PruneDataVersions(folder_);
}

std::unique_ptr<DataFolderLock> LockForChange(const std::filesystem::path& folder) {
  auto lock = std::make_unique<DataFolderLock>(folder);
  Recover(folder);
  return lock;
}

std::unique_ptr<DataFolderLock> LockForReading(const std::filesystem::path& folder) {
  for (;;) {
    auto lock = std::make_unique<DataFolderLock>(folder, LockKind::kShared);
    // Under the shared lock no writer is at work: a journal is a killed
    // one's, and rolling it forward needs the folder to itself.
    if (!HasJournal(folder)) return lock;
    lock.reset();
    LockForChange(folder);
  }
}

}  // namespace kanaboshi
