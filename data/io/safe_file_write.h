// Writing the new version of a file beside the old one, to be renamed into
// place only once it is whole on the disk.
#ifndef KANABOSHI_DATA_IO_SAFE_FILE_WRITE_H_
#define KANABOSHI_DATA_IO_SAFE_FILE_WRITE_H_

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kanaboshi {

// Suffix of the temporary files beside a target: NAME.new-NNNNNN. A file of
// this name that outlives its writer is a leftover of a killed process.
inline constexpr char kTemporarySuffix[] = ".new-";

// The new version of one file, written into a temporary file beside it (for
// a symbolic link: beside its target, which is replaced while the link
// stays). Errors throw the input/output error of their cause, named after
// the file (FileError), and leave the file at the path unchanged.
class SafeFileWriter {
 public:
  // Creates the temporary file, with the mode of the old file if there is
  // one. Throws access denied when the folder, or a file already at the
  // path, may not be written, and the invalid-file-name error when the path
  // holds a folder, pipe or device.
  explicit SafeFileWriter(const std::filesystem::path& path);
  // Removes the temporary file unless it was moved into place.
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // Adds bytes to the new file, through a buffer of fixed size.
  void Append(std::string_view bytes);

  // Flushes the new file to the disk and closes it: it is whole from now on.
  void Finish();

  // Renames the finished new file over the target. The folder is not
  // flushed: a caller that renames several files flushes it once.
  void MoveIntoPlace();

  // Leaves the finished temporary file to whoever renames it (a journal):
  // the writer then leaves it in place.
  void Release() { moved_ = true; }

  // Finish(), MoveIntoPlace() and a flush of the folder: a crash leaves the
  // old file or the new one at the path, never a mix.
  void Commit();

  // Whether a file was at the path when the writer was made.
  bool had_old_file() const { return had_old_file_; }
  // The file that is replaced: the path, or the target of its link.
  const std::filesystem::path& target() const { return target_; }
  const std::filesystem::path& temporary() const { return temporary_; }

 private:
  void Flush();

  std::string name_;  // the path's file name, for messages
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  bool had_old_file_ = false;
  int fd_ = -1;
  std::string buffer_;
  bool moved_ = false;
};

// Finishes every writer's new file, then moves them all into place and
// flushes their folders: a write error leaves every old file as it was.
void CommitTogether(std::span<SafeFileWriter* const> writers);

// The file a path names, following symbolic links; the path itself when
// nothing is there yet.
std::filesystem::path RealTarget(const std::filesystem::path& path);

// The folder that holds `file`.
std::filesystem::path FolderOf(const std::filesystem::path& file);

// Flushes a folder's entries (its renames and removals) to the disk.
void SyncFolder(const std::filesystem::path& folder);

// SyncFolder for each folder that holds one of `files`, once a folder: a
// flush covers the renames of all its files.
void SyncFoldersOf(const std::vector<std::filesystem::path>& files);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_IO_SAFE_FILE_WRITE_H_
