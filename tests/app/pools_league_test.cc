// データ > プールの情報 and データ > リーグ戦の結果 driven through the real
// window on the offscreen platform, with the keys, the clipboard and the
// mouse; the files they write compared byte for byte with the command line's
// for the same input.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/league_results_dialog.h"
#include "app/dialogs/pools_dialog.h"
#include "app/window/main_form.h"
#include "app/window/shift_jis_text.h"
#include "app/window/start_up.h"
#include "data/io/error.h"
#include "data/store/round_list.h"
#include "data/text/messages.h"
#include "tests/support/cli_run.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

// One message box as the hook in Services() met it: the text and icon are copied out, because the
// tests look at them only after the hook has returned.
struct ShownBox {
  QString text;
  QMessageBox::Icon icon;
};

// Match m's shares: 40.5+m, 29.5 and 30-m; match `bad` (1 to 13) 5 over.
QString VoteTable(int bad = 0, const QString& separator = QStringLiteral("\t"),
                  const QString& unit = QStringLiteral("%")) {
  // The default 0 matches no m, so no match is at fault. Each line ends in CRLF.
  QString table;
  for (int m = 1; m <= 13; ++m) {
    // The three shares of a good match add up to 100: match 1 is 41.5, 29.5 and 29, match 13 is
    // 53.5, 29.5 and 17. With bad = 9, match 9 becomes 49.5, 29.5 and 26, which is 105.
    const QStringList shares = {QString::number(40 + m) + QStringLiteral(".5"),
                                QStringLiteral("29.5"), QString::number(30 - m + (m == bad) * 5)};
    // join() puts the unit only between shares, so the last share gets its own: "41.5%", tab,
    // "29.5%", tab, "29%".
    table += shares.join(unit + separator) + unit + QStringLiteral("\r\n");
  }
  return table;
}

// Round 79 of the sample as a weekend's results page prints it: the teams'
// full names, which Aliases.csv knows, and one line with tabs.
const char kWeekend[] =
    "名古屋グランパスエイト 1-2 鹿島アントラーズ\n"
    "ジェフユナイテッド市原\t0\t0\tジュビロ磐田\n"
    "清水 3-1 神戸\n"
    "ガンバ大阪 2-2 FC東京\n"
    "浦和レッズ 4-0 広島\n"
    "東京V 1-1 横浜FM\n"
    "新潟 0-1 C大阪\n"
    "大分 2-0 柏\n"
    "湘南 1-0 水戸\n"
    "甲府 0-3 札幌\n"
    "山形 2-1 福岡\n"
    "大宮 1-1 京都\n"
    "仙台 0-2 横浜FC\n";
// One mark per line of kWeekend, in its order: 1 for a home win, 0 for a draw, 2 for an away win.
// It begins 2010 for 1-2, 0-0, 3-1 and 2-2. A change to a score above needs the same change here.
constexpr char kWeekendMarks[] = "2010102112102";

// The same matches as a file of League.csv's layout, for league add.
std::string WeekendCsv(const std::string& date) {
  std::string csv = "date,home,away,home_goals,away_goals\n";
  const std::string lines = kWeekend;
  // Each line of kWeekend, the last one included, must end in a newline. Without it find() gives
  // npos, begin wraps round to 0 and the loop starts over.
  size_t begin = 0;
  while (begin < lines.size()) {
    const size_t end = lines.find('\n', begin);
    std::string line = lines.substr(begin, end - begin);
    begin = end + 1;
    std::string home, away, home_goals, away_goals;
    // The tabbed line has the order home, home goals, away goals, away, with the goals in fields
    // of their own.
    if (const size_t tab = line.find('\t'); tab != std::string::npos) {
      const size_t tab2 = line.find('\t', tab + 1), tab3 = line.find('\t', tab2 + 1);
      home = line.substr(0, tab);
      home_goals = line.substr(tab + 1, tab2 - tab - 1);
      away_goals = line.substr(tab2 + 1, tab3 - tab2 - 1);
      away = line.substr(tab3 + 1);
    } else {
      // Here the first space ends the home team, so a team name must hold no space. The dash is
      // looked for after that space, and the next space starts the away team.
      const size_t space = line.find(' '), dash = line.find('-', space),
                   space2 = line.find(' ', dash);
      home = line.substr(0, space);
      home_goals = line.substr(space + 1, dash - space - 1);
      away_goals = line.substr(dash + 1, space2 - dash - 1);
      away = line.substr(space2 + 1);
    }
    // The pasted line has the away team last, the file has it before the goals: "清水 3-1 神戸"
    // becomes "2004-11-27,清水,神戸,3,1".
    csv += date + "," + home + "," + away + "," + home_goals + "," + away_goals + "\n";
  }
  return csv;
}

}  // namespace

