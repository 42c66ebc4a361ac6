// The history of the data files: a version per change with its
// description, restores that undo changes and can be undone, pruning, and
// the refusals that change nothing.
#include "data/store/history.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "data/csv/csv_import.h"
#include "data/io/error.h"
#include "data/store/journaled_change.h"
#include "data/store/rating_file_edit.h"
#include "data/store/round_card_edit.h"
#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::ScratchDir;

// Both data files, as the folder holds them.
struct Pair {
  std::string ratings, rounds;
  bool operator==(const Pair&) const = default;
};

Pair PairOf(const ScratchDir& dir) { return {dir.Read("Kanaboshi.dat"), dir.Read("Toto.dat")}; }

Pair PairOf(const ScratchDir& dir, const DataVersion& version) {
  const std::string where = std::string("history/") + version.name + "/";
  return {dir.Read(where + "Kanaboshi.dat"), dir.Read(where + "Toto.dat")};
}

std::set<std::string> EntriesOf(const std::filesystem::path& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

std::string Message(const std::function<void()>& work) {
  try {
    work();
    return "";
  } catch (const Error& e) {
    return e.message();
  }
}

std::vector<std::string> Changes(const std::vector<DataVersion>& versions) {
  std::vector<std::string> changes;
  for (const DataVersion& version : versions) changes.push_back(version.change);
  return changes;
}

RoundResults Marks(char mark) { return {.marks = std::string(13, mark), .prizes = std::nullopt}; }

// Three teams rated and round 32 undecided, with three changes of either
// file; `before` gets the pair as it was before each.
class DataHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("Kanaboshi.dat", test_support::RatingLine("柏", "30", "05") +
                                    test_support::RatingLine("鹿島", "40", "03") +
                                    test_support::RatingLine("浦和", "35", "04"));
    dir_.Write("Toto.dat",
               test_support::RoundLines(32, {{"柏", "鹿島", '-'}, {"浦和", "柏", '-'}}));
  }

  void MakeThreeChanges() {
    before_.push_back(PairOf(dir_));
    SetRoundResults(dir_.path(), 32, Marks('1'));
    before_.push_back(PairOf(dir_));
    WriteSlotPoints(dir_.path(), {{test_support::Team("柏"), 45, 2, std::nullopt, std::nullopt}});
    before_.push_back(PairOf(dir_));
    SetRoundResults(dir_.path(), 32, Marks('2'));
  }

  ScratchDir dir_;
  std::vector<Pair> before_;
};

TEST_F(DataHistoryTest, EachChangeKeepsThePairItReplacedNamedAfterTheChange) {
  EXPECT_TRUE(ListDataVersions(dir_.path()).empty());
  MakeThreeChanges();
  const std::vector<DataVersion> versions = ListDataVersions(dir_.path());
  ASSERT_EQ(versions.size(), 3u);
  // 第32回の結果と払戻金, レーティングの編集
  const std::string results =
      "\x91\xE6"
      "32\x89\xF1\x82\xCC\x8C\x8B\x89\xCA\x82\xC6\x95\xA5\x96\xDF\x8B\xE0";
  const std::string ratings =
      "\x83\x8C\x81\x5B\x83\x65\x83\x42\x83\x93\x83\x4F\x82\xCC\x95\xD2\x8F\x57";
  EXPECT_EQ(Changes(versions), (std::vector<std::string>{results, ratings, results}));
  for (size_t i = 0; i < versions.size(); ++i) {
    EXPECT_EQ(versions[i].number, static_cast<int>(i + 1));
    EXPECT_TRUE(versions[i].whole);
    EXPECT_EQ(PairOf(dir_, versions[i]), before_[2 - i]) << i;
    EXPECT_EQ(versions[i].time.size(), std::string("2026-12-16 18:53:20").size());
  }
  // Names sort in the order of the changes, even within one millisecond.
  EXPECT_GT(versions[0].name, versions[1].name);
  EXPECT_GT(versions[1].name, versions[2].name);
}

TEST_F(DataHistoryTest, ThreeRestoresGiveBackThePairBeforeEachChange) {
  MakeThreeChanges();
  // Each restore is a change too, so the one before moves two places down.
  for (const auto& [number, expected] : {std::pair{1, 2}, std::pair{3, 1}, std::pair{5, 0}}) {
    const Pair restored = PairOf(dir_, ListDataVersions(dir_.path())[number - 1]);
    RestoreDataVersion(dir_.path(), number);
    EXPECT_EQ(PairOf(dir_), before_[expected]) << number;
    EXPECT_EQ(PairOf(dir_), restored) << number;
  }
  EXPECT_EQ(ListDataVersions(dir_.path()).size(), 6u);
}

