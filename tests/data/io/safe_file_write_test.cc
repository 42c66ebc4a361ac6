/*
 * Checks that replacing a file is all or nothing: either the new bytes are in place under the old
 * name, or the old file stays and no temporary file remains. Replace goes through the folder's
 * lock and a DataChange, ReplaceWithoutBackup through a bare SafeFileWriter, and both turn an
 * Error into its message so that tests can compare strings. Faults are provoked in a child
 * process, while the parent inspects the folder afterwards.
 */
#include "data/io/safe_file_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "data/io/error.h"
#include "data/store/journaled_change.h"
#include "tests/support/child_process.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::ScratchDir;

// The names in the folder, to see that no temporary file is left behind.
std::vector<std::string> Names(const ScratchDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no fixed order. Sorting by byte puts capitals first, so "history"
  // comes after "Toto.dat.bak" in the expected lists.
  std::sort(names.begin(), names.end());
  return names;
}

// Writes `bytes` over `name` as a writer of the data folder does, keeping
// the old file as its backup, and returns the error's message, or "" when
// the new file is in place.
std::string Replace(const ScratchDir& dir, const std::string& name, std::string_view bytes) {
  try {
    // Declared before the change that refers to it, the lock is released only after the change has
    // been destroyed.
    const auto lock = LockForChange(dir.path());
    DataChange change(*lock, "test");
    change.NewVersion(name).Append(bytes);
    change.Commit();
    return "";
  } catch (const Error& e) {
    return e.message();
  }
}

// The same without a backup, as the CSV export writes.
std::string ReplaceWithoutBackup(const ScratchDir& dir, const std::string& name,
                                 std::string_view bytes) {
  try {
    SafeFileWriter writer(dir.path() / name);
    writer.Append(bytes);
    writer.Commit();
    return "";
  } catch (const Error& e) {
    return e.message();
  }
}

// "NAME：message", as a refusal names its file.
std::string Named(std::string_view name, std::string_view message) {
  // Building the expected text with FileError itself leaves the tests to check which file and
  // which error are named, not how the two are joined.
  return FileError(name, Error(std::string(message))).message();
}

// The mode 0640 is set so that a new file created with default rights would show: the replacement
// has to take over the old file's permissions.
TEST(SafeFileWriterTest, PutsTheNewFileInPlaceAndKeepsTheOldOne) {
  ScratchDir dir;
  const auto path = dir.Write("Toto.dat", "old");
  std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  EXPECT_EQ(Replace(dir, "Toto.dat", std::string(200000, 'n')), "");
  EXPECT_EQ(dir.Read("Toto.dat"), std::string(200000, 'n'));
  EXPECT_EQ(dir.Read("Toto.dat.bak"), "old");
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_write |
                                                             std::filesystem::perms::group_read);
  // The backup is one step deep: it now holds the 200000 bytes just replaced, no longer "old".
  EXPECT_EQ(Replace(dir, "Toto.dat", "third"), "");
  EXPECT_EQ(dir.Read("Toto.dat.bak"), std::string(200000, 'n'));
  EXPECT_EQ(Names(dir),
            (std::vector<std::string>{"Kanaboshi.lock", "Toto.dat", "Toto.dat.bak", "history"}));
}

// A first version has nothing to back up, and the bare writer keeps no backup even where a file
// existed. The lock file comes from the first call and stays.
TEST(SafeFileWriterTest, NewFilesAndFilesWithoutBackup) {
  ScratchDir dir;
  EXPECT_EQ(Replace(dir, "new.csv", "a,b\r\n"), "");
  EXPECT_EQ(dir.Read("new.csv"), "a,b\r\n");
  EXPECT_EQ(ReplaceWithoutBackup(dir, "new.csv", "c\r\n"), "");
  EXPECT_EQ(dir.Read("new.csv"), "c\r\n");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"Kanaboshi.lock", "new.csv"}));
}

TEST(SafeFileWriterTest, AWriterNeverCommittedChangesNothing) {
  ScratchDir dir;
  dir.Write("Toto.dat", "old");
  {
    // The inner block ends the writer's life before the checks, so they see the folder after its
    // destructor has run.
    SafeFileWriter writer(dir.path() / "Toto.dat");
    writer.Append("new");
  }
  EXPECT_EQ(dir.Read("Toto.dat"), "old");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"Toto.dat"}));
}

// Renaming a new file onto the link's own name would turn the link into a regular file, so the
// target has to be resolved first. The backup stands beside the target, under the target's name.
TEST(SafeFileWriterTest, ASymbolicLinkStaysAndItsTargetIsReplaced) {
  ScratchDir dir;
  dir.Write("real.dat", "old");
  std::filesystem::create_symlink(dir.path() / "real.dat", dir.path() / "Toto.dat");
  EXPECT_EQ(Replace(dir, "Toto.dat", "new"), "");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "Toto.dat"));
  EXPECT_EQ(dir.Read("real.dat"), "new");
  EXPECT_EQ(dir.Read("real.dat.bak"), "old");
}

