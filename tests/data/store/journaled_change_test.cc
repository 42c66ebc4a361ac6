// Changes of the data folder: the commit through the journal under a
// process that ends at any step, the lock between writers, leftovers of
// killed writers, and the backups.
#include "data/store/journaled_change.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <set>

#include "data/check/folder_check.h"
#include "data/csv/csv_import.h"
#include "data/io/error.h"
#include "data/store/history.h"
#include "data/store/rating_file_edit.h"
#include "data/store/round_card_edit.h"
#include "data/store/round_list.h"
#include "data/text/shift_jis.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::ScratchDir;

// Lists the direct entries of a folder, files and folders alike, without going down into them. The
// sorted set makes comparisons independent of the order in which the directory is walked. A
// missing folder gives an empty set, so the tests can count the entries of `history` even where no
// version was ever kept.
std::set<std::string> NamesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  std::error_code error;  // a folder that is not there holds nothing
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

std::set<std::string> Names(const ScratchDir& dir) { return NamesIn(dir.path()); }

// Turns the outcome of `work` into a string that can be compared: the message of a thrown Error,
// or "" when it returns normally. Comparing with "" is therefore the check for success. Other
// exceptions pass through and fail the test.
std::string Message(const std::function<void()>& work) {
  try {
    work();
    return "";
  } catch (const Error& e) {
    return e.message();
  }
}

// 26 rated teams and round 32 undecided; returns the ratings file.
std::string WriteRatedFolder(const ScratchDir& dir) {
  std::string ratings;
  for (size_t i = 0; i < 26; ++i) {
    ratings += test_support::RatingLine(test_support::kTeamsUtf8[i], "30", "05");
  }
  dir.Write("Kanaboshi.dat", ratings);
  dir.Write("Toto.dat", test_support::RoundLines(32, {{"柏", "鹿島", '-'}}));
  return ratings;
}

// A card of the 26 teams of WriteRatedFolder.
RoundPairings TwentySixTeams() {
  RoundPairings pairings;
  for (size_t i = 0; i < pairings.size(); ++i)
    pairings[i] = test_support::Team(test_support::kTeamsUtf8[i]);
  return pairings;
}

// Both data files and both backups, as the folder holds them.
struct FolderState {
  std::string ratings, rounds, ratings_backup, rounds_backup;
  bool operator==(const FolderState&) const = default;
};

// The values fill FolderState by position, so their order must follow the order of its fields.
FolderState StateOf(const ScratchDir& dir) {
  return {dir.Read("Kanaboshi.dat"), dir.Read("Toto.dat"), dir.Read("Kanaboshi.dat.bak"),
          dir.Read("Toto.dat.bak")};
}

// Runs `body` in a child process and waits for it to end, however it ends.
void RunAndEnd(const std::function<void()>& body) {
  // The child gets a copy of the whole test process, with the fixture in it. It leaves through
  // `_exit`, which runs no destructors and no exit handlers, so it neither removes the scratch
  // folder nor goes on with the remaining tests.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    body();
    ::_exit(0);
  }
  // The status is not examined, because a body that ends its process early is an expected outcome
  // here. What counts is that the child is gone, and its hold on the lock with it, before the
  // caller looks at the folder.
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
}

// Each place a commit may end, the nth time it is reached, and whether the
// change is made by then: it is from the journal's arrival on.
struct CommitEnding {
  CommitStep step;
  int count;
  bool committed;
};
// Only kOneRenameDone is listed with several counts. A change that makes fewer renames than a row
// asks for never reaches that count, so its child runs the commit to the end; `committed` is true
// in those rows, and the expectation still holds.
constexpr CommitEnding kCommitEndings[] = {
    {CommitStep::kNewFilesWritten, 1, false}, {CommitStep::kBackupsWritten, 1, false},
    {CommitStep::kVersionWritten, 1, false},  {CommitStep::kJournalWritten, 1, true},
    {CommitStep::kOneRenameDone, 1, true},    {CommitStep::kOneRenameDone, 2, true},
    {CommitStep::kOneRenameDone, 3, true},    {CommitStep::kOneRenameDone, 4, true},
    {CommitStep::kOneRenameDone, 5, true},    {CommitStep::kRenamesDone, 1, true},
    {CommitStep::kJournalRemoved, 1, true},
};

