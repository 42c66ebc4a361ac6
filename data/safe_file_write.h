// Replacing a data file whole or not at all.
#ifndef KANABOSHI_DATA_SAFE_FILE_WRITE_H_
#define KANABOSHI_DATA_SAFE_FILE_WRITE_H_

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace kanaboshi {

// Writes the new version of a file into a temporary file beside it, flushes
// that to the disk, keeps the old file as NAME.bak, renames the new one into
// place and flushes the folder. A crash, a full disk or a killed process thus
// leaves the old file or the new one at the path, never a mix; after an
// error the path holds the old file unchanged. A symbolic link stays and its
// target is replaced. Errors throw the input/output error of their cause.
class SafeFileWriter {
 public:
  enum class Backup { kKeep, kNone };

  // Creates the temporary file. Throws access denied when the folder, or a
  // file already at the path, may not be written.
  SafeFileWriter(const std::filesystem::path& path, Backup backup);
  // Removes the temporary file unless the new file was put in place.
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // Adds bytes to the new file, through a buffer of fixed size.
  void Append(std::string_view bytes);

  // Puts the new file in place.
  void Commit();

 private:
  friend void CommitTogether(std::span<SafeFileWriter* const> writers);

  void Flush();
  void Finish();   // flushes the new file to the disk and closes it
  void Install();  // keeps the old file as .bak, renames the new one
  void Undo();     // puts the old file back after Install()

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::filesystem::path backup_;  // empty: no old file, or none to keep
  bool had_old_file_ = false;
  int fd_ = -1;
  std::string buffer_;
  bool installed_ = false;
};

// Commits writers that keep backups together: when one fails, the files that
// were already put in place get their old versions back, so after an error
// every path holds its old file.
void CommitTogether(std::span<SafeFileWriter* const> writers);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_SAFE_FILE_WRITE_H_