TEST_F(DataHistoryTest, ARestoreIsItselfUndoneByTheNextRestore) {
  MakeThreeChanges();
  const Pair latest = PairOf(dir_);
  const DataVersion undone = RestoreDataVersion(dir_.path(), 1);
  const std::vector<DataVersion> versions = ListDataVersions(dir_.path());
  // "<time> の変更の前に戻す（<name>）"
  EXPECT_EQ(versions[0].change,
            undone.time +
                " \x82\xCC\x95\xCF\x8D\x58\x82\xCC\x91\x4F\x82\xC9\x96\xDF\x82\xB7\x81\x69" +
                undone.name + "\x81\x6A");
  EXPECT_EQ(PairOf(dir_, versions[0]), latest);
  RestoreDataVersion(dir_.path(), 1);
  EXPECT_EQ(PairOf(dir_), latest);
}

// Undo after undo walks back through the changes, all made within one
// second, to the files before the first, and then has nothing left.
TEST_F(DataHistoryTest, UndoAfterUndoWalksBackThroughTheChanges) {
  EXPECT_EQ(VersionToUndo({}), std::nullopt);
  MakeThreeChanges();
  for (size_t undos = 1; undos <= 3; ++undos) {
    const std::optional<int> number = VersionToUndo(ListDataVersions(dir_.path()));
    ASSERT_TRUE(number) << undos;
    RestoreDataVersion(dir_.path(), *number);
    EXPECT_EQ(PairOf(dir_), before_[3 - undos]) << undos;
  }
  EXPECT_EQ(VersionToUndo(ListDataVersions(dir_.path())), std::nullopt);

  // A change after an undo is the one the next undo takes back.
  const Pair original = PairOf(dir_);
  SetRoundResults(dir_.path(), 32, Marks('0'));
  RestoreDataVersion(dir_.path(), *VersionToUndo(ListDataVersions(dir_.path())));
  EXPECT_EQ(PairOf(dir_), original);
}

TEST_F(DataHistoryTest, UndoAfterUndoReachesBackAsManyChangesAsAreKept) {
  constexpr size_t kChanges = kVersionsKept + 2;
  std::vector<Pair> before;
  for (size_t i = 0; i < kChanges; ++i) {
    before.push_back(PairOf(dir_));
    // Changes of either file, so that each undo is checked on both.
    if (i % 2 == 0) {
      SetRoundResults(dir_.path(), 32, Marks("102"[i % 3]));
    } else {
      WriteSlotPoints(dir_.path(), {{test_support::Team("柏"), 40 + static_cast<int>(i % 10), 2,
                                     std::nullopt, std::nullopt}});
    }
  }
  for (size_t undo = 1; undo <= kVersionsKept; ++undo) {
    ASSERT_EQ(UndoLastDataChange(dir_.path()).end, UndoEnd::kUndone) << "undo " << undo;
    ASSERT_EQ(PairOf(dir_), before[kChanges - undo]) << "undo " << undo;
  }
  EXPECT_EQ(UndoLastDataChange(dir_.path()).end, UndoEnd::kNothingToUndo);
  EXPECT_EQ(PairOf(dir_), before[kChanges - kVersionsKept]);
}

TEST(VersionToUndoTest, ChoosesTheVersionBeforeTheOneTheNewestRestoreRestored) {
  const auto version = [](const std::string& name, const std::string& change) {
    DataVersion v;
    v.name = name;
    v.change = change;
    v.whole = true;
    return v;
  };
  const auto restore_of = [](const std::string& name) {
    return "2026-01-01 00:00:00" + std::string(messages::kRestoreSuffix) +
           std::string(messages::kOpenParenthesis) + name +
           std::string(messages::kCloseParenthesis);
  };
  const struct {
    const char* label;
    std::vector<DataVersion> versions;  // newest first
    std::optional<int> expected;
  } cases[] = {
      {"no version", {}, std::nullopt},
      {"a plain change", {version("c", "x"), version("b", "x")}, 1},
      {"a restore of the second",
       {version("d", restore_of("c")), version("c", "x"), version("b", "x")},
       3},
      {"a restore of the oldest kept",
       {version("d", restore_of("c")), version("c", "x")},
       std::nullopt},
      {"a restore whose version is pruned",
       {version("d", restore_of("a")), version("c", "x"), version("b", "x")},
       1},
  };
  for (const auto& c : cases) {
    std::vector<DataVersion> versions = c.versions;
    for (size_t i = 0; i < versions.size(); ++i) versions[i].number = static_cast<int>(i + 1);
    EXPECT_EQ(VersionToUndo(versions), c.expected) << c.label;
  }
}