// A change of both files that a process may end at any step of its commit.
class CommitStepTest : public ::testing::Test {
 protected:
  // The table test also calls this before each row, so it must restore everything a commit may
  // have altered. If `history` stayed, the second committed row would find two versions where one
  // is expected.
  void SetUp() override {
    dir_.Write("Kanaboshi.dat", "old ratings");
    dir_.Write("Toto.dat", "old rounds");
    dir_.Write("Kanaboshi.dat.bak", "older ratings");
    dir_.Write("Toto.dat.bak", "older rounds");
    std::filesystem::remove_all(dir_.path() / "history");
  }

  // Commits the new pair in a child that ends as soon as `step` has been
  // reached `count` times.
  void CommitEndingAt(CommitStep step, int count) {
    // The lock and the change are made in the child, so ending there skips their destructors.
    // Temporary files, journal and half-done renames stay as a killed process would leave them.
    RunAndEnd([&] {
      const auto lock = LockForChange(dir_.path());
      DataChange change(*lock, "test change");
      change.NewVersion("Kanaboshi.dat").Append("new ratings");
      change.NewVersion("Toto.dat").Append("new rounds");
      int seen = 0;
      change.Commit([&](CommitStep done) {
        // The counter moves only when the step matches, because `&&` stops at the first false
        // operand. With kOneRenameDone and a count of 3, two renames pass and the process ends
        // right after the third.
        if (done == step && ++seen == count) ::_exit(0);
      });
    });
  }

  ScratchDir dir_;
  const FolderState old_ = {"old ratings", "old rounds", "older ratings", "older rounds"};
  // After a commit each backup holds the previous data file: "old ratings" moves into the backup,
  // and "older ratings" is gone from the folder.
  const FolderState new_ = {"new ratings", "new rounds", "old ratings", "old rounds"};
};

TEST_F(CommitStepTest, TheNextOpeningFindsTheOldPairOrTheNewPair) {
  for (const auto& c : kCommitEndings) {
    SetUp();
    CommitEndingAt(c.step, c.count);
    // The returned lock is dropped at the end of the statement. Opening the folder is enough to
    // finish or discard what the child left, and no lock is held while the results are read.
    LockForChange(dir_.path());
    const std::string label =
        std::to_string(static_cast<int>(c.step)) + " #" + std::to_string(c.count);
    // All four files are compared at once, so a new data file beside a wrong backup fails as well
    // as a mix of old and new data.
    EXPECT_EQ(StateOf(dir_), c.committed ? new_ : old_) << label;
    std::set<std::string> names = Names(dir_);
    names.erase("history");  // made before the journal, empty until it
    // The exact set of names also proves that no journal and no temporary file outlives the next
    // opening.
    EXPECT_EQ(names, (std::set<std::string>{"Kanaboshi.dat", "Kanaboshi.dat.bak", "Kanaboshi.lock",
                                            "Toto.dat", "Toto.dat.bak"}))
        << label;
    // The old pair is kept as a version exactly when the new one is in place.
    const std::vector<DataVersion> versions = ListDataVersions(dir_.path());
    // Compares the raw entries with the versions that are listed. A half-written version left in
    // `history` would add an entry without being listed.
    EXPECT_EQ(NamesIn(dir_.path() / "history").size(), versions.size()) << label;
    // Must be an ASSERT, since `versions[0]` is read below.
    ASSERT_EQ(versions.size(), c.committed ? 1u : 0u) << label;
    if (c.committed) {
      const std::string kept = "history/" + versions[0].name + "/";
      EXPECT_EQ(dir_.Read(kept + "Kanaboshi.dat"), "old ratings") << label;
      EXPECT_EQ(dir_.Read(kept + "Toto.dat"), "old rounds") << label;
      EXPECT_EQ(versions[0].change, "test change") << label;
    }
  }
}

