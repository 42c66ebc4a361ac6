/*
 * Runs SafeFileWriter on real files in a scratch folder and reads back what is left: the target,
 * its ".bak" and, in most cases, the list of names. A writer is made, given its bytes with Append
 * and then committed, and Replace wraps those steps and turns an Error into its message. The fault
 * tests do the same inside a child process, where a size limit or lost rights end with the child,
 * and hand the message back to be checked in the parent. The last test commits two writers as one
 * and expects a failure of the second to undo the first.
 */
#include "data/safe_file_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "data/error.h"
#include "tests/child_process.h"
#include "tests/test_files.h"

namespace kanaboshi {
namespace {

using testing::ScratchDir;

// The names in the folder, to see that no temporary file is left behind.
std::vector<std::string> Names(const ScratchDir& dir) {
  // The order of a directory_iterator is unspecified, so the names are sorted to compare with a
  // fixed list. "Toto.dat" comes before "Toto.dat.bak", since a prefix sorts first.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Writes `bytes` over `name` and returns the error's message, or "" when the
// new file is in place.
std::string Replace(const ScratchDir& dir, const std::string& name, std::string_view bytes,
                    SafeFileWriter::Backup backup = SafeFileWriter::Backup::kKeep) {
  // The writer lives inside the try block, so an Error from its constructor, from Append or from
  // Commit is reported alike. It is also destroyed before this function returns, on success and on
  // failure, so a caller that lists the folder next sees what the destructor left.
  try {
    SafeFileWriter writer(dir.path() / name, backup);
    writer.Append(bytes);
    writer.Commit();
    return "";
  } catch (const Error& e) {
    return e.message();
  }
}

TEST(SafeFileWriterTest, PutsTheNewFileInPlaceAndKeepsTheOldOne) {
  ScratchDir dir;
  const auto path = dir.Write("Toto.dat", "old");
  // Mode 0640 differs from the 0644 that a new file gets under the common umask 022, so a
  // replacement that did not take over the old file's rights would show below.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  EXPECT_EQ(Replace(dir, "Toto.dat", std::string(200000, 'n')), "");
  EXPECT_EQ(dir.Read("Toto.dat"), std::string(200000, 'n'));
  EXPECT_EQ(dir.Read("Toto.dat.bak"), "old");
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_write |
                                                             std::filesystem::perms::group_read);
  // The second replacement finds a backup already there and must overwrite it: "old" is gone and
  // the 200000 bytes take its place. Five bytes over 200000 also show that no tail of the longer
  // file survives.
  EXPECT_EQ(Replace(dir, "Toto.dat", "third"), "");
  EXPECT_EQ(dir.Read("Toto.dat.bak"), std::string(200000, 'n'));
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"Toto.dat", "Toto.dat.bak"}));
}

TEST(SafeFileWriterTest, NewFilesAndFilesWithoutBackup) {
  ScratchDir dir;
  // Backup::kKeep is the default here, yet there is no old file to keep, so no "new.csv.bak" may
  // appear. The second call does have an old file but asks for no backup. The single list at the
  // end covers both.
  EXPECT_EQ(Replace(dir, "new.csv", "a,b\r\n"), "");
  EXPECT_EQ(dir.Read("new.csv"), "a,b\r\n");
  EXPECT_EQ(Replace(dir, "new.csv", "c\r\n", SafeFileWriter::Backup::kNone), "");
  EXPECT_EQ(dir.Read("new.csv"), "c\r\n");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"new.csv"}));
}

TEST(SafeFileWriterTest, AWriterNeverCommittedChangesNothing) {
  ScratchDir dir;
  dir.Write("Toto.dat", "old");
  {
    // The inner block ends the writer's life before the checks, because it is the destructor that
    // has to clear away the uncommitted file.
    SafeFileWriter writer(dir.path() / "Toto.dat", SafeFileWriter::Backup::kKeep);
    writer.Append("new");
  }
  EXPECT_EQ(dir.Read("Toto.dat"), "old");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"Toto.dat"}));
}

TEST(SafeFileWriterTest, ASymbolicLinkStaysAndItsTargetIsReplaced) {
  ScratchDir dir;
  dir.Write("real.dat", "old");
  std::filesystem::create_symlink(dir.path() / "real.dat", dir.path() / "Toto.dat");
  // A plain rename onto "Toto.dat" would turn the link into a regular file and leave "real.dat" as
  // it was. The backup too is named after the target, not after the link.
  EXPECT_EQ(Replace(dir, "Toto.dat", "new"), "");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "Toto.dat"));
  EXPECT_EQ(dir.Read("real.dat"), "new");
  EXPECT_EQ(dir.Read("real.dat.bak"), "old");
}

TEST(SafeFileWriterTest, AFolderIsNoFileToReplace) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.path() / "Toto.dat");
  EXPECT_EQ(Replace(dir, "Toto.dat", "new"), IoErrorMessage(kInvalidFileName));
}