TEST_F(DataHistoryTest, TheNewestVersionsAreKeptAndNoOtherIsLeft) {
  constexpr size_t kChanges = kVersionsKept + 3;
  std::vector<Pair> before;
  for (size_t i = 0; i < kChanges; ++i) {
    before.push_back(PairOf(dir_));
    SetRoundResults(dir_.path(), 32, Marks("102"[i % 3]));
  }
  const std::vector<DataVersion> versions = ListDataVersions(dir_.path());
  ASSERT_EQ(versions.size(), kVersionsKept);
  EXPECT_EQ(EntriesOf(dir_.path() / "history").size(), kVersionsKept);
  EXPECT_EQ(PairOf(dir_, versions.front()), before.back());
  EXPECT_EQ(PairOf(dir_, versions.back()), before[kChanges - kVersionsKept]);
  RestoreDataVersion(dir_.path(), static_cast<int>(kVersionsKept));
  EXPECT_EQ(PairOf(dir_), before[kChanges - kVersionsKept]);
  // The restore's own version is kept beside those of the changes.
  EXPECT_EQ(ListDataVersions(dir_.path()).size(), kVersionsKept + 1);
}

TEST_F(DataHistoryTest, ANumberOutOfRangeOrADamagedVersionIsRefusedChangingNothing) {
  MakeThreeChanges();
  const std::vector<DataVersion> versions = ListDataVersions(dir_.path());
  std::filesystem::remove(dir_.path() / "history" / versions[1].name / kChangeFileName);
  const Pair current = PairOf(dir_);
  const std::set<std::string> entries = EntriesOf(dir_.path() / "history");
  // 履歴に %d 番の版はありません（3 番まで）。
  const auto none = [](int number) {
    return SjisFormat(
        "\x97\x9A\x97\xF0\x82\xC9 %d \x94\xD4\x82\xCC\x94\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82"
        "\xB9\x82\xF1\x81\x69"
        "3 \x94\xD4\x82\xDC\x82\xC5\x81\x6A\x81\x42",
        number);
  };
  // 履歴の 2 番の版（NAME）が壊れています。
  const std::string damaged =
      "\x97\x9A\x97\xF0\x82\xCC 2 \x94\xD4\x82\xCC\x94\xC5\x81\x69" + versions[1].name +
      "\x81\x6A\x82\xAA\x89\xF3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81\x42";
  const struct {
    int number;
    std::string message;
  } cases[] = {{0, none(0)}, {4, none(4)}, {-1, none(-1)}, {2, damaged}};
  for (const auto& c : cases) {
    EXPECT_EQ(Message([&] { RestoreDataVersion(dir_.path(), c.number); }), c.message) << c.number;
    EXPECT_EQ(PairOf(dir_), current) << c.number;
    EXPECT_EQ(EntriesOf(dir_.path() / "history"), entries) << c.number;
  }
  EXPECT_FALSE(ListDataVersions(dir_.path())[1].whole);

  // The newest version as listed before another change came first.
  const DataVersion listed = ListDataVersions(dir_.path()).front();
  SetRoundResults(dir_.path(), 32, Marks('0'));
  const Pair after = PairOf(dir_);
  EXPECT_EQ(Message([&] { RestoreDataVersion(dir_.path(), 1, &listed); }), kChangedSinceRead);
  EXPECT_EQ(PairOf(dir_), after);
}

// The data files of `folder` by name, each with its bytes; a file the
// folder lacks is not there.
using DataFiles = std::map<std::string, std::string>;

