/*
 * Replaces files through a temporary file beside the target, whose rename swaps old for new in one
 * step. Bytes pass from Append through buffer_ to fd_; Finish must then sync and close the file
 * before MoveIntoPlace renames it. Commit runs this order for one file and CommitTogether for
 * several, both flushing the folders last. Until moved_ is set, the destructor deletes the
 * temporary file.
 */
#include "data/io/safe_file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <vector>

#include "data/io/error.h"

namespace kanaboshi {
namespace {

constexpr size_t kBufferBytes = 64 * 1024;
constexpr int kNameTries = 100;

// Whether a file is at `path`; throws when one is there that may not be
// replaced: a folder or device, or a file the caller may not write.
bool CheckOldFile(const std::filesystem::path& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return false;
    throw IoError(errno);
  }
  if (!S_ISREG(status.st_mode)) throw IoFailure(IoErrorMessage(kInvalidFileName));
  // A rename asks for write permission on the folder, not on the file it replaces, so a read-only
  // file has to be refused here. AT_EACCESS checks the effective user, as open(2) does.
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) throw IoError(errno);
  return true;
}

// Creates a new file beside `target` under a name of its own, with the mode
// of the old file when `copy_mode` (else 0666 less the umask).
int CreateTemporary(const std::filesystem::path& target, bool copy_mode,
                    std::filesystem::path* name) {
  std::random_device random;
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    *name = target;
    char number[8];
    // The modulo keeps the number to six digits, such as 004217, which fit the array with their
    // closing null.
    std::snprintf(number, sizeof number, "%06u", random() % 1000000);
    *name += kTemporarySuffix;
    *name += number;
    const int fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // O_EXCL refuses a name that is already taken, so no other file is overwritten; the loop draws
    // another number instead.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) throw IoError(errno);
    struct stat status;
    if (copy_mode &&
        (::stat(target.c_str(), &status) != 0 || ::fchmod(fd, status.st_mode & 07777) != 0)) {
      // Saved first, because the close and the unlink may change errno.
      const int saved = errno;
      ::close(fd);
      ::unlink(name->c_str());
      throw IoError(saved);
    }
    return fd;
  }
  throw IoError(EEXIST);
}

// A write that moves no byte is the disk-full error.
void WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw IoError(errno);
    if (n == 0) throw IoError(ENOSPC);
    done += static_cast<size_t>(n);
  }
}

}  // namespace

std::filesystem::path RealTarget(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(path, error);
  return error ? path : real;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  // A bare name such as Toto.dat has no parent path, and an empty path cannot be opened as a
  // folder.
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw IoError(errno);
  // Some file systems cannot flush a folder; the rename stands all the same.
  const bool failed = ::fsync(fd) != 0 && errno != EINVAL;
  const int saved = errno;
  ::close(fd);
  if (failed) throw IoError(saved);
}

void SyncFoldersOf(const std::vector<std::filesystem::path>& files) {
  std::vector<std::filesystem::path> folders;
  for (const std::filesystem::path& file : files) {
    std::filesystem::path folder = FolderOf(file);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
      folders.push_back(std::move(folder));
    }
  }
  for (const std::filesystem::path& folder : folders) SyncFolder(folder);
}

SafeFileWriter::SafeFileWriter(const std::filesystem::path& path)
    : name_(path.filename().string()), target_(RealTarget(path)) {
  NamingFile(name_, [&] {
    // The check runs before a temporary file exists. A constructor that throws gets no destructor
    // call, so CreateTemporary has to remove its own file when it fails.
    had_old_file_ = CheckOldFile(target_);
    fd_ = CreateTemporary(target_, had_old_file_, &temporary_);
  });
  buffer_.reserve(kBufferBytes);
}

SafeFileWriter::~SafeFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!moved_) ::unlink(temporary_.c_str());
}

void SafeFileWriter::Append(std::string_view bytes) {
  // With 60000 bytes waiting, 10000 more would pass 65536, so the waiting ones go out first. A
  // piece of 65536 bytes or more then finds the buffer empty and can be written directly without
  // breaking the order.
  if (buffer_.size() + bytes.size() > kBufferBytes) Flush();
  if (bytes.size() >= kBufferBytes) {
    NamingFile(name_, [&] { WriteAll(fd_, bytes); });
  } else {
    buffer_.append(bytes);
  }
}

void SafeFileWriter::Flush() {
  NamingFile(name_, [&] { WriteAll(fd_, buffer_); });
  buffer_.clear();
}

void SafeFileWriter::Finish() {
  Flush();
  NamingFile(name_, [&] {
    // Synced before the rename, or a crash could leave the target's name on a file whose bytes
    // never reached the disk.
    if (::fsync(fd_) != 0) throw IoError(errno);
    const int fd = fd_;
    fd_ = -1;
    // A delayed write error may only show at the close.
    if (::close(fd) != 0 && errno != EINTR) throw IoError(errno);
  });
}

void SafeFileWriter::MoveIntoPlace() {
  NamingFile(name_, [&] {
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) throw IoError(errno);
  });
  // Reached only when the rename succeeded; after a failed one the destructor still removes the
  // temporary file.
  moved_ = true;
}

void SafeFileWriter::Commit() {
  Finish();
  MoveIntoPlace();
  NamingFile(name_, [&] { SyncFolder(FolderOf(target_)); });
}

void CommitTogether(std::span<SafeFileWriter* const> writers) {
  // A full disk shows up in this loop, while no target has been renamed yet.
  for (SafeFileWriter* writer : writers) writer->Finish();
  std::vector<std::filesystem::path> targets;
  for (SafeFileWriter* writer : writers) {
    writer->MoveIntoPlace();
    targets.push_back(writer->target());
  }
  SyncFoldersOf(targets);
}

}  // namespace kanaboshi