TEST_F(CommitStepTest, AnImportEndedAfterItsJournalIsFinishedByTheNextCommand) {
  ScratchDir csv;
  // The bonus is given as 5 and is expected as "05" in the ratings file, while the base 30 stays
  // as it is.
  csv.Write("ratings.csv", "team,base,home_bonus\r\n\xE6\x9F\x8F,30,5\r\n");
  csv.Write("rounds.csv", "round,match,home,away,result\r\n");
  csv.Write("prizes.csv", "round,first,second,third\r\n");
  RunAndEnd([&] {
    ImportCsv(csv.path(), dir_.path(), [](CommitStep done) {
      // Ends the import at its first rename, when the journal is already written and the change
      // therefore counts as made.
      if (done == CommitStep::kOneRenameDone) ::_exit(0);
    });
  });
  // The first rename put a backup in place; the data files are still old.
  EXPECT_EQ(dir_.Read("Kanaboshi.dat"), "old ratings");
  EXPECT_EQ(dir_.Read("Toto.dat"), "old rounds");

  // A command that is only asked to check the folder has to complete the import first. No findings
  // means that it judged the new files, not the placeholder text "old ratings".
  EXPECT_EQ(CheckDataFiles(dir_.path()).size(), 0u);
  EXPECT_EQ(dir_.Read("Kanaboshi.dat"), test_support::RatingLine("柏", "30", "05"));
  // The imported rounds.csv has a header and no rows, so the new rounds file is empty.
  EXPECT_EQ(dir_.Read("Toto.dat"), "");
  EXPECT_EQ(dir_.Read("Kanaboshi.dat.bak"), "old ratings");
  EXPECT_EQ(dir_.Read("Toto.dat.bak"), "old rounds");
  EXPECT_FALSE(dir_.Exists("Kanaboshi.journal"));
}

TEST_F(CommitStepTest, ABrokenJournalStopsEveryCommandAndIsNamed) {
  // The text breaks off after one file name, without a line end, so it cannot be followed as a
  // journal.
  dir_.Write("Kanaboshi.journal", "KANABOSHI-JOURNAL 1\nToto.dat.new-000001");
  const std::string message = Message([&] { LockForChange(dir_.path()); });
  // Messages are Shift-JIS bytes, which is why what follows the file name is written as escapes.
  EXPECT_TRUE(message.starts_with("Kanaboshi.journal\x81\x46")) << message;
  // "old rounds" is no valid rounds file either, yet the journal's message comes back. The journal
  // is therefore dealt with before the command reads any data.
  EXPECT_EQ(Message([&] {
              SetRoundResults(dir_.path(), 32,
                              {.marks = std::string(13, '1'), .prizes = std::nullopt});
            }),
            message);
  EXPECT_EQ(StateOf(dir_), old_);
}

// The regular files of a folder by name, each with its bytes; the lock file
// and history/ left out.
std::map<std::string, std::string> FilesIn(const ScratchDir& dir, const std::string& under = "") {
  // A journal or a temporary file would stay in this map, so comparing it with an expected map
  // also reveals leftovers.
  std::map<std::string, std::string> files;
  for (const std::string& name : NamesIn(dir.path() / under)) {
    const std::string path = under.empty() ? name : under + "/" + name;
    if (name != "Kanaboshi.lock" && std::filesystem::is_regular_file(dir.path() / path)) {
      files[name] = dir.Read(path);
    }
  }
  return files;
}

// Toto.dat and Pools.csv changed as one, Pools.csv replaced, made or
// removed, by a process that may end at any step of its commit.
class CsvCommitStepTest : public ::testing::Test {
 protected:
  // The cases differ in what exists before and after: kReplaced has an old and a new file, kMade
  // has no old file to back up, and kRemoved leaves only the backup.
  enum class Pools { kReplaced, kMade, kRemoved };