// Each test works in its own copy of the sample folder, opens the real window with ShowForm(), and
// then a dialog through its menu action. Message boxes do not wait for a user: the hook from
// Services() records them in boxes_ and clicks answer_. Where a file is written, the same change
// is made by the command line in a second copy and the two files are compared.
class PoolsLeagueTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpApplication(); }
  // Qt Test calls init() and cleanup() around each test function, and around each data row of a
  // test that has rows, so no row sees the files of the one before.
  void init();
  void cleanup();

  void PoolsDialogSavesAsPoolsSetAndUndoes();
  void TheFirstRowStartsPoolsCsvWithEmptyBoxesLeftEmpty();
  void RowChangedElsewhereIsNotSavedOver();
  void PastedSharesFillEveryMatchWhereverTheFocusIs_data();
  void PastedSharesFillEveryMatchWhereverTheFocusIs();
  void BadPasteLeavesTheSharesAlone();
  void EachMatchAtFaultHoldsSave_data();
  void EachMatchAtFaultHoldsSave();
  void AnotherRoundWithUnsavedInputAsksFirst();
  void LeagueResultsMergeAsLeagueAddAndOfferTheRound_data();
  void LeagueResultsMergeAsLeagueAddAndOfferTheRound();
  void UnknownNamesAreMarkedAndTheSaveRefusedNamingThem();
  void LeagueDateIsTheRoundsElseToday();
  void DialogsFitTheSmallestScreen();

 private:
  WindowServices Services();
  void ShowForm();
  template <class T>
  T* Child(QObject* parent, const char* name) {
    // Ends the whole run if the control is missing, so callers use the result without a check.
    // Tests that expect a dialog to be gone call findChild() directly. Both dialogs have a DateBox
    // and a SaveButton, so pass the dialog as the parent, not the form.
    T* child = parent->findChild<T*>(QLatin1String(name));
    if (!child) qFatal("no control %s", name);
    return child;
  }
  void Trigger(const char* entry) { Child<QAction>(form_.get(), entry)->trigger(); }
  PoolsDialog* OpenPools() {
    Trigger("PoolsInfo");
    // The dialog has to be a child of the form, and still open, when trigger() returns.
    auto* dialog = Child<PoolsDialog>(form_.get(), "PoolsDialog");
    // Its shortcuts work once it is the active window, as for the user.
    WaitForFocus(dialog);
    return dialog;
  }
  LeagueResultsDialog* OpenLeague() {
    Trigger("LeagueResults");
    auto* dialog = Child<LeagueResultsDialog>(form_.get(), "LeagueResultsDialog");
    WaitForFocus(dialog);
    return dialog;
  }
  // The dialog's shortcuts work once its window has the focus, as a window
  // manager gives a new dialog.
  static void WaitForFocus(QDialog* dialog) {
    // qWaitFor() runs the event loop while it waits, which lets the focus change arrive. The
    // window handle is asked for again at each try.
    if (!QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == dialog->windowHandle(); }))
      qFatal("%s has not the focus", qPrintable(dialog->objectName()));
  }
  QLineEdit* Share(QDialog* dialog, int match, const char* outcome) {
    // The boxes are named by match and outcome: match 13 and "2" give Share13_2. The outcome is
    // "1", "0" or "2", as in the marks of a round.
    return Child<QLineEdit>(
        dialog, QByteArray("Share" + QByteArray::number(match) + "_" + outcome).constData());
  }
  // The 39 share boxes' texts, match by match.
  QStringList Shares(QDialog* dialog) {
    QStringList texts;
    for (int m = 1; m <= 13; ++m) {
      // The order 1, 0, 2 fixes the place of a box in the list: match m starts at index 3 * (m -
      // 1), so match 2's home win is at index 3.
      for (const char* outcome : {"1", "0", "2"}) texts << Share(dialog, m, outcome)->text();
    }
    return texts;
  }
  // Types `text` as a user would: ASCII through the keys, the rest committed
  // by the input method, as Japanese is typed.
  static void Type(QWidget* target, const QString& text) {
    // Goes through the text one UTF-16 unit at a time, so it suits only characters that fit in one
    // unit, as those of the tests do.
    for (const QChar c : text) {
      if (c == QLatin1Char('\n')) {
        QTest::keyClick(target, Qt::Key_Return);
      } else if (c.unicode() < 0x80) {
        QTest::keyClick(target, c.toLatin1());
      } else {
        // sendEvent() delivers the commit before it returns, so the characters arrive in order
        // with the key clicks around them.
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QCoreApplication::sendEvent(target, &commit);
      }
    }
  }
  // Empties `box` and types `text` into it with the keys.
  static void Retype(QLineEdit* box, const QString& text) {
    // Keys are used rather than setText(), which would not send textEdited as typing does. With an
    // empty `text` the box is just left empty.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }
  // A copy of the sample folder beside the test's, for the command line.
  std::unique_ptr<test_support::ScratchDir> CliCopy() {
    // Taken from the sample and not from dir_, so the command line starts from the files as they
    // were before the dialog saved.
    auto copy = std::make_unique<test_support::ScratchDir>();
    copy->CopyFrom(KANABOSHI_SAMPLE_DIR);
    return copy;
  }
  static void RunCli(const std::string& args) {
    // The function returns void because QCOMPARE leaves it with a plain return when the status is
    // not 0.
    const test_support::CliResult cli = test_support::RunCli(args);
    QCOMPARE(cli.status, 0);
  }

  // Declared before form_, so that on destruction the window goes first and its folder after it.
  std::unique_ptr<test_support::ScratchDir> dir_;
  std::unique_ptr<TMainForm> form_;
  // The boxes met since init(), oldest first. Tests check the size as well, so that an extra box
  // fails them.
  std::vector<ShownBox> boxes_;
  // The button the hook clicks. A test has to set it before the step that opens the box, since the
  // hook answers at once.
  QMessageBox::StandardButton answer_ = QMessageBox::Ok;
};

