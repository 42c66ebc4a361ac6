// The data folder's watcher on a real folder: what it tells of the changes a
// writer makes there, through the journaled commit or in place, and what it
// keeps quiet about.
#include "app/window/data_folder_watcher.h"

#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "data/store/journaled_change.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using Step = std::function<void(const test_support::ScratchDir&, DataFolderWatcher*)>;

// One commit that replaces the files `names` by rename, each with a line more.
Step Commit(std::vector<const char*> names) {
  return [names](const test_support::ScratchDir& dir, DataFolderWatcher*) {
    const auto lock = LockForChange(dir.path());
    DataChange change(*lock, "test");
    for (const char* name : names) change.NewVersion(name).Append(dir.Read(name) + "\r\n");
    change.Commit();
  };
}

// A line added to the file `name` where it is, as an editor may save it.
Step AppendInPlace(const char* name) {
  return [name](const test_support::ScratchDir& dir, DataFolderWatcher*) {
    std::ofstream(dir.path() / name, std::ios::app) << "\r\n";
  };
}

Step Write(const char* name) {
  return [name](const test_support::ScratchDir& dir, DataFolderWatcher*) { dir.Write(name, "x"); };
}

Step Remove(const char* name) {
  return [name](const test_support::ScratchDir& dir, DataFolderWatcher*) {
    std::filesystem::remove(dir.path() / name);
  };
}

// `change`, then at once taken for known, as the window does with its own.
Step Acknowledged(Step change) {
  return [change](const test_support::ScratchDir& dir, DataFolderWatcher* watcher) {
    change(dir, watcher);
    watcher->Acknowledge();
  };
}

}  // namespace
}  // namespace kanaboshi

Q_DECLARE_METATYPE(std::vector<kanaboshi::Step>)

namespace kanaboshi {

class DataFolderWatcherTest : public QObject {
  Q_OBJECT

 private slots:
  void TellsEachChangeOnce_data();
  void TellsEachChangeOnce();
};

void DataFolderWatcherTest::TellsEachChangeOnce_data() {
  QTest::addColumn<std::vector<Step>>("steps");
  QTest::addColumn<int>("told");
  QTest::newRow("one commit of three files")
      << std::vector{Commit({"Toto.dat", "Pools.csv", "League.csv"})} << 1;
  QTest::newRow("two commits") << std::vector{Commit({"Toto.dat"}), Commit({"Kanaboshi.dat"})} << 2;
  // The file that a commit renamed into place is watched in its turn.
  QTest::newRow("a commit, then a write in place")
      << std::vector{Commit({"Aliases.csv"}), AppendInPlace("Aliases.csv")} << 2;
  QTest::newRow("a write in place") << std::vector{AppendInPlace("Toto.dat")} << 1;
  QTest::newRow("a data file made, then removed")
      << std::vector{Remove("Pools.csv"), Write("Pools.csv"), Remove("Pools.csv")} << 3;
  QTest::newRow("another file") << std::vector{Write("notes.txt")} << 0;
  QTest::newRow("a commit acknowledged")
      << std::vector{Acknowledged(Commit({"Toto.dat", "Pools.csv"}))} << 0;
}

// Each step waits twice the quiet time, so that what it changed is told, or
// not, before the next.
void DataFolderWatcherTest::TellsEachChangeOnce() {
  QFETCH(std::vector<Step>, steps);
  QFETCH(int, told);
  test_support::ScratchDir dir;
  dir.CopyFrom(KANABOSHI_SAMPLE_DIR,
               {"Kanaboshi.dat", "Toto.dat", "League.csv", "Aliases.csv", "Pools.csv"});
  DataFolderWatcher watcher(dir.path());
  QSignalSpy spy(&watcher, &DataFolderWatcher::changed);
  for (const Step& step : steps) {
    step(dir, &watcher);
    QTest::qWait(2 * DataFolderWatcher::kQuietMilliseconds);
  }
  QTest::qWait(2 * DataFolderWatcher::kQuietMilliseconds);
  QCOMPARE(spy.count(), told);
}

}  // namespace kanaboshi

QTEST_GUILESS_MAIN(kanaboshi::DataFolderWatcherTest)
#include "data_folder_watcher_test.moc"