  void WriteOldFolder(Pools pools) {
    // The whole folder is cleared, since the cases start from different sets of files. Writing
    // over the old ones would leave a Pools.csv from an earlier case in kMade, and versions from
    // earlier rows in `history`.
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directories(dir_.path());
    dir_.Write("Kanaboshi.dat", "ratings");
    dir_.Write("Toto.dat", "old rounds");
    dir_.Write("Toto.dat.bak", "older rounds");
    if (pools != Pools::kMade) {
      dir_.Write("Pools.csv", "old pools");
      dir_.Write("Pools.csv.bak", "older pools");
    }
  }

  void CommitEndingAt(Pools pools, CommitStep step, int count) {
    RunAndEnd([&] {
      const auto lock = LockForChange(dir_.path());
      DataChange change(*lock, "test change");
      change.NewVersion("Toto.dat").Append("new rounds");
      if (pools == Pools::kRemoved) {
        // The removal belongs to the same commit as the new Toto.dat, so a process that ends
        // midway must not leave one without the other.
        change.Remove("Pools.csv");
      } else {
        change.NewVersion("Pools.csv").Append("new pools");
      }
      int seen = 0;
      change.Commit([&](CommitStep done) {
        if (done == step && ++seen == count) ::_exit(0);
      });
    });
  }

  // What the folder must hold once the change is made. For kRemoved that is no Pools.csv and a
  // backup with "old pools"; for kMade it is "new pools" and no backup. Kanaboshi.dat gets no
  // backup in any case, because the change does not touch it.
  static std::map<std::string, std::string> NewFolder(Pools pools) {
    std::map<std::string, std::string> files = {
        {"Kanaboshi.dat", "ratings"}, {"Toto.dat", "new rounds"}, {"Toto.dat.bak", "old rounds"}};
    if (pools != Pools::kRemoved) files["Pools.csv"] = "new pools";
    if (pools != Pools::kMade) files["Pools.csv.bak"] = "old pools";
    return files;
  }

  ScratchDir dir_;
};

TEST_F(CsvCommitStepTest, TheNextOpeningFindsTheOldFilesOrTheNewFilesNeverAMix) {
  for (const Pools pools : {Pools::kReplaced, Pools::kMade, Pools::kRemoved}) {
    WriteOldFolder(pools);
    const std::map<std::string, std::string> old_folder = FilesIn(dir_);
    // A kept version holds the data files as they were, including the unchanged Kanaboshi.dat, but
    // no backups. It also has one file with the description of the change. Erasing a backup that
    // the case never had does nothing.
    std::map<std::string, std::string> old_version = old_folder;
    old_version.erase("Toto.dat.bak");
    old_version.erase("Pools.csv.bak");
    old_version[kChangeFileName] = "test change";
    for (const auto& s : kCommitEndings) {
      WriteOldFolder(pools);
      CommitEndingAt(pools, s.step, s.count);
      LockForChange(dir_.path());
      const std::string label = std::to_string(static_cast<int>(pools)) + " at " +
                                std::to_string(static_cast<int>(s.step)) + " #" +
                                std::to_string(s.count);
      EXPECT_EQ(FilesIn(dir_), s.committed ? NewFolder(pools) : old_folder) << label;
      const std::vector<DataVersion> versions = ListDataVersions(dir_.path());
      EXPECT_EQ(NamesIn(dir_.path() / "history").size(), versions.size()) << label;
      ASSERT_EQ(versions.size(), s.committed ? 1u : 0u) << label;
      if (s.committed) {
        EXPECT_EQ(FilesIn(dir_, "history/" + versions[0].name), old_version) << label;
      }
    }
  }
}