void PoolsLeagueTest::init() {
  boxes_.clear();
  // Some tests end with Cancel here, and the test object is the same for all of them.
  answer_ = QMessageBox::Ok;
  dir_ = std::make_unique<test_support::ScratchDir>();
  dir_->CopyFrom(KANABOSHI_SAMPLE_DIR);
}

void PoolsLeagueTest::cleanup() {
  // The window is closed before the folder it works on is given up.
  form_.reset();
  dir_.reset();
}

WindowServices PoolsLeagueTest::Services() {
  return {
      .data_folder = {dir_->path()},
      .run_message_box =
          [this](QMessageBox& box) {
            // Recorded before the click, so the entry is there whatever the click sets off.
            // button() gives null when the box has no such button; the box is then recorded and
            // left without an answer.
            boxes_.push_back({box.text(), box.icon()});
            if (QAbstractButton* button = box.button(answer_)) button->click();
          },
      .open_url = [](const QUrl&) { return true; },
      .addresses = {},
      .ask_save_path = [](QWidget*, const QString&, const QStringList&) { return QString(); },
      .run_print_dialog = [](QWidget*, QPrinter&) { return false; },
  };
}

void PoolsLeagueTest::ShowForm() {
  // The hook inside the services holds `this`, so the form must not outlive the test object;
  // cleanup() drops it after each test.
  form_ = std::make_unique<TMainForm>(Services());
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  // Activated before a dialog opens over it, so that the dialog stays active.
  QVERIFY(QTest::qWaitForWindowActive(form_->windowHandle()));
}