TEST(SafeFileWriterTest, AFolderIsNoFileToReplace) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.path() / "Toto.dat");
  EXPECT_EQ(Replace(dir, "Toto.dat", "new"), Named("Toto.dat", IoErrorMessage(kInvalidFileName)));
}

// Each fault: the old file and its backup stay byte for byte, and no
// temporary file is left.
class SafeFileWriterFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("Toto.dat", "old file");
    dir_.Write("Toto.dat.bak", "old backup");
    test_support::OpenToOthers(dir_.path());
  }
  // Two listings are accepted because a fault may strike before or after the lock file is made. A
  // leftover temporary file or history folder matches neither.
  void ExpectNothingChanged() {
    EXPECT_EQ(dir_.Read("Toto.dat"), "old file");
    EXPECT_EQ(dir_.Read("Toto.dat.bak"), "old backup");
    const std::vector<std::string> lock_and_files = {"Kanaboshi.lock", "Toto.dat", "Toto.dat.bak"};
    const std::vector<std::string> files = {"Toto.dat", "Toto.dat.bak"};
    const std::vector<std::string> names = Names(dir_);
    EXPECT_TRUE(names == lock_and_files || names == files);
  }
  ScratchDir dir_;
};

TEST_F(SafeFileWriterFaultTest, AWriteCutShortByAFullDisk) {
  // The limit stops the first write part of the way: a write cut short, then
  // the disk-full error.
  for (const size_t size : {size_t{100}, size_t{300000}}) {
    // The size limit would otherwise stay in force for the rest of the test process. Both sizes
    // exceed it, while the files of SetUp are small enough to stay below it.
    const std::string message = test_support::RunInChild([&] {
      test_support::LimitFileSize(50);
      return Replace(dir_, "Toto.dat", std::string(size, 'n'));
    });
    EXPECT_EQ(message, Named("Toto.dat", IoErrorMessage(kDiskFull))) << size;
    ExpectNothingChanged();
  }
}

// Permission bits do not stop root, hence the dropped rights. The lock file is the first thing to
// be created in the folder, so the refusal names it and not Toto.dat.
TEST_F(SafeFileWriterFaultTest, AReadOnlyFolder) {
  std::filesystem::permissions(dir_.path(),
                               std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  const std::string message = test_support::RunInChild([&] {
    test_support::DropRootRights();
    return Replace(dir_, "Toto.dat", "new");
  });
  EXPECT_EQ(message, Named("Kanaboshi.lock", IoErrorMessage(kAccessDenied)));
  std::filesystem::permissions(dir_.path(), std::filesystem::perms::all);
  ExpectNothingChanged();
}

// The folder itself is still writable, so a rename over the file would succeed. The refusal
// therefore has to come from looking at the rights of the file being replaced.
TEST_F(SafeFileWriterFaultTest, AFileWithoutWriteRights) {
  std::filesystem::permissions(dir_.path() / "Toto.dat", std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::group_read |
                                                             std::filesystem::perms::others_read);
  const std::string message = test_support::RunInChild([&] {
    test_support::DropRootRights();
    return Replace(dir_, "Toto.dat", "new");
  });
  EXPECT_EQ(message, Named("Toto.dat", IoErrorMessage(kAccessDenied)));
  ExpectNothingChanged();
}

// The ratings fit the limit of 1000 and the 3000 bytes of rounds do not. The first file must
// therefore not be put in place until the second is completely written.
TEST(CommitTogetherTest, AFileThatCannotBeWrittenLeavesTheSetAsItWas) {
  ScratchDir dir;
  dir.Write("ratings.csv", "old ratings");
  dir.Write("rounds.csv", "old rounds");
  const std::string message = test_support::RunInChild([&] {
    test_support::LimitFileSize(1000);
    try {
      // Both writers live inside the try block, so they are destroyed, with whatever they had
      // written so far, before the handler returns the message to the parent.
      SafeFileWriter ratings(dir.path() / "ratings.csv");
      SafeFileWriter rounds(dir.path() / "rounds.csv");
      ratings.Append("new ratings");
      rounds.Append(std::string(3000, 'n'));
      SafeFileWriter* const both[] = {&ratings, &rounds};
      CommitTogether(both);
      return std::string();
    } catch (const Error& e) {
      return e.message();
    }
  });
  EXPECT_EQ(message, Named("rounds.csv", IoErrorMessage(kDiskFull)));
  EXPECT_EQ(dir.Read("ratings.csv"), "old ratings");
  EXPECT_EQ(dir.Read("rounds.csv"), "old rounds");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"ratings.csv", "rounds.csv"}));
}

}  // namespace
}  // namespace kanaboshi