TEST(LeftoverTest, TemporaryFilesOfKilledWritersAreRemovedAndNothingElse) {
  ScratchDir dir;
  dir.Write("Toto.dat", "rounds");
  // What is removed is a known file name, a backup's or the journal's included, followed by
  // `.new-` and digits. The samples run from one digit to six.
  const std::vector<std::string> leftovers = {"Toto.dat.new-123456",
                                              "Toto.dat.new-42",
                                              "Kanaboshi.dat.new-000000",
                                              "Toto.dat.bak.new-999999",
                                              "Kanaboshi.journal.new-000001",
                                              "League.csv.new-000001",
                                              "Aliases.csv.new-7",
                                              "Pools.csv.new-654321",
                                              "Pools.csv.bak.new-000002"};
  // Near misses that must stay: letters in place of digits, seven digits, a base name that is not
  // one of the data folder's, and other endings.
  const std::vector<std::string> kept = {"Toto.dat.new-abc",  "Toto.dat.new-1234567",
                                         "notes.new-123456",  "Toto.dat.old",
                                         "Pools.csv.new-abc", "League.csv.old"};
  for (const std::string& name : leftovers) dir.Write(name, "partial");
  for (const std::string& name : kept) dir.Write(name, "mine");
  LockForChange(dir.path());
  std::set<std::string> expected(kept.begin(), kept.end());
  // The lock file is new: opening the folder for a change creates it.
  expected.insert({"Toto.dat", "Kanaboshi.lock"});
  EXPECT_EQ(Names(dir), expected);
}

TEST(LeftoverTest, AReaderTouchesNothing) {
  ScratchDir dir;
  dir.Write("Toto.dat", "rounds");
  dir.Write("Toto.dat.new-123456", "partial");
  // The folder has no lock file, and a reader must not create one. The partial file stays as well,
  // because clearing up is left to writers.
  LockForReading(dir.path());
  EXPECT_EQ(Names(dir), (std::set<std::string>{"Toto.dat", "Toto.dat.new-123456"}));
}

// Readers under the shared lock: never waiting on each other, waiting for a
// writer's commit, and always seeing the pair of one change.
class ReaderLockTest : public ::testing::Test {
 protected:
  // A folder that a writer has changed before holds the lock file.
  void SetUp() override {
    ASSERT_EQ(::pipe(ready_), 0);
    dir_.Write("Kanaboshi.lock", "");
  }
  void TearDown() override {
    ::close(ready_[0]);
    ::close(ready_[1]);
  }

  // Runs `body` in a child that has told the test it is under way first.
  pid_t Child(const std::function<void(int ready)>& body) {
    // Assertions made in the child would not reach the parent's test result, so a failure is
    // passed on as exit code 1 with the message on stderr. The caller has to wait for the returned
    // pid.
    const pid_t pid = ::fork();
    if (pid == 0) {
      try {
        body(ready_[1]);
      } catch (const Error& e) {
        std::fprintf(stderr, "child: %s\n", SjisToUtf8(e.message()).c_str());
        ::_exit(1);
      }
      ::_exit(0);
    }
    return pid;
  }
  // Blocks until the child has written its byte, so whatever the child did before that is known to
  // be done.
  void AwaitReady() {
    char byte;
    ASSERT_EQ(::read(ready_[0], &byte, 1), 1);
  }

  ScratchDir dir_;
  int ready_[2];
};

TEST_F(ReaderLockTest, TwoReadersAtOnceNeverWaitOnEachOtherButAWriterDoes) {
  dir_.Write("Toto.dat", "rounds");
  const pid_t reader = Child([&](int ready) {
    // The lock is held far longer than the checks take. The parent kills the child afterwards, so
    // the test does not last ten seconds.
    const auto lock = LockForReading(dir_.path());
    (void)!::write(ready, "x", 1);
    ::sleep(10);
  });
  AwaitReady();
  // With no waiting time the outcome shows at once whether the lock was free.
  constexpr std::chrono::milliseconds kNoWait{0};
  // This second shared lock ends with the lambda, so the refusal of the writer below is due to the
  // child's lock alone.
  EXPECT_EQ(Message([&] { DataFolderLock second(dir_.path(), LockKind::kShared, kNoWait); }), "");
  EXPECT_EQ(Message([&] { DataFolderLock writer(dir_.path(), LockKind::kExclusive, kNoWait); }),
            kBusyMessage);
  ::kill(reader, SIGKILL);
  ::waitpid(reader, nullptr, 0);
}