// Keys into the amounts, the vote table pasted into the date box, saved with
// a click: Pools.csv as pools set writes it for the same values.
void PoolsLeagueTest::PoolsDialogSavesAsPoolsSetAndUndoes() {
  ShowForm();
  // Read before anything is changed: the backup and the file after the undo are both held against
  // it.
  const std::string before = dir_->Read("Pools.csv");
  PoolsDialog* dialog = OpenPools();
  QCOMPARE(Child<QComboBox>(dialog, "RoundChoice")->currentText(), QStringLiteral("第79回"));
  QCOMPARE(Child<QLineEdit>(dialog, "DateBox")->text(), QStringLiteral("2004-11-27"));
  QCOMPARE(Child<QLineEdit>(dialog, "SalesBox")->text(), QStringLiteral("645833333"));
  QCOMPARE(Child<QLineEdit>(dialog, "CarryoverBox")->text(), QStringLiteral("6"));
  QCOMPARE(Share(dialog, 1, "1")->text(), QStringLiteral("47.8"));
  // Typed with commas, while the command line below is given 700000000: equal files show that the
  // commas are not written.
  Retype(Child<QLineEdit>(dialog, "SalesBox"), QStringLiteral("700,000,000"));
  Retype(Child<QLineEdit>(dialog, "CapBox"), QString());
  QGuiApplication::clipboard()->setText(VoteTable());
  // The date box has the keys, but the table goes to the shares: the date stays as it was and
  // match 13's last share becomes 30 - 13 = 17.
  QTest::keyClick(Child<QLineEdit>(dialog, "DateBox"), Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(Child<QLineEdit>(dialog, "DateBox")->text(), QStringLiteral("2004-11-27"));
  QCOMPARE(Share(dialog, 13, "2")->text(), QStringLiteral("17"));
  QTest::mouseClick(Child<QPushButton>(dialog, "SaveButton"), Qt::LeftButton);
  QVERIFY(boxes_.empty());
  // Waits, because the dialog may go away only once the event loop has run.
  QTRY_VERIFY(!form_->findChild<PoolsDialog*>());

  const auto cli = CliCopy();
  const std::filesystem::path shares = cli->Write("shares.txt", VoteTable().toStdString());
  // The date and the carry-over are the values the dialog opened with. The cap is passed as empty
  // because its box was emptied.
  RunCli("pools set --dir " + cli->path().string() +
         " --round 79 --date 2004-11-27 --sales 700000000 --carryover 6 --cap '' --shares " +
         shares.string());
  QCOMPARE(dir_->Read("Pools.csv"), cli->Read("Pools.csv"));
  QVERIFY(dir_->Read("Pools.csv") != before);
  QCOMPARE(dir_->Read("Pools.csv.bak"), before);

  Trigger("UndoChange");
  // No box came up during the save, so the only one is from the undo. It names the change, and the
  // hook answers Ok.
  QCOMPARE(boxes_.size(), size_t{1});
  QVERIFY2(boxes_[0].text.contains(QStringLiteral("「第79回の売上と投票率」")),
           qPrintable(boxes_[0].text));
  QCOMPARE(dir_->Read("Pools.csv"), before);
}

// pools set changes round 79's carry-over while the dialog is up: the
// dialog's save is refused, and the file keeps the other writer's value.
void PoolsLeagueTest::RowChangedElsewhereIsNotSavedOver() {
  ShowForm();
  PoolsDialog* dialog = OpenPools();
  // Run after the dialog has read the row, and on the test's own folder instead of a copy: the
  // dialog now holds carry-over 6 while the file says 7.
  RunCli("pools set --dir " + dir_->path().string() + " --round 79 --carryover 7");
  // Taken after the other writer and before the click, so the last comparison of the file shows
  // that the refused save wrote nothing.
  const std::string changed = dir_->Read("Pools.csv");
  Retype(Child<QLineEdit>(dialog, "SalesBox"), QStringLiteral("700000000"));
  QTest::mouseClick(Child<QPushButton>(dialog, "SaveButton"), Qt::LeftButton);
  QCOMPARE(boxes_.size(), size_t{1});
  QCOMPARE(boxes_[0].text, FromSjis(ErrorBoxText(messages::kChangedSinceRead)));
  QCOMPARE(dir_->Read("Pools.csv"), changed);
  // The dialog stays open after the refusal.
  QVERIFY(form_->findChild<PoolsDialog*>());
}

// Without Pools.csv every box opens empty; Return saves what was typed and
// pasted, and the boxes left empty stay empty fields, as pools set leaves the
// fields it is not given.
void PoolsLeagueTest::TheFirstRowStartsPoolsCsvWithEmptyBoxesLeftEmpty() {
  // Removed before the window is made, so that neither it nor the dialog can have read the old
  // rows.
  std::filesystem::remove(dir_->path() / "Pools.csv");
  ShowForm();
  PoolsDialog* dialog = OpenPools();
  for (const char* name : {"DateBox", "SalesBox", "CarryoverBox", "CapBox"})
    QCOMPARE(Child<QLineEdit>(dialog, name)->text(), QString());
  // A list of 39 empty strings: 13 matches with three boxes each.
  QCOMPARE(Shares(dialog), QStringList(39));
  QTest::keyClicks(Child<QLineEdit>(dialog, "DateBox"), QStringLiteral("2004-11-27"));
  QTest::keyClick(Child<QLineEdit>(dialog, "DateBox"), Qt::Key_Tab);
  QTest::keyClicks(Child<QLineEdit>(dialog, "SalesBox"), QStringLiteral("1500000000"));
  QGuiApplication::clipboard()->setText(VoteTable());
  QTest::keyClick(Child<QLineEdit>(dialog, "SalesBox"), Qt::Key_V, Qt::ControlModifier);
  // Return in an input box saves, with no click on the button.
  QTest::keyClick(Child<QLineEdit>(dialog, "SalesBox"), Qt::Key_Return);
  QVERIFY(boxes_.empty());
  QTRY_VERIFY(!form_->findChild<PoolsDialog*>());

  const auto cli = CliCopy();
  // The copy comes with the sample's Pools.csv, so it is removed here too; both sides then start
  // the file from nothing.
  std::filesystem::remove(cli->path() / "Pools.csv");
  RunCli("pools set --dir " + cli->path().string() +
         " --round 79 --date 2004-11-27 --sales 1500000000 --shares " +
         cli->Write("shares.txt", VoteTable().toStdString()).string());
  QCOMPARE(dir_->Read("Pools.csv"), cli->Read("Pools.csv"));
  Trigger("UndoChange");
  // There was no file before the save, so the undo takes the new one away instead of leaving an
  // empty one.
  QVERIFY(!dir_->Exists("Pools.csv"));
}

void PoolsLeagueTest::PastedSharesFillEveryMatchWhereverTheFocusIs_data() {
  QTest::addColumn<QString>("focus");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QString>("table");
  // The rows vary two things at once: where the focus is, and how the table is written. A share
  // box would take a paste as text of its own, so this row shows that the dialog gets the keys
  // first.
  QTest::newRow("Ctrl+V in a share box, tabs and %")
      << "Share7_0" << int(Qt::Key_V) << int(Qt::ControlModifier) << VoteTable();
  QTest::newRow("Shift+Insert in the sales box, commas")
      << "SalesBox" << int(Qt::Key_Insert) << int(Qt::ShiftModifier)
      << VoteTable(0, QStringLiteral(", "), QString());
  // A button takes no text at all, so the paste can only work if the dialog itself handles the
  // key.
  QTest::newRow("Ctrl+V on the save button, spaces")
      << "SaveButton" << int(Qt::Key_V) << int(Qt::ControlModifier)
      << VoteTable(0, QStringLiteral("  "), QString());
  QTest::newRow("Ctrl+V on the round box")
      << "RoundChoice" << int(Qt::Key_V) << int(Qt::ControlModifier) << VoteTable();
}

void PoolsLeagueTest::PastedSharesFillEveryMatchWhereverTheFocusIs() {
  QFETCH(QString, focus);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(QString, table);
  ShowForm();
  PoolsDialog* dialog = OpenPools();
  // Kept to show that the table does not also land in the sales box when that box has the focus.
  const QString sales = Child<QLineEdit>(dialog, "SalesBox")->text();
  QGuiApplication::clipboard()->setText(table);
  auto* target = Child<QWidget>(dialog, focus.toLatin1().constData());
  target->setFocus();
  QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  // What the boxes should show whatever the separator was, and without the percent sign: 41.5,
  // 29.5, 29 for match 1.
  QStringList expected;
  for (int m = 1; m <= 13; ++m) {
    expected << QString::number(40 + m) + QStringLiteral(".5") << QStringLiteral("29.5")
             << QString::number(30 - m);
  }
  QCOMPARE(Shares(dialog), expected);
  QCOMPARE(Child<QLineEdit>(dialog, "SalesBox")->text(), sales);
  QVERIFY(boxes_.empty());
  // Each match adds up to 100, so nothing holds the save back.
  QVERIFY(Child<QPushButton>(dialog, "SaveButton")->isEnabled());
}

// A table the core cannot read is told and changes no box; one number goes
// into the box as the box's own paste would put it.
void PoolsLeagueTest::BadPasteLeavesTheSharesAlone() {
  ShowForm();
  PoolsDialog* dialog = OpenPools();
  const QStringList before = Shares(dialog);
  // Sections count from 0, so 0 to 11 are the first 12 lines, one short of the 13 needed.
  // section() drops the newline after the last of them, so it is put back.
  QGuiApplication::clipboard()->setText(VoteTable().section(QStringLiteral("\n"), 0, 11) +
                                        QStringLiteral("\n"));
  QTest::keyClick(Share(dialog, 2, "1"), Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(boxes_.size(), size_t{1});
  QVERIFY2(
      boxes_[0].text.startsWith(QStringLiteral("投票率は 13 試合の 13 行です（12 行あります）。")),
      qPrintable(boxes_[0].text));
  QCOMPARE(Shares(dialog), before);

  // A single number is not taken as a table, so no second box appears and only the box with the
  // focus changes.
  QGuiApplication::clipboard()->setText(QStringLiteral("33.3"));
  QLineEdit* box = Share(dialog, 2, "1");
  box->setFocus();
  // Selects the old share, so that the paste replaces it instead of adding to it.
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  QStringList expected = before;
  // Index 3 is match 2's home win, after the three boxes of match 1.
  expected[3] = QStringLiteral("33.3");
  QCOMPARE(Shares(dialog), expected);
  QCOMPARE(boxes_.size(), size_t{1});
}

void PoolsLeagueTest::EachMatchAtFaultHoldsSave_data() {
  QTest::addColumn<QString>("one");
  QTest::addColumn<QString>("draw");
  QTest::addColumn<QString>("two");
  QTest::addColumn<QString>("fault");
  // 40 + 30 + 31.01 is 1.01 above 100, and 28.99 in the next row makes it 1.01 below: both lie
  // just past the 1 that the fault text names.
  QTest::newRow("adds up to 101.01") << "40"
                                     << "30"
                                     << "31.01"
                                     << "三つの和が 101.01 で、100 から 1 より離れています。";
  QTest::newRow("adds up to 98.99") << "40"
                                    << "30"
                                    << "28.99"
                                    << "三つの和が 98.99 で、100 から 1 より離れています。";
  // Two shares that add up to 100 do not make up for the empty third: a match has all three or
  // none.
  QTest::newRow("one of three empty")
      << "40"
      << ""
      << "60"
      << "試合の三つの投票率は三つとも書くか、三つとも空にしてください。";
  QTest::newRow("not a share")
      << "40"
      << "abc"
      << "30"
      << "投票率が 0 より大きく 100 以下の、小数 2 桁までの数ではありません。";
}

// The match is marked as the user types and 保存 waits until it is put
// right; a paste that does not add up is marked in the same way.
void PoolsLeagueTest::EachMatchAtFaultHoldsSave() {
  QFETCH(QString, one);
  QFETCH(QString, draw);
  QFETCH(QString, two);
  QFETCH(QString, fault);
  ShowForm();
  PoolsDialog* dialog = OpenPools();
  auto* save = Child<QPushButton>(dialog, "SaveButton");
  QVERIFY(save->isEnabled());
  // While the three boxes are retyped one by one the match may pass through other faults; only the
  // state after the third is checked.
  Retype(Share(dialog, 5, "1"), one);
  Retype(Share(dialog, 5, "0"), draw);
  Retype(Share(dialog, 5, "2"), two);
  QCOMPARE(Child<QLabel>(dialog, "Fault5")->text(), fault);
  // The neighbour's label stays empty, so the fault is shown at its own match only.
  QCOMPARE(Child<QLabel>(dialog, "Fault4")->text(), QString());
  QVERIFY(!save->isEnabled());
  // The tooltip of the disabled button names the match, which the label beside the match does not
  // need to do.
  QCOMPARE(save->toolTip(), QStringLiteral("第5試合：") + fault);
  const std::string before = dir_->Read("Pools.csv");
  // Return must not get round the disabled button: the file stays as it is.
  QTest::keyClick(Share(dialog, 5, "2"), Qt::Key_Return);
  QCOMPARE(dir_->Read("Pools.csv"), before);
  // Three empty shares are allowed, so the fault goes and saving is possible again.
  Retype(Share(dialog, 5, "1"), QString());
  Retype(Share(dialog, 5, "0"), QString());
  Retype(Share(dialog, 5, "2"), QString());
  QCOMPARE(Child<QLabel>(dialog, "Fault5")->text(), QString());
  QVERIFY(save->isEnabled());

  // Match 9 comes out as 49.5 + 29.5 + 26 = 105. Unlike a table with a missing line, this one is
  // filled in and then marked.
  QGuiApplication::clipboard()->setText(VoteTable(9));
  QTest::keyClick(save, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(Share(dialog, 9, "2")->text(), QStringLiteral("26"));
  QCOMPARE(Child<QLabel>(dialog, "Fault9")->text(),
           QStringLiteral("三つの和が 105 で、100 から 1 より離れています。"));
  QVERIFY(!save->isEnabled());
  // 49.5 + 29.5 + 21 is 100 again. The paste also refilled match 5, with shares that add up, so
  // match 9 was the only one at fault.
  Retype(Share(dialog, 9, "2"), QStringLiteral("21"));
  QVERIFY(save->isEnabled());
}

void PoolsLeagueTest::AnotherRoundWithUnsavedInputAsksFirst() {
  ShowForm();
  PoolsDialog* dialog = OpenPools();
  auto* round = Child<QComboBox>(dialog, "RoundChoice");
  // Unchanged, another round opens without a question.
  round->setFocus();
  QTest::keyClick(round, Qt::Key_Up);
  QCOMPARE(round->currentText(), QStringLiteral("第78回"));
  QCOMPARE(Child<QLineEdit>(dialog, "DateBox")->text(), QStringLiteral("2004-11-20"));
  QVERIFY(boxes_.empty());
  // Back to round 79, again with nothing changed.
  QTest::keyClick(round, Qt::Key_Down);

  Retype(Child<QLineEdit>(dialog, "SalesBox"), QStringLiteral("1"));
  // With Cancel the choice goes back to round 79 and the typed amount stays in its box.
  answer_ = QMessageBox::Cancel;
  round->setFocus();
  QTest::keyClick(round, Qt::Key_Up);
  QCOMPARE(boxes_.size(), size_t{1});
  QCOMPARE(boxes_[0].text,
           QStringLiteral("変更は保存されていません。保存せずに第78回に移りますか？"));
  QCOMPARE(round->currentText(), QStringLiteral("第79回"));
  QCOMPARE(Child<QLineEdit>(dialog, "SalesBox")->text(), QStringLiteral("1"));
  // With Ok the same key moves on, and the typed 1 gives way to round 78's own amount.
  answer_ = QMessageBox::Ok;
  QTest::keyClick(round, Qt::Key_Up);
  QCOMPARE(boxes_.size(), size_t{2});
  QCOMPARE(round->currentText(), QStringLiteral("第78回"));
  QVERIFY(Child<QLineEdit>(dialog, "SalesBox")->text() != QStringLiteral("1"));
}

void PoolsLeagueTest::LeagueResultsMergeAsLeagueAddAndOfferTheRound_data() {
  // The flag decides both the answer to the dialog's question and whether the command line runs
  // its second command.
  QTest::addColumn<bool>("set_round");
  QTest::newRow("the round's results set too") << true;
  QTest::newRow("League.csv only") << false;
}

// The weekend pasted with Ctrl+V, shown, saved with a click; League.csv as
// league add writes it, and round 79's results as round set --from-league
// sets them when the user says so.
void PoolsLeagueTest::LeagueResultsMergeAsLeagueAddAndOfferTheRound() {
  QFETCH(bool, set_round);
  ShowForm();
  const std::string league = dir_->Read("League.csv");
  const std::string rounds = dir_->Read("Toto.dat");
  LeagueResultsDialog* dialog = OpenLeague();
  QCOMPARE(Child<QLineEdit>(dialog, "DateBox")->text(), QStringLiteral("2004-11-27"));
  auto* save = Child<QPushButton>(dialog, "SaveButton");
  // Nothing is pasted yet, so there is nothing to save.
  QVERIFY(!save->isEnabled());
  QGuiApplication::clipboard()->setText(QString::fromUtf8(kWeekend));
  auto* paste = Child<QPlainTextEdit>(dialog, "PasteArea");
  // A text area takes mouse events on its viewport, while the keys go to the widget itself.
  QTest::mouseClick(paste->viewport(), Qt::LeftButton);
  QTest::keyClick(paste, Qt::Key_V, Qt::ControlModifier);
  auto* table = Child<QTableWidget>(dialog, "ResultsTable");
  QCOMPARE(table->rowCount(), 13);
  // Column 1 is the home team, 2 the score and 3 the away team. The names appear in their short
  // form, not as pasted; row 1 comes from the line with tabs.
  QCOMPARE(table->item(0, 1)->text(), QStringLiteral("名古屋"));
  QCOMPARE(table->item(0, 2)->text(), QStringLiteral("1-2"));
  QCOMPARE(table->item(0, 3)->text(), QStringLiteral("鹿島"));
  QCOMPARE(table->item(1, 3)->text(), QStringLiteral("磐田"));
  QCOMPARE(table->item(12, 3)->text(), QStringLiteral("横浜Ｃ"));
  QCOMPARE(Child<QLabel>(dialog, "StatusLabel")->text(), QStringLiteral("13 試合"));
  // Set before the click, because the question comes up during the save. Cancel refuses only the
  // round's results; League.csv is written either way.
  answer_ = set_round ? QMessageBox::Ok : QMessageBox::Cancel;
  QTest::mouseClick(save, Qt::LeftButton);
  QCOMPARE(boxes_.size(), size_t{1});
  QCOMPARE(boxes_[0].icon, QMessageBox::Question);
  QVERIFY2(boxes_[0].text.startsWith(QStringLiteral("第79回の 13 試合の結果がそろいました。")),
           qPrintable(boxes_[0].text));
  QTRY_VERIFY(!form_->findChild<LeagueResultsDialog*>());

  const auto cli = CliCopy();
  RunCli("league add --dir " + cli->path().string() + " --from " +
         cli->Write("weekend.csv", WeekendCsv("2004-11-27")).string());
  // Has to follow league add, because it takes the results from the League.csv that command has
  // just written.
  if (set_round) RunCli("round set --dir " + cli->path().string() + " --round 79 --from-league");
  QCOMPARE(dir_->Read("League.csv"), cli->Read("League.csv"));
  QVERIFY(dir_->Read("League.csv") != league);
  QCOMPARE(dir_->Read("League.csv.bak"), league);
  QCOMPARE(dir_->Read("Toto.dat"), cli->Read("Toto.dat"));
  // Toto.dat changes exactly when the question was answered with Ok.
  QCOMPARE(dir_->Read("Toto.dat") != rounds, set_round);
  // Round 79 is the last on file. When its results are not set, its 13 marks stay '-'.
  QCOMPARE(ReadRoundsOnFile(dir_->path()).back().marks,
           set_round ? std::string(kWeekendMarks) : std::string(13, '-'));
}

void PoolsLeagueTest::UnknownNamesAreMarkedAndTheSaveRefusedNamingThem() {
  ShowForm();
  const std::string league = dir_->Read("League.csv");
  LeagueResultsDialog* dialog = OpenLeague();
  auto* paste = Child<QPlainTextEdit>(dialog, "PasteArea");
  paste->setFocus();
  // Kashima and Tokyo are names the data does not know, while FC東京 is known as another name of
  // Ｆ東京.
  Type(paste, QStringLiteral("Kashima 2-1 FC東京\nTokyo 0-0 清水\n"));
  auto* table = Child<QTableWidget>(dialog, "ResultsTable");
  QCOMPARE(table->rowCount(), 2);
  QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Kashima"));
  QVERIFY(!table->item(0, 1)->toolTip().isEmpty());
  // The cell shows the known name, and its tooltip keeps the name as it was typed.
  QVERIFY(table->item(0, 3)->toolTip().contains(QStringLiteral("FC東京")));
  QCOMPARE(table->item(0, 3)->text(), QStringLiteral("Ｆ東京"));
  QCOMPARE(Child<QLabel>(dialog, "StatusLabel")->text(),
           QStringLiteral("2 試合。チーム名がわからないもの：「Kashima」、「Tokyo」"));
  // Unknown names do not disable the button; the refusal comes at the save, and the dialog stays
  // open with the text.
  QTest::mouseClick(Child<QPushButton>(dialog, "SaveButton"), Qt::LeftButton);
  QCOMPARE(boxes_.size(), size_t{1});
  QCOMPARE(boxes_[0].icon, QMessageBox::Critical);
  QVERIFY2(
      boxes_[0].text.startsWith(QStringLiteral(
          "Kanaboshi.dat にも Aliases.csv にもないチーム名があります：「Kashima」、「Tokyo」。")),
      qPrintable(boxes_[0].text));
  QCOMPARE(dir_->Read("League.csv"), league);
  QVERIFY(form_->findChild<LeagueResultsDialog*>());

  // A line that does not read says where, and nothing can be saved.
  Type(paste, QStringLiteral("Kashima 2:1 Tokyo"));
  QCOMPARE(table->rowCount(), 0);
  QVERIFY(Child<QLabel>(dialog, "StatusLabel")
              ->text()
              .startsWith(QStringLiteral("貼り付けた結果の 3 行目：")));
  QVERIFY(!Child<QPushButton>(dialog, "SaveButton")->isEnabled());
}

void PoolsLeagueTest::LeagueDateIsTheRoundsElseToday() {
  // With this file gone the round has no date on file, so the dialog falls back to today's.
  std::filesystem::remove(dir_->path() / "Pools.csv");
  ShowForm();
  LeagueResultsDialog* dialog = OpenLeague();
  auto* date = Child<QLineEdit>(dialog, "DateBox");
  QCOMPARE(date->text(), QDate::currentDate().toString(Qt::ISODate));
  Child<QPlainTextEdit>(dialog, "PasteArea")->setPlainText(QStringLiteral("鹿島 1-0 柏"));
  QVERIFY(Child<QPushButton>(dialog, "SaveButton")->isEnabled());
  // The form is right but November has 30 days, so the date is refused and holds the save, though
  // the pasted line is good.
  Retype(date, QStringLiteral("2004-11-31"));
  QVERIFY(!Child<QPushButton>(dialog, "SaveButton")->isEnabled());
  QCOMPARE(date->toolTip(), QStringLiteral("日付は YYYY-MM-DD の形の、暦にある日です。"));
  // Escape with pasted text asks first, and Cancel keeps the dialog open.
  answer_ = QMessageBox::Cancel;
  QTest::keyClick(date, Qt::Key_Escape);
  QCOMPARE(boxes_.size(), size_t{1});
  QVERIFY(form_->findChild<LeagueResultsDialog*>());
}

void PoolsLeagueTest::DialogsFitTheSmallestScreen() {
  ShowForm();
  // Both dialogs are opened, in this order, before the loop starts, so the second opens while the
  // first is still up.
  for (QDialog* dialog : std::initializer_list<QDialog*>{OpenPools(), OpenLeague()}) {
    // The frame geometry counts the title bar and borders as well as the contents.
    const QSize size = dialog->frameGeometry().size();
    QVERIFY2(size.width() <= 1024 && size.height() <= 768 - 40, qPrintable(dialog->objectName()));
  }
}

}  // namespace kanaboshi

// The class has Q_OBJECT and is defined in a .cc file, so moc's output for it has to be included
// at the end of this same file.
QTEST_MAIN(kanaboshi::PoolsLeagueTest)
#include "pools_league_test.moc"