DataFiles DataFilesIn(const std::filesystem::path& folder) {
  DataFiles files;
  for (const char* name : {"Kanaboshi.dat", "Toto.dat", "League.csv", "Aliases.csv", "Pools.csv"}) {
    std::ifstream in(folder / name, std::ios::binary);
    if (in) files[name] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// A change of the files, each given its new bytes, as one commit.
void CommitNewFiles(const std::filesystem::path& folder, const DataFiles& files) {
  const auto lock = LockForChange(folder);
  DataChange change(*lock, "csv change");
  for (const auto& [name, bytes] : files) change.NewVersion(name).Append(bytes);
  change.Commit();
}

// The rated folder of DataHistoryTest, then four changes: League.csv and
// Aliases.csv made, a result, Pools.csv made with League.csv changed, and
// both changed again; `before` gets the data files before each.
class CsvHistoryTest : public DataHistoryTest {
 protected:
  void MakeFourChanges() {
    // UTF-8 with a byte order mark, CR LF and LF: kept byte for byte.
    before_files_.push_back(DataFilesIn(dir_.path()));
    CommitNewFiles(dir_.path(), {{"League.csv",
                                  "\xEF\xBB\xBF"
                                  "date,home,away,home_goals,away_goals\r\n2003-03-21,\xE6\x9F\x8F,"
                                  "\xE9\xB9\xBF\xE5\xB3\xB6,,\r\n"},
                                 {"Aliases.csv", "alias,team\nKashiwa,\xE6\x9F\x8F\n"}});
    before_files_.push_back(DataFilesIn(dir_.path()));
    SetRoundResults(dir_.path(), 32, Marks('1'));
    before_files_.push_back(DataFilesIn(dir_.path()));
    CommitNewFiles(dir_.path(), {{"League.csv",
                                  "date,home,away,home_goals,away_goals\r\n2003-03-21,"
                                  "\xE6\x9F\x8F,\xE9\xB9\xBF\xE5\xB3\xB6,1,0\r\n"},
                                 {"Pools.csv", "round,date\r\n32,2003-03-21\r\n"}});
    before_files_.push_back(DataFilesIn(dir_.path()));
    CommitNewFiles(dir_.path(), {{"Aliases.csv", "alias,team\n"},
                                 {"Pools.csv", "round,date\r\n32,2003-03-22\r\n"}});
  }

  std::vector<DataFiles> before_files_;
};

TEST_F(CsvHistoryTest, EachVersionKeepsTheFilesThereWereAndLacksThoseThereWereNot) {
  MakeFourChanges();
  const std::vector<DataVersion> versions = ListDataVersions(dir_.path());
  ASSERT_EQ(versions.size(), 4u);
  for (size_t i = 0; i < versions.size(); ++i) {
    const std::filesystem::path kept = dir_.path() / "history" / versions[i].name;
    EXPECT_TRUE(versions[i].whole) << i;
    EXPECT_EQ(DataFilesIn(kept), before_files_[3 - i]) << i;
    EXPECT_EQ(EntriesOf(kept).size(), before_files_[3 - i].size() + 1) << i;
  }
}

// Restores walk back through the changes, each a change too: the files a
// version lacks are removed, and the restore's own version keeps them.
TEST_F(CsvHistoryTest, ARestoreBringsBackTheFolderByteForByteRemovingWhatItLacked) {
  MakeFourChanges();
  for (const auto& [number, expected] :
       {std::pair{1, 3}, std::pair{3, 2}, std::pair{5, 1}, std::pair{7, 0}}) {
    const DataFiles replaced = DataFilesIn(dir_.path());
    RestoreDataVersion(dir_.path(), number);
    EXPECT_EQ(DataFilesIn(dir_.path()), before_files_[expected]) << number;
    const DataVersion own = ListDataVersions(dir_.path()).front();
    EXPECT_EQ(DataFilesIn(dir_.path() / "history" / own.name), replaced) << number;
    for (const auto& [name, bytes] : replaced) {
      if (!before_files_[expected].contains(name)) {
        EXPECT_EQ(dir_.Read(name + ".bak"), bytes) << number << " " << name;
      }
    }
  }
  // The last restore removed all three CSV files; restoring its own version
  // brings them back.
  RestoreDataVersion(dir_.path(), 1);
  EXPECT_EQ(DataFilesIn(dir_.path()), before_files_[1]);
}

TEST_F(CsvHistoryTest, UndoAfterUndoWalksBackToTheFolderWithoutTheCsvFiles) {
  MakeFourChanges();
  for (size_t undos = 1; undos <= 4; ++undos) {
    ASSERT_EQ(UndoLastDataChange(dir_.path()).end, UndoEnd::kUndone) << undos;
    EXPECT_EQ(DataFilesIn(dir_.path()), before_files_[4 - undos]) << undos;
  }
  EXPECT_EQ(UndoLastDataChange(dir_.path()).end, UndoEnd::kNothingToUndo);
}

// A version is damaged without its description or both line files, whatever
// CSV files it holds; a folder of CSV files alone has no line file to keep.
TEST_F(CsvHistoryTest, AVersionOfCsvFilesAloneIsDamagedAndNoneIsKeptOfThem) {
  MakeFourChanges();
  const std::vector<DataVersion> versions = ListDataVersions(dir_.path());
  const std::filesystem::path kept = dir_.path() / "history" / versions[0].name;
  std::filesystem::remove(kept / "Kanaboshi.dat");
  std::filesystem::remove(kept / "Toto.dat");
  EXPECT_FALSE(ListDataVersions(dir_.path())[0].whole);
  const DataFiles current = DataFilesIn(dir_.path());
  EXPECT_EQ(Message([&] { RestoreDataVersion(dir_.path(), 1); }),
            SjisFormat(messages::kHistoryDamagedVersion, 1, versions[0].name.c_str()));
  EXPECT_EQ(DataFilesIn(dir_.path()), current);

  ScratchDir csv_only;
  csv_only.Write("League.csv", "date,home,away,home_goals,away_goals\r\n");
  CommitNewFiles(csv_only.path(), {{"League.csv", "date,home,away,home_goals,away_goals\n"}});
  EXPECT_TRUE(ListDataVersions(csv_only.path()).empty());
  EXPECT_FALSE(csv_only.Exists("history"));
}

TEST(DataHistoryFolderTest, AFirstImportKeepsNothingAndTheNextKeepsWhatThereWas) {
  ScratchDir csv;
  csv.Write("ratings.csv", "team,base,home_bonus\r\n\xE6\x9F\x8F,30,5\r\n");
  csv.Write("rounds.csv", "round,match,home,away,result\r\n");
  csv.Write("prizes.csv", "round,first,second,third\r\n");
  ScratchDir dir;
  ImportCsv(csv.path(), dir.path());
  EXPECT_TRUE(ListDataVersions(dir.path()).empty());

  // A folder with the ratings file alone: the version holds that one.
  std::filesystem::remove(dir.path() / "Toto.dat");
  const std::string ratings = dir.Read("Kanaboshi.dat");
  ImportCsv(csv.path(), dir.path());
  const std::vector<DataVersion> versions = ListDataVersions(dir.path());
  ASSERT_EQ(versions.size(), 1u);
  EXPECT_TRUE(versions[0].whole);
  const std::filesystem::path kept = dir.path() / "history" / versions[0].name;
  EXPECT_EQ(EntriesOf(kept), (std::set<std::string>{"Kanaboshi.dat", kChangeFileName}));
  EXPECT_EQ(dir.Read("history/" + versions[0].name + "/Kanaboshi.dat"), ratings);
  // CSV の取り込み
  EXPECT_EQ(versions[0].change, "CSV \x82\xCC\x8E\xE6\x82\xE8\x8D\x9E\x82\xDD");
}

// A folder that had its ratings file alone: the line file that its version
// lacks is the folder's own and stays, where a CSV file it lacks goes.
TEST(DataHistoryFolderTest, ARestoreKeepsTheLineFileItsVersionLacks) {
  ScratchDir dir;
  dir.Write("Kanaboshi.dat", "ratings");
  CommitNewFiles(dir.path(), {{"Toto.dat", "rounds"}, {"Pools.csv", "round,date\r\n"}});
  RestoreDataVersion(dir.path(), 1);
  EXPECT_EQ(DataFilesIn(dir.path()),
            (DataFiles{{"Kanaboshi.dat", "ratings"}, {"Toto.dat", "rounds"}}));
}

TEST(DataHistoryFolderTest, VersionsLeftHalfWrittenOrHalfPrunedAreRemovedOnOpening) {
  ScratchDir dir;
  dir.Write("Toto.dat", "rounds");
  const std::vector<std::string> leftovers = {"20261216-185320-123-00.new",
                                              "20261216-185320-123-01.old"};
  const std::vector<std::string> kept = {"20261216-185320-123-02", "notes", "20261216.new"};
  for (const std::string& name : leftovers) {
    std::filesystem::create_directories(dir.path() / "history" / name);
    dir.Write("history/" + name + "/Toto.dat", "partial");
  }
  for (const std::string& name : kept) {
    std::filesystem::create_directories(dir.path() / "history" / name);
  }
  LockForChange(dir.path());
  EXPECT_EQ(EntriesOf(dir.path() / "history"), std::set<std::string>(kept.begin(), kept.end()));
  EXPECT_EQ(dir.Read("Toto.dat"), "rounds");
}

}  // namespace
}  // namespace kanaboshi