TEST_F(ReaderLockTest, AReaderDuringACommitWaitsAndSeesTheNewPair) {
  dir_.Write("Kanaboshi.dat", "old ratings");
  dir_.Write("Toto.dat", "old rounds");
  const pid_t writer = Child([&](int ready) {
    const auto lock = LockForChange(dir_.path());
    DataChange change(*lock, "test change");
    change.NewVersion("Kanaboshi.dat").Append("new ratings");
    change.NewVersion("Toto.dat").Append("new rounds");
    change.Commit([&](CommitStep done) {
      // The signal is given while the commit is under way and both old files are still in place.
      // The pause after it makes the reader arrive in the middle: one that did not wait would read
      // "old ratings".
      if (done != CommitStep::kNewFilesWritten) return;
      (void)!::write(ready, "x", 1);
      ::usleep(300 * 1000);
    });
  });
  AwaitReady();
  {
    const auto lock = LockForReading(dir_.path());
    EXPECT_EQ(dir_.Read("Kanaboshi.dat"), "new ratings");
    EXPECT_EQ(dir_.Read("Toto.dat"), "new rounds");
  }
  ::waitpid(writer, nullptr, 0);
}

TEST_F(ReaderLockTest, AReaderRollsForwardTheJournalOfAKilledWriter) {
  dir_.Write("Kanaboshi.dat", "old ratings");
  dir_.Write("Toto.dat", "old rounds");
  RunAndEnd([&] {
    const auto lock = LockForChange(dir_.path());
    DataChange change(*lock, "test change");
    change.NewVersion("Kanaboshi.dat").Append("new ratings");
    change.NewVersion("Toto.dat").Append("new rounds");
    // At this step no rename has been done, so the whole change is left for the reader to carry
    // out.
    change.Commit([](CommitStep done) {
      if (done == CommitStep::kJournalWritten) ::_exit(0);
    });
  });
  // Makes sure that the child really ended with its journal in place; otherwise the checks below
  // would prove nothing about a reader.
  ASSERT_TRUE(dir_.Exists("Kanaboshi.journal"));
  const auto lock = LockForReading(dir_.path());
  EXPECT_FALSE(dir_.Exists("Kanaboshi.journal"));
  EXPECT_EQ(dir_.Read("Kanaboshi.dat"), "new ratings");
  EXPECT_EQ(dir_.Read("Toto.dat"), "new rounds");
}

TEST_F(ReaderLockTest, AReaderNeverSeesOneOldAndOneNewFile) {
  dir_.Write("Kanaboshi.dat", "0");
  dir_.Write("Toto.dat", "0");
  constexpr int kChanges = 40;
  const pid_t writer = Child([&](int ready) {
    (void)!::write(ready, "x", 1);
    // Each change writes the same number into both files, so a mix shows as two different numbers,
    // such as "7" beside "6".
    for (int i = 1; i <= kChanges; ++i) {
      {
        const auto lock = LockForChange(dir_.path());
        DataChange change(*lock, "test change");
        change.NewVersion("Kanaboshi.dat").Append(std::to_string(i));
        change.NewVersion("Toto.dat").Append(std::to_string(i));
        change.Commit();
      }
      // A pause between changes, as between a user's: a writer that locks
      // again at once could keep a reader out past its wait.
      ::usleep(30 * 1000);
    }
  });
  AwaitReady();
  int status = 0;
  int reads = 0;
  // With WNOHANG, waitpid returns 0 while the writer is still running and its pid once it has
  // ended, which also fills `status` for the check below.
  while (::waitpid(writer, &status, WNOHANG) == 0) {
    {
      const auto lock = LockForReading(dir_.path());
      const std::string ratings = dir_.Read("Kanaboshi.dat");
      ::usleep(1000);  // a reader slow between its two files
      ASSERT_EQ(dir_.Read("Toto.dat"), ratings) << "read " << reads;
      ++reads;
    }
    ::usleep(5 * 1000);  // readers that lock again at once would keep the writer out
  }
  // An Error in the writer, such as a lock it could not get in time, would give exit code 1. Zero
  // means that all 40 changes went through.
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir_.Read("Toto.dat"), std::to_string(kChanges));
}