// Each fault: the old file and its backup stay byte for byte, and no
// temporary file is left.
class SafeFileWriterFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The backup differs from the file, so a failed attempt that had already copied "old file"
    // over the backup would be noticed.
    dir_.Write("Toto.dat", "old file");
    dir_.Write("Toto.dat.bak", "old backup");
    testing::OpenToOthers(dir_.path());
  }
  void ExpectNothingChanged() {
    EXPECT_EQ(dir_.Read("Toto.dat"), "old file");
    EXPECT_EQ(dir_.Read("Toto.dat.bak"), "old backup");
    EXPECT_EQ(Names(dir_), (std::vector<std::string>{"Toto.dat", "Toto.dat.bak"}));
  }
  ScratchDir dir_;
};

TEST_F(SafeFileWriterFaultTest, AWriteCutShortByAFullDisk) {
  // The limit stops the first write part of the way: a write cut short, then
  // the disk-full error.
  for (const size_t size : {size_t{100}, size_t{300000}}) {
    // Both sizes exceed the limit of 50 bytes, one by little and one by far, and must end in the
    // same message. The limit holds for a whole process, so it is set in the child; set here, it
    // would also hit later tests.
    const std::string message = testing::RunInChild([&] {
      testing::LimitFileSize(50);
      return Replace(dir_, "Toto.dat", std::string(size, 'n'));
    });
    EXPECT_EQ(message, IoErrorMessage(kDiskFull)) << size;
    ExpectNothingChanged();
  }
}

TEST_F(SafeFileWriterFaultTest, AReadOnlyFolder) {
  // With perm_options::remove just the write bits go, and the folder can still be listed and
  // entered. The default option, replace, would instead leave the folder with nothing but those
  // write bits.
  std::filesystem::permissions(dir_.path(),
                               std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  const std::string message = testing::RunInChild([&] {
    // Root is not held back by permission bits, so with root rights the replacement would succeed
    // and the test would fail. The parent keeps its own rights.
    testing::DropRootRights();
    return Replace(dir_, "Toto.dat", "new");
  });
  EXPECT_EQ(message, IoErrorMessage(kAccessDenied));
  // Deleting entries needs write permission on their folder, so it is given back before the
  // scratch folder has to be cleaned up.
  std::filesystem::permissions(dir_.path(), std::filesystem::perms::all);
  ExpectNothingChanged();
}

TEST_F(SafeFileWriterFaultTest, AFileWithoutWriteRights) {
  // On POSIX a rename over a file asks for write permission on the folder, not on the file. A bare
  // rename would therefore go through here, and the refusal depends on the file's own rights being
  // looked at.
  std::filesystem::permissions(dir_.path() / "Toto.dat", std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::group_read |
                                                             std::filesystem::perms::others_read);
  const std::string message = testing::RunInChild([&] {
    testing::DropRootRights();
    return Replace(dir_, "Toto.dat", "new");
  });
  EXPECT_EQ(message, IoErrorMessage(kAccessDenied));
  ExpectNothingChanged();
}

TEST(CommitTogetherTest, AFailedSecondFileTakesTheFirstBack) {
  // The folder standing in for the backup has a folder inside it, so a simple remove, which
  // deletes an empty folder, cannot clear the way.
  ScratchDir dir;
  dir.Write("Kanaboshi.dat", "old ratings");
  dir.Write("Toto.dat", "old rounds");
  // A folder where the backup of Toto.dat belongs: keeping it fails.
  std::filesystem::create_directories(dir.path() / "Toto.dat.bak" / "inside");
  {
    SafeFileWriter ratings(dir.path() / "Kanaboshi.dat", SafeFileWriter::Backup::kKeep);
    SafeFileWriter rounds(dir.path() / "Toto.dat", SafeFileWriter::Backup::kKeep);
    ratings.Append("new ratings");
    rounds.Append("new rounds");
    // The order matters: ratings comes first, so there is a finished replacement to take back when
    // rounds fails. With the two swapped, the failure could come before anything had changed.
    SafeFileWriter* const both[] = {&ratings, &rounds};
    EXPECT_THROW(CommitTogether(both), Error);
  }
  EXPECT_EQ(dir.Read("Kanaboshi.dat"), "old ratings");
  EXPECT_EQ(dir.Read("Toto.dat"), "old rounds");
  // No "Kanaboshi.dat.bak" may remain either: the undo covers the first file's backup as well as
  // its contents. "Toto.dat.bak" is the folder made above.
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"Kanaboshi.dat", "Toto.dat", "Toto.dat.bak"}));

  // With the obstacle gone the same pair commits, which ties the earlier failure to the backup
  // alone.
  std::filesystem::remove_all(dir.path() / "Toto.dat.bak");
  SafeFileWriter ratings(dir.path() / "Kanaboshi.dat", SafeFileWriter::Backup::kKeep);
  SafeFileWriter rounds(dir.path() / "Toto.dat", SafeFileWriter::Backup::kKeep);
  ratings.Append("new ratings");
  rounds.Append("new rounds");
  SafeFileWriter* const both[] = {&ratings, &rounds};
  CommitTogether(both);
  EXPECT_EQ(dir.Read("Kanaboshi.dat"), "new ratings");
  EXPECT_EQ(dir.Read("Toto.dat.bak"), "old rounds");
}

}  // namespace
}  // namespace kanaboshi