TEST(DataFolderLockTest, ASecondWriterWaitsThenRefusesChangingNothing) {
  ScratchDir dir;
  dir.Write("Kanaboshi.dat", test_support::RatingLine("柏", "30", "05"));
  dir.Write("Toto.dat", "");
  {
    // Both locks are taken in this one process, so they must exclude each other between two lock
    // objects and not merely between two processes.
    const DataFolderLock first(dir.path());
    EXPECT_EQ(Message([&] {
                DataFolderLock second(dir.path(), LockKind::kExclusive,
                                      std::chrono::milliseconds(50));
              }),
              kBusyMessage);
  }
  // The first lock ended with its block. Not waiting at all shows that it was released right
  // there; a refusal would throw and fail the test.
  const DataFolderLock again(dir.path(), LockKind::kExclusive, std::chrono::milliseconds(0));
  EXPECT_EQ(dir.Read("Toto.dat"), "");
}

TEST(DataFolderLockTest, AWriterThatWaitsGoesOnOnceTheOtherIsDone) {
  ScratchDir dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    const DataFolderLock lock(dir.path());
    (void)!::write(ready[1], "x", 1);
    ::usleep(200 * 1000);
    ::_exit(0);
  }
  char byte;
  // Once the byte arrives the holder has the lock, so the attempt below is certain to start while
  // it is taken.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  // The default wait has to outlast the 200 milliseconds for which the holder keeps the lock.
  EXPECT_EQ(Message([&] { DataFolderLock lock(dir.path()); }), "");
  ::waitpid(holder, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

// Two writers at once, many times: every change that was reported made is
// on file, and the round numbers never repeat.
TEST(WriterRaceTest, TwoAppendsAndASetAtOnceLoseNothing) {
  ScratchDir dir;
  WriteRatedFolder(dir);
  const RoundPairings pairings = TwentySixTeams();

  constexpr int kRaces = 20;
  int appended = 0;
  for (int race = 0; race < kRaces; ++race) {
    std::vector<pid_t> writers;
    // Writers 0 and 1 append the same card, and writer 2 sets the results of round 32. All three
    // start without waiting for each other.
    for (int writer = 0; writer < 3; ++writer) {
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        try {
          if (writer < 2) {
            AppendRound(dir.path(), pairings);
          } else {
            // The mark changes from race to race: '1' in race 0, '0' in race 1, '2' in race 2,
            // then again from the start. A result lost in one race would leave the previous race's
            // mark to be found below.
            SetRoundResults(dir.path(), 32,
                            {.marks = std::string(13, "102"[race % 3]), .prizes = std::nullopt});
          }
          ::_exit(0);
        } catch (const Error&) {
          ::_exit(1);
        }
      }
      writers.push_back(pid);
    }
    for (size_t i = 0; i < writers.size(); ++i) {
      int status = 0;
      ::waitpid(writers[i], &status, 0);
      ASSERT_TRUE(WIFEXITED(status));
      ASSERT_EQ(WEXITSTATUS(status), 0) << "race " << race << ", writer " << i;
      // The pids were stored in starting order, so indexes 0 and 1 are the two that append.
      if (i < 2) ++appended;
    }
    const std::vector<RoundOnFile> rounds = ReadRoundsOnFile(dir.path());
    // One round was there at the start. After race 0 there must be 3 rounds with 34 as the last
    // number; after all 20 races, 41 rounds ending with 72.
    ASSERT_EQ(rounds.size(), static_cast<size_t>(1 + appended)) << "race " << race;
    EXPECT_EQ(rounds.back().round, 32 + appended) << "race " << race;
    EXPECT_EQ(rounds.front().marks[0], "102"[race % 3]) << "race " << race;
  }
}

TEST(BackupTest, ARefusedWriteLeavesEveryBackupAsItWas) {
  ScratchDir dir;
  dir.Write("Kanaboshi.dat", "old ratings");
  dir.Write("Toto.dat", "old rounds");
  dir.Write("Kanaboshi.dat.bak", "older ratings");
  // A folder that is not empty stands where the backup of Toto.dat belongs, so no file can be put
  // there.
  std::filesystem::create_directories(dir.path() / "Toto.dat.bak" / "inside");
  const std::string message = Message([&] {
    const auto lock = LockForChange(dir.path());
    DataChange change(*lock, "test change");
    change.NewVersion("Kanaboshi.dat").Append("new ratings");
    change.NewVersion("Toto.dat").Append("new rounds");
    change.Commit();
  });
  EXPECT_EQ(message,
            FileError("Toto.dat.bak", IoFailure(IoErrorMessage(kInvalidFileName))).message());
  EXPECT_EQ(dir.Read("Kanaboshi.dat"), "old ratings");
  EXPECT_EQ(dir.Read("Toto.dat"), "old rounds");
  // The backup of the other file had no obstacle, yet it is unchanged: the refusal comes before
  // the first rename.
  EXPECT_EQ(dir.Read("Kanaboshi.dat.bak"), "older ratings");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "Toto.dat.bak" / "inside"));
  // The refused change also clears up after itself: no temporary file, no journal and no `history`
  // remain, only the lock file.
  EXPECT_EQ(Names(dir), (std::set<std::string>{"Kanaboshi.dat", "Kanaboshi.dat.bak",
                                               "Kanaboshi.lock", "Toto.dat", "Toto.dat.bak"}));
}

TEST(StaleWriteTest, AChangeThatRestsOnAnEarlierReadIsRefused) {
  ScratchDir dir;
  const std::string ratings = WriteRatedFolder(dir);
  const RoundPairings pairings = TwentySixTeams();
  const std::string rounds = dir.Read("Toto.dat");

  // Round 32 is the only one on file, so the next number is 33. A caller that counts on 34 has
  // read a different state.
  EXPECT_EQ(Message([&] { AppendRound(dir.path(), pairings, 34); }), kChangedSinceRead);
  EXPECT_EQ(dir.Read("Toto.dat"), rounds);

  const std::string name = test_support::Team(test_support::kTeamsUtf8[0]);
  EXPECT_EQ(Message([&] {
              // The last two values are the ones the caller read earlier. The file holds "30" and
              // "05", so "31" is refused, while the same call with "30" goes through below.
              WriteSlotPoints(dir.path(), {{name, 40, 7, "31", "05"}});
            }),
            kChangedSinceRead);
  EXPECT_EQ(dir.Read("Kanaboshi.dat"), ratings);
  EXPECT_EQ(Message([&] { WriteSlotPoints(dir.path(), {{name, 40, 7, "30", "05"}}); }), "");

  RoundOnFile as_read = ReadRoundsOnFile(dir.path()).front();
  // On file this match is still '-', so the copy no longer agrees with it in this one mark.
  as_read.marks[3] = '1';  // another writer's result since
  const RoundResults results = {.marks = std::string(13, '0'), .prizes = std::nullopt};
  EXPECT_EQ(Message([&] { SetRoundResults(dir.path(), 32, results, &as_read); }),
            kChangedSinceRead);
  EXPECT_EQ(dir.Read("Toto.dat"), rounds);
  // Only that mark is put back and the results stay the same, which shows that the mark alone
  // caused the refusal.
  as_read.marks[3] = '-';
  EXPECT_EQ(Message([&] { SetRoundResults(dir.path(), 32, results, &as_read); }), "");
}

}  // namespace
}  // namespace kanaboshi
