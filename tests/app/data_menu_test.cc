// The data menu driven through the real window on the offscreen platform:
// each command's dialog or question, and the bytes it leaves in the files.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "app/dialogs/card_editor_dialog.h"
#include "app/dialogs/data_check_dialog.h"
#include "app/dialogs/ratings_dialog.h"
#include "app/dialogs/refit_dialog.h"
#include "app/dialogs/results_dialog.h"
#include "app/window/main_form.h"
#include "app/window/shift_jis_text.h"
#include "app/window/start_up.h"
#include "app/window/team_box.h"
#include "app/window/window_services.h"
#include "data/format/round_card_format.h"
#include "data/format/str_to_int.h"
#include "data/store/history.h"
#include "data/store/round_card_edit.h"
#include "forecast/rating_refit.h"
#include "tests/support/child_process.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::HeaderLine;
using test_support::kTeamsUtf8;
using test_support::MatchLine;
using test_support::PrizeLine;
using test_support::RatingLine;
using test_support::RoundLines;
using test_support::TestMatch;

// What one message box showed, copied out while the box still exists, so that a test can look at
// it after the command that raised it has returned.
struct ShownBox {
  QString text;
  QMessageBox::Icon icon;
  bool ok_is_default;  // Return takes OK
};

// Team 1's " 7" and the "05" of the home points are spelled as a plain number writer would not
// spell 7 and 5. A save that rewrote an untouched field would therefore change the bytes and fail
// the comparisons.
std::string RatingsFile() {
  std::string file;
  for (size_t i = 0; i < kTeamsUtf8.size(); ++i) {
    file += RatingLine(kTeamsUtf8[i], i == 0 ? "60" : i == 1 ? " 7" : "30", "05");
  }
  return file;
}

// Match k: team 2k at home to team 2k+1, every result `result`.
std::vector<TestMatch> Matches(char result) {
  std::vector<TestMatch> matches;
  for (size_t k = 0; k < round_card_format::kMatches; ++k) {
    // With k from 0 to 12 this uses teams 0 to 25; for k = 12 it is team 24 at home to team 25.
    // Teams 26 and 27 are rated but play in no match.
    matches.push_back({std::string(kTeamsUtf8[2 * k]), std::string(kTeamsUtf8[2 * k + 1]), result});
  }
  return matches;
}

// Rounds 32 to 38 decided, 39 and 40 open.
std::string RoundCardFile() {
  std::string file;
  for (int round = 32; round <= 40; ++round) {
    // Below 39 the odd rounds end all "1" and the even ones all "2": 37 gives '1', 38 gives '2',
    // 39 gives '-'. A test can thus tell neighbouring rounds apart by their results, though their
    // pairings and prizes are the same.
    file += RoundLines(round, Matches(round < 39 ? (round % 2 ? '1' : '2') : '-'), 1000000, 50000,
                       5000);
  }
  return file;
}

// A round as the window registers it: results "-", prizes 0.
std::string RegisteredRound(int round, const std::vector<TestMatch>& matches) {
  std::string lines = HeaderLine(round);
  // The result mark comes from `matches`, so the caller passes Matches('-') or a changed copy of
  // it to get the open round that the window writes.
  for (const TestMatch& match : matches) lines += MatchLine(match);
  return lines + PrizeLine(1, "0") + PrizeLine(2, "0") + PrizeLine(3, "0");
}

// Types `text` as a user would: ASCII through the keys, the rest committed
// by the input method, as Japanese is typed.
void Type(QWidget* box, const QString& text) {
  // keyClick() and sendEvent() deliver to the widget they are given and do not follow a focus
  // proxy, so the proxy is looked up here.
  QWidget* target = box->focusProxy() ? box->focusProxy() : box;
  for (const QChar c : text) {
    // Below 0x80 toLatin1() loses nothing. The other characters go one UTF-16 unit at a time,
    // which suits names whose characters each fit in one unit; a surrogate pair would arrive as
    // two commits.
    if (c.unicode() < 0x80) {
      QTest::keyClick(target, c.toLatin1());
    } else {
      QInputMethodEvent commit;
      commit.setCommitString(QString(c));
      QCoreApplication::sendEvent(target, &commit);
    }
  }
}

// The names that a box's type-ahead offers now.
QStringList Offered(QComboBox* box) {
  QStringList names;
  // The completion model holds just the rows that match the text typed so far, in contrast to the
  // completer's full model, so this list changes with each key.
  QAbstractItemModel* offered = box->completer()->completionModel();
  for (int row = 0; row < offered->rowCount(); ++row) {
    names << offered->index(row, 0).data().toString();
  }
  return names;
}

// Lines of pairings as copied: team 2k+1 at home to team 2k, each line's
// two names joined by `separator`, ended by `end`.
QString CopiedLines(size_t count, const QString& separator, const QString& end) {
  QString text;
  // The sides are the reverse of Matches(): for k = 0 the line reads team 1, team 0. A card filled
  // by pasting therefore differs in each pasted match from the card the editor opens on, and a
  // paste that did nothing cannot pass.
  for (size_t k = 0; k < count; ++k) {
    text += QString::fromUtf8(kTeamsUtf8[2 * k + 1]) + separator +
            QString::fromUtf8(kTeamsUtf8[2 * k]) + end;
  }
  return text;
}

}  // namespace

// Qt Test calls initTestCase() once, then init() and cleanup() around each test function and each
// of its data rows. A test may first put its own files in the folder, then opens the window with
// ShowForm(), works the controls by their object names, and compares the files' bytes and the
// boxes recorded in `boxes_`. One object serves the whole run, so state that a test changes has to
// be set back in init().
class DataMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void DataMenuFollowsTheDesignMenus();
  void AltDThenARegistersTheBoxesAsTheNextRound();
  void ANewCardIsRegisteredOnReturn();
  void CancelledRegistrationChangesNothing();
  void RegistrationRefusesWhatTheFileCannotTake_data();
  void RegistrationRefusesWhatTheFileCannotTake();
  void EditorMarksFaultsAsTheUserTypes_data();
  void EditorMarksFaultsAsTheUserTypes();
  void TypeAheadFindsTeamsByAnyPartAndWidth();
  void PastedLinesFillTheCard_data();
  void PastedLinesFillTheCard();
  void PasteKeysFillTheCardWhereverTheFocusIs_data();
  void PasteKeysFillTheCardWhereverTheFocusIs();
  void EditorFindsTeamsThroughTheAliases_data();
  void EditorFindsTeamsThroughTheAliases();
  void BadPasteLeavesTheCardAlone_data();
  void BadPasteLeavesTheCardAlone();
  void ClearEmptiesTheCardAndEscapeAsksFirst();
  void EditorGoesRowByRowAndNamesEveryControl();
  void WindowClosesWithTheEditorOpenAndABoxTypedInto();
  void ResultsDialogWritesTheRoundsResultsAndPrizes();
  void ResultsDialogShowsAnyRoundChosen();
  void AnotherRoundAsksBeforeTypedInputIsLost_data();
  void AnotherRoundAsksBeforeTypedInputIsLost();
  void UnreadablePrizeIsShownAndNotSavedOverUnseen();
  void PrizeTooLargeForItsFieldIsRefusedAloud_data();
  void PrizeTooLargeForItsFieldIsRefusedAloud();
  void RatingsEditWritesOnlyTheChangedNumbers();
  void EscapeAsksBeforeTypedChangesAreLost_data();
  void EscapeAsksBeforeTypedChangesAreLost();
  void RefitSavesOnlyWhenAccepted();
  void ReturnInARefitRangeBoxComputesAndNeverSaves();
  void CheckListsAShiftedLine();
  void CheckNamesTheRoundAndLineOfARoundCardFault();
  void CheckWithoutFaultsSaysSo();
  void CheckListsLeagueFaultsThenNotes();
  void SaveIntoReadOnlyFolderShowsErrorAndChangesNothing();
  void UndoAsksThenRestoresTheFilesBeforeTheLastChange();
  void UndoAfterUndoWalksBackThroughThreeChanges();
  void DialogsFitTheSmallestScreen();
  void WeeklyRoutineOnTheSample();

 private:
  WindowServices Services();
  void ShowForm();
  template <class T>
  T* Find(const char* name) {
    // Searches the whole tree below the form, open dialogs included, and takes the first match. A
    // closed dialog that still waits for its deletion could be found in place of a new one, which
    // is why tests wait for it to be gone before they open the same dialog again.
    T* child = form_->findChild<T*>(QLatin1String(name));
    // QVERIFY cannot be used in a function that returns a value, and going on with a null pointer
    // would crash with no hint, so a control that is not found ends the run with its name.
    if (!child) qFatal("no control %s", name);
    return child;
  }
  template <class T>
  T* Child(QObject* parent, const char* name) {
    // The same search within one dialog, for names that several dialogs share, such as
    // "SaveButton" and "CancelButton".
    T* child = parent->findChild<T*>(QLatin1String(name));
    if (!child) qFatal("no control %s", name);
    return child;
  }
  // trigger() runs the command before it returns. The tests look for the dialog straight
  // afterwards, so a command has to open its dialog without waiting for it to be closed.
  void Trigger(const char* entry) { Find<QAction>(entry)->trigger(); }
  CardEditorDialog* OpenEditor() {
    Trigger("RegisterRound");
    return Find<CardEditorDialog>("CardEditorDialog");
  }
  // `match` counts from 1, as the object names do: "Home" and 13 give "Home13". Arrays of 13 or 26
  // entries in the tests count from 0.
  QComboBox* Side(CardEditorDialog* editor, const char* side, int match) {
    return Child<QComboBox>(editor, QByteArray(side + QByteArray::number(match)).constData());
  }
  // The 26 boxes' texts, home sides first.
  QStringList EditorTexts(CardEditorDialog* editor) {
    QStringList texts;
    for (const char* side : {"Home", "Away"}) {
      // Match m stands at index m - 1 for the home side and 13 + m - 1 for the away side; the away
      // team of match 7 is entry 19.
      for (int k = 1; k <= 13; ++k) texts << Side(editor, side, k)->currentText();
    }
    return texts;
  }
  // Return where the editor opens with the focus: in its first box.
  void PressReturn(CardEditorDialog* editor) {
    QTest::keyClick(Side(editor, "Home", 1)->lineEdit(), Qt::Key_Return);
  }
  // For tests that press keys through the focus widget or check hasFocus(); both need the dialog
  // to be the active window, which the window system may grant a little after it is shown.
  ResultsDialog* OpenResults() {
    Trigger("EnterResults");
    auto* dialog = Find<ResultsDialog>("ResultsDialog");
    // Keys go where a user's would once the dialog has taken the focus.
    if (!QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; })) {
      qFatal("results dialog not active");
    }
    return dialog;
  }
  void SetBox(int index, const QString& text) {
    // The input screen numbers its boxes 1 to 13 for the home sides and 14 to 26 for the away
    // sides, so match m has boxes m and m + 13.
    Find<TeamBox>(QByteArray("ComboBox" + QByteArray::number(index)).constData())->setText(text);
  }

  // A new folder for each test. The form works on its path, so the form has to be destroyed first.
  std::unique_ptr<test_support::ScratchDir> dir_;
  std::unique_ptr<TMainForm> form_;
  // In the order shown, from the start of the test. Boxes that the window raises while it starts
  // are recorded too, so tests that expect some clear the list after ShowForm().
  std::vector<ShownBox> boxes_;
  // Read at the moment a box comes up, so a test can change the answer between two boxes of the
  // same window.
  QMessageBox::StandardButton answer_ = QMessageBox::Ok;
};

// Done once, before the first form is made, as the application object is shared by the tests that
// follow.
void DataMenuTest::initTestCase() { SetUpApplication(); }

void DataMenuTest::init() {
  boxes_.clear();
  // Several tests leave this at Cancel; without the reset the next test's questions would be
  // turned down.
  answer_ = QMessageBox::Ok;
  dir_ = std::make_unique<test_support::ScratchDir>();
  dir_->Write("Kanaboshi.dat", RatingsFile());
  dir_->Write("Toto.dat", RoundCardFile());
}

void DataMenuTest::cleanup() {
  // Also runs after a test that failed halfway. The form goes before the folder it reads and
  // writes; after a test that already destroyed the form, the reset does nothing.
  form_.reset();
  dir_.reset();
}

WindowServices DataMenuTest::Services() {
  // Stands in for what would wait for a user or reach outside the process: message boxes are
  // recorded and answered, the save and print dialogs act as if cancelled, and opening a link just
  // reports success. The folder path is taken when the form is made, so `dir_` has to exist by
  // then.
  return {
      .data_folder = {dir_->path()},
      // Records the box and answers it as the user would with `answer_`.
      .run_message_box =
          [this](QMessageBox& box) {
            // The flag has a meaning only for boxes that have an OK button, since it compares the
            // default button with that one.
            boxes_.push_back(
                {box.text(), box.icon(), box.defaultButton() == box.button(QMessageBox::Ok)});
            // The box is not run, which would block the test; the click on its button gives the
            // result in its place. A box without a button of the kind in `answer_` is recorded and
            // left unanswered.
            if (QAbstractButton* button = box.button(answer_)) button->click();
          },
      .open_url = [](const QUrl&) { return true; },
      .addresses = {},
      .ask_save_path = [](QWidget*, const QString&, const QStringList&) { return QString(); },
      .run_print_dialog = [](QWidget*, QPrinter&) { return false; },
  };
}

void DataMenuTest::ShowForm() {
  // The window reads the data files as it starts, so a test that needs other contents writes them
  // before this call. Files changed afterwards stand for another program's work.
  form_ = std::make_unique<TMainForm>(Services());
  form_->show();
  // A failure here leaves just this helper; the test is marked as failed but its next statements
  // still run.
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void DataMenuTest::DataMenuFollowsTheDesignMenus() {
  ShowForm();
  const QList<QAction*> bar = form_->menuBar()->actions();
  QCOMPARE(bar.size(), 6);
  // The menu's place counts from 0, so it is the fifth of the six.
  QCOMPARE(bar[4]->objectName(), QStringLiteral("DataMenu"));
  QCOMPARE(bar[4]->text(), QStringLiteral("データ(&D)"));
  QStringList entries;
  for (const QAction* entry : Find<QMenu>("DataMenu")->actions()) {
    entries << entry->objectName() + QLatin1Char(' ') + entry->text();
  }
  QCOMPARE(entries, QStringList({QStringLiteral("DataCheck データ点検(&C)..."),
                                 QStringLiteral("RegisterRound 組み合わせを登録(&A)..."),
                                 QStringLiteral("EnterResults 結果と払戻金(&R)..."),
                                 QStringLiteral("EditRatings レーティング(&T)..."),
                                 QStringLiteral("UndoChange 元に戻す(&U)"),
                                 QStringLiteral(" "),  // the separator above the run's outputs
                                 QStringLiteral("LedgerReport 成績表(&L)..."),
                                 QStringLiteral("SaveSheet マークシートを保存(&S)..."),
                                 QStringLiteral("PrintSheet マークシートを印刷(&P)..."),
                                 QStringLiteral(" "),  // the files beside the round cards
                                 QStringLiteral("PoolsInfo プールの情報(&I)..."),
                                 QStringLiteral("LeagueResults リーグ戦の結果(&G)...")}));
}

// The weekly path: the red bar, Alt+D, A, Return.
void DataMenuTest::AltDThenARegistersTheBoxesAsTheNextRound() {
  ShowForm();
  const std::string before = dir_->Read("Toto.dat");
  QTest::mouseClick(Find<QWidget>("Label92"), Qt::LeftButton);
  QTest::keyClick(form_.get(), Qt::Key_D, Qt::AltModifier);
  auto* menu = Find<QMenu>("DataMenu");
  // The menu opens through the event loop. The key A is then sent to the menu itself, and would
  // not choose an entry before the menu is up.
  QTRY_VERIFY(menu->isVisible());
  QTest::keyClick(menu, Qt::Key_A);
  // The editor opens on the boxes' card, and Return takes it as it is.
  auto* editor = Find<CardEditorDialog>("CardEditorDialog");
  // Match 13 away is team 2 * 12 + 1 = 25. The last box is a fair sign that the whole card came
  // over from the input screen.
  QCOMPARE(Side(editor, "Away", 13)->currentText(), QString::fromUtf8(kTeamsUtf8[25]));
  QVERIFY(boxes_.empty());
  PressReturn(editor);

  QCOMPARE(boxes_.size(), size_t{1});
  QCOMPARE(boxes_[0].icon, QMessageBox::Question);
  // The boxes showed round 39, where the start-up run stopped, and every
  // round of the file has that card: Return would cancel.
  QVERIFY(!boxes_[0].ok_is_default);
  // Rounds 32 to 40 share this card, and the question names the latest of them.
  QVERIFY(boxes_[0].text.startsWith(QStringLiteral("この組み合わせは第40回と同じです。")));
  QVERIFY(boxes_[0].text.contains(QStringLiteral("次の組み合わせを第41回として登録しますか？")));
  // The number comes from the last round in the file, 40 + 1, not from round 39 that the window
  // was showing. The new lines are added at the end and the bytes before them stay as they were.
  QCOMPARE(dir_->Read("Toto.dat"), before + RegisteredRound(41, Matches('-')));
  QCOMPARE(dir_->Read("Toto.dat.bak"), before);
  // The start-up sequence ran again and found the new last round.
  QCOMPARE(Find<QLineEdit>("EditNum")->text(), QStringLiteral(" 41"));
  QVERIFY(Find<QWidget>("Panel1")->isVisible());
  // The closed dialog is deleted by a later pass of the event loop, hence the retry.
  QTRY_VERIFY(!form_->findChild<CardEditorDialog*>());
}

void DataMenuTest::ANewCardIsRegisteredOnReturn() {
  ShowForm();
  // Match 1 the other way round: a card no round has.
  SetBox(1, QString::fromUtf8(kTeamsUtf8[1]));
  // Box 14 is the away side of match 1. Both sides have to be exchanged: with one changed alone,
  // match 1 would have the same team twice and the editor would not let OK through.
  SetBox(14, QString::fromUtf8(kTeamsUtf8[0]));
  const std::string before = dir_->Read("Toto.dat");
  PressReturn(OpenEditor());
  QCOMPARE(boxes_.size(), size_t{1});
  QVERIFY(boxes_[0].ok_is_default);
  // startsWith() on the question itself shows that no sentence about an equal round stands before
  // it, unlike for a card that is on file already.
  QVERIFY(boxes_[0].text.startsWith(QStringLiteral("次の組み合わせを第41回として登録しますか？")));
  std::vector<TestMatch> matches = Matches('-');
  std::swap(matches[0].home_utf8, matches[0].away_utf8);
  QCOMPARE(dir_->Read("Toto.dat"), before + RegisteredRound(41, matches));
}

void DataMenuTest::CancelledRegistrationChangesNothing() {
  ShowForm();
  answer_ = QMessageBox::Cancel;
  const std::string before = dir_->Read("Toto.dat");
  CardEditorDialog* editor = OpenEditor();
  PressReturn(editor);
  QCOMPARE(boxes_.size(), size_t{1});
  QCOMPARE(dir_->Read("Toto.dat"), before);
  // A write leaves a .bak of the old bytes, so its absence shows that the cancel came before any
  // writing, not that the old contents were put back.
  QVERIFY(!dir_->Exists("Toto.dat.bak"));
  QVERIFY(editor->isVisible());  // back to the card, to change it or leave
}

// The team faults never reach the core: the editor stops them (see
// EditorMarksFaultsAsTheUserTypes). What is left is the file's own.
void DataMenuTest::RegistrationRefusesWhatTheFileCannotTake_data() {
  QTest::addColumn<QByteArray>("tail");  // after the rounds of RoundCardFile()
  QTest::addColumn<QString>("message");
  // A lone header line is enough: the next number is worked out from the last header, 999 + 1 =
  // 1000, and the three-character number cannot take it.
  QTest::newRow("past 999") << QByteArray::fromStdString(HeaderLine(999))
                            << QStringLiteral(
                                   "次の回は第1000回で、999 を超えるため追加できません。");
  // Lines are read by position, 17 bytes each. Three stray bytes at the end would shift the lines
  // added after them, so the file is refused as it stands.
  QTest::newRow("short last line")
      << QByteArray("abc")
      << QStringLiteral(
             "Toto.dat の終わりに 17 バイトに満たない 3 バイトがあり、追加する回がずれて読まれます"
             "。先にファイルを直してください。");
}

void DataMenuTest::RegistrationRefusesWhatTheFileCannotTake() {
  QFETCH(QByteArray, tail);
  QFETCH(QString, message);
  dir_->Write("Toto.dat", RoundCardFile() + tail.toStdString());
  ShowForm();
  // The damaged file may already have made the start-up run speak; what counts here is what the
  // registration says.
  boxes_.clear();
  const std::string before = dir_->Read("Toto.dat");
  CardEditorDialog* editor = OpenEditor();
  PressReturn(editor);
  QCOMPARE(boxes_.size(), size_t{1});  // the refusal, before any question
  // Critical marks a refusal. `answer_` is still OK here, so a question asked after it would have
  // been answered and the round written.
  QCOMPARE(boxes_[0].icon, QMessageBox::Critical);
  QCOMPARE(boxes_[0].text, message);
  QCOMPARE(dir_->Read("Toto.dat"), before);
  QVERIFY(!dir_->Exists("Toto.dat.bak"));
  QVERIFY(editor->isVisible());
}

void DataMenuTest::EditorMarksFaultsAsTheUserTypes_data() {
  QTest::addColumn<int>("input_box");  // an input screen box set first, or 0
  QTest::addColumn<QString>("input_text");
  QTest::addColumn<QByteArray>("side");  // the editor's box typed into, if any
  QTest::addColumn<int>("match");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("fault_match");
  QTest::addColumn<QString>("fault");
  const QString kEmpty = QStringLiteral("チームが入っていません。");
  // Box 5 is the home side of match 5. The row has no side to type into: the fault comes with the
  // card from the input screen and has to show as soon as the editor opens.
  QTest::newRow("no team chosen on the input screen")
      << 5 << QStringLiteral("未選択") << QByteArray() << 0 << QString() << 5 << kEmpty;
  QTest::newRow("not rated") << 0 << QString() << QByteArray("Away") << 7 << QStringLiteral("東京")
                             << 7 << QStringLiteral("レーティングファイルにないチームです。");
  // 鹿島 is the home team of match 1, so typing it into match 2 puts it on the card twice. The fault
  // is looked for at match 1, where the message points to match 2.
  QTest::newRow("in two matches") << 0 << QString() << QByteArray("Away") << 2
                                  << QStringLiteral("鹿島") << 1
                                  << QStringLiteral("同じチームが第2試合にもあります。");
  // Match 3 already has Ｇ大阪. The half-width small "g" has to count as the same letter, or the text
  // would be reported as a team not on file.
  QTest::newRow("typed in another width")
      << 0 << QString() << QByteArray("Home") << 4 << QStringLiteral("g大阪") << 3
      << QStringLiteral("同じチームが第4試合にもあります。");
  QTest::newRow("against itself") << 0 << QString() << QByteArray("Away") << 1
                                  << QStringLiteral("鹿島") << 1
                                  << QStringLiteral("ホームとアウェイが同じチームです。");
  // Nothing is typed after the box is erased, so the empty text itself is the fault.
  QTest::newRow("erased") << 0 << QString() << QByteArray("Home") << 9 << QString() << 9 << kEmpty;
}

void DataMenuTest::EditorMarksFaultsAsTheUserTypes() {
  QFETCH(int, input_box);
  QFETCH(QString, input_text);
  QFETCH(QByteArray, side);
  QFETCH(int, match);
  QFETCH(QString, typed);
  QFETCH(int, fault_match);
  QFETCH(QString, fault);
  ShowForm();
  if (input_box) SetBox(input_box, input_text);
  const std::string before = dir_->Read("Toto.dat");
  CardEditorDialog* editor = OpenEditor();
  auto* ok = Child<QPushButton>(editor, "OkButton");
  // Rows that give an input box start with a faulty card and OK disabled; the others start with a
  // complete card and OK enabled, so that the typing is what disables it.
  QVERIFY(ok->isEnabled() == !input_box);
  if (!side.isEmpty()) {
    QComboBox* box = Side(editor, side.constData(), match);
    // Type() puts its text in at the cursor, so the old name has to go first.
    box->lineEdit()->selectAll();
    QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
    Type(box, typed);
  }
  const QByteArray label = "Fault" + QByteArray::number(fault_match);
  QCOMPARE(Child<QLabel>(editor, label.constData())->text(), fault);
  QVERIFY(!ok->isEnabled());
  // The button explains why it is disabled, with the number of the match at fault. Where two
  // matches hold the same team, the one named is the earlier: match 1 for a team typed into match
  // 2.
  QCOMPARE(ok->accessibleDescription(), QStringLiteral("第%1試合：").arg(fault_match) + fault);
  // The box at fault tells screen readers why; the others say nothing.
  QStringList described;
  for (const QComboBox* box : editor->findChildren<QComboBox*>()) {
    if (!box->accessibleDescription().isEmpty()) described << box->accessibleDescription();
  }
  QVERIFY(described.contains(fault));
  // Return must not get round the disabled button: no question, no write, and the editor stays
  // open.
  PressReturn(editor);
  QVERIFY(boxes_.empty());
  QCOMPARE(dir_->Read("Toto.dat"), before);
  QVERIFY(editor->isVisible());
}

void DataMenuTest::TypeAheadFindsTeamsByAnyPartAndWidth() {
  ShowForm();
  CardEditorDialog* editor = OpenEditor();
  const auto erase = [](QComboBox* box) {
    box->lineEdit()->selectAll();
    QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
  };
  // Any part of a name finds it, in file order, among every team on file.
  QComboBox* home1 = Side(editor, "Home", 1);
  // The list offers the 28 teams of the ratings file, not just the 26 on the card.
  QCOMPARE(home1->count(), 28);
  QCOMPARE(home1->itemText(2), QStringLiteral("柏"));
  erase(home1);
  Type(home1, QStringLiteral("大"));
  // One character finds names that hold it at the end as well as at the start, which a completer
  // matching prefixes alone would not do.
  QCOMPARE(Offered(home1), QStringList({QStringLiteral("Ｇ大阪"), QStringLiteral("Ｃ大阪"),
                                        QStringLiteral("大分"), QStringLiteral("大宮")}));
  QTRY_VERIFY(home1->completer()->popup()->isVisible());
  // An open popup would take part in the keys that follow, so it is put away before the next
  // typing.
  home1->completer()->popup()->hide();

  // One name pasted goes into its box alone, as typed.
  erase(home1);
  // One line with a single name, as copied from a table cell. The line end must not get into the
  // box, and the text must not be taken for a card that lacks a side.
  QGuiApplication::clipboard()->setText(QStringLiteral("鹿島\r\n"));
  QTest::keyClick(home1->lineEdit(), Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(home1->currentText(), QStringLiteral("鹿島"));
  // Match 2 still has team 2 at home, so the paste did not run on into the next box.
  QCOMPARE(Side(editor, "Home", 2)->currentText(), QString::fromUtf8(kTeamsUtf8[2]));

  // Half-width letters find full-width ones; the choice goes in as filed.
  QComboBox* away3 = Side(editor, "Away", 3);
  erase(away3);
  // A small half-width "f" has to match the full-width capital in Ｆ東京, so both width and case are
  // set aside in the search.
  Type(away3, QStringLiteral("f東"));
  QCOMPARE(Offered(away3), QStringList({QStringLiteral("Ｆ東京")}));
  // The keys go to the popup, which has the keyboard while it is open: Down moves to the first
  // offer and Return takes it.
  QTest::keyClick(away3->completer()->popup(), Qt::Key_Down);
  QTest::keyClick(away3->completer()->popup(), Qt::Key_Return);
  QCOMPARE(away3->currentText(), QStringLiteral("Ｆ東京"));

  // Typed whole in half-width, the name counts at once and shows as filed
  // once the box is left.
  erase(away3);
  Type(away3, QStringLiteral("F東京"));
  // The check reads through the width of the letters at once, while the box still shows what was
  // typed.
  QVERIFY(Child<QLabel>(editor, "Fault3")->text().isEmpty());
  away3->completer()->popup()->hide();
  // Sent by hand, so that the step does not depend on which window is active.
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(away3->lineEdit(), &leave);
  QCOMPARE(away3->currentText(), QStringLiteral("Ｆ東京"));

  // Typed again and taken by Return: registered with the bytes on file.
  erase(away3);
  Type(away3, QStringLiteral("F東京"));
  away3->completer()->popup()->hide();
  const std::string before = dir_->Read("Toto.dat");
  // Here the box has not been left, so its text is still the half-width one when Return registers
  // the card.
  QTest::keyClick(away3->lineEdit(), Qt::Key_Return);
  // The away side of match 3 was Ｆ東京 to begin with, so the result is the opened card again. A
  // half-width "F" written to the file would show as a difference.
  QCOMPARE(dir_->Read("Toto.dat"), before + RegisteredRound(41, Matches('-')));
}

void DataMenuTest::PastedLinesFillTheCard_data() {
  QTest::addColumn<QString>("copied");
  QTest::addColumn<int>("lines");
  // Names are trimmed on both sides of the tab, of the full-width space as well, and the empty
  // last line does not count as a fourteenth match.
  QTest::newRow("13 tab lines, CR LF, spaces, an empty line")
      << CopiedLines(13, QStringLiteral(" \t　"), QStringLiteral(" \r\n")) + QStringLiteral("\r\n")
      << 13;
  QTest::newRow("13 comma lines") << CopiedLines(13, QStringLiteral(","), QStringLiteral("\n"))
                                  << 13;
  QTest::newRow("half-width names")
      << CopiedLines(13, QStringLiteral("\t"), QStringLiteral("\n"))
             .replace(QStringLiteral("Ｇ大阪"), QStringLiteral("g大阪"))
             .replace(QStringLiteral("横浜Ｍ"), QStringLiteral("横浜M"))
      << 13;
  // Fewer than 13 lines are accepted: matches 1 to 3 are replaced and 4 to 13 stay. The card
  // remains free of repeated teams because a pasted line holds the same two teams as the match it
  // replaces, with the sides exchanged.
  QTest::newRow("3 lines fill from the first")
      << CopiedLines(3, QStringLiteral("\t"), QStringLiteral("\n")) << 3;
}

void DataMenuTest::PastedLinesFillTheCard() {
  QFETCH(QString, copied);
  QFETCH(int, lines);
  ShowForm();
  CardEditorDialog* editor = OpenEditor();
  QGuiApplication::clipboard()->setText(copied);
  // The focus is on match 7, yet the lines fill the card from match 1: the place of the focus must
  // not matter to a paste of pairings.
  QTest::keyClick(Side(editor, "Away", 7)->lineEdit(), Qt::Key_V, Qt::ControlModifier);
  // The lines pasted, team 2k+1 at home; the matches below them as opened.
  RoundPairings pairings;
  QStringList shown(26);
  for (size_t k = 0; k < 13; ++k) {
    const bool pasted = k < static_cast<size_t>(lines);
    // With 3 lines, k = 2 is still pasted and gives team 5 at home to team 4, while k = 3 is as
    // opened, team 6 at home to team 7.
    const std::string_view home = kTeamsUtf8[pasted ? 2 * k + 1 : 2 * k];
    const std::string_view away = kTeamsUtf8[pasted ? 2 * k : 2 * k + 1];
    // The core takes the 13 home teams first and then the 13 away teams, as Shift-JIS bytes; the
    // boxes show the same names as Unicode text.
    pairings[k] = test_support::Team(home);
    pairings[13 + k] = test_support::Team(away);
    shown[static_cast<qsizetype>(k)] = QString::fromUtf8(home);
    shown[static_cast<qsizetype>(13 + k)] = QString::fromUtf8(away);
  }
  QCOMPARE(EditorTexts(editor), shown);
  QVERIFY(boxes_.empty());

  // OK registers the card as the core's round add does.
  test_support::ScratchDir copy;
  copy.Write("Kanaboshi.dat", RatingsFile());
  copy.Write("Toto.dat", RoundCardFile());
  // The expected file comes from the core's own function on a second folder with the same start,
  // so window and core are held to the same bytes without spelling out the round here.
  AppendRound(copy.path(), pairings);
  QTest::mouseClick(Child<QPushButton>(editor, "OkButton"), Qt::LeftButton);
  QCOMPARE(boxes_.size(), size_t{1});
  QVERIFY(boxes_[0].ok_is_default);  // a card no round has
  QCOMPARE(dir_->Read("Toto.dat"), copy.Read("Toto.dat"));
  QTRY_VERIFY(!form_->findChild<CardEditorDialog*>());
  QCOMPARE(Find<QLineEdit>("EditNum")->text(), QStringLiteral(" 41"));
}

// The keys go where a user's keys go: to the box that has the focus.
void DataMenuTest::PasteKeysFillTheCardWhereverTheFocusIs_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifier");
  QTest::addColumn<QByteArray>("side");  // the box clicked first; none: as opened
  QTest::addColumn<int>("match");
  // The columns are declared as int, and Qt Test wants the streamed type to match exactly, hence
  // the conversion of the enum values.
  QTest::newRow("Ctrl+V as opened")
      << int{Qt::Key_V} << int{Qt::ControlModifier} << QByteArray() << 1;
  QTest::newRow("Shift+Insert as opened")
      << int{Qt::Key_Insert} << int{Qt::ShiftModifier} << QByteArray() << 1;
  QTest::newRow("Ctrl+V in a box clicked")
      << int{Qt::Key_V} << int{Qt::ControlModifier} << QByteArray("Away") << 7;
  QTest::newRow("Shift+Insert in a box clicked")
      << int{Qt::Key_Insert} << int{Qt::ShiftModifier} << QByteArray("Home") << 13;
}

void DataMenuTest::PasteKeysFillTheCardWhereverTheFocusIs() {
  QFETCH(int, key);
  QFETCH(int, modifier);
  QFETCH(QByteArray, side);
  QFETCH(int, match);
  ShowForm();
  CardEditorDialog* editor = OpenEditor();
  // A widget has the focus just while its window is active, so the checks of hasFocus() below
  // depend on this wait.
  QTRY_COMPARE(QApplication::activeWindow(), editor);
  QComboBox* focused = Side(editor, side.isEmpty() ? "Home" : side.constData(), match);
  if (!side.isEmpty()) QTest::mouseClick(focused->lineEdit(), Qt::LeftButton);
  QTRY_VERIFY(focused->hasFocus());
  const auto press = [&] {
    // Sent to whatever has the focus rather than to a box picked by name. A paste that worked in
    // one box alone, or a focus that went elsewhere, would show up here.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key),
                    static_cast<Qt::KeyboardModifiers>(modifier));
  };

  QGuiApplication::clipboard()->setText(
      CopiedLines(13, QStringLiteral("\t"), QStringLiteral("\r\n")));
  press();
  QStringList shown;
  // The first pass gives the home sides, teams 1, 3 to 25, and the second the away sides, teams 0,
  // 2 to 24, which is the order of EditorTexts().
  for (const size_t first : {size_t{1}, size_t{0}}) {
    for (size_t k = 0; k < 13; ++k) shown << QString::fromUtf8(kTeamsUtf8[2 * k + first]);
  }
  QCOMPARE(EditorTexts(editor), shown);
  QVERIFY(boxes_.empty());
  QVERIFY(Child<QPushButton>(editor, "OkButton")->isEnabled());

  // One name still goes into the focused box alone, over what is selected.
  focused->lineEdit()->selectAll();
  QGuiApplication::clipboard()->setText(QStringLiteral("湘南"));
  press();
  // The clicked box's place among the 26 texts: Away 7 is 13 + 7 - 1 = 19, Home 13 is 0 + 13 - 1 =
  // 12. The other 25 have to stay as pasted.
  shown[(side == "Away" ? 13 : 0) + match - 1] = QStringLiteral("湘南");
  QCOMPARE(focused->currentText(), QStringLiteral("湘南"));
  QCOMPARE(EditorTexts(editor), shown);
}

// Names as the league's pages print them: through Aliases.csv when the
// folder has one, and not a team on file when it has none.
void DataMenuTest::EditorFindsTeamsThroughTheAliases_data() {
  QTest::addColumn<bool>("aliases");
  QTest::newRow("with Aliases.csv") << true;
  QTest::newRow("without Aliases.csv") << false;
}

void DataMenuTest::EditorFindsTeamsThroughTheAliases() {
  QFETCH(bool, aliases);
  if (aliases) {
    // Written before the window starts, with the UTF-8 byte order mark that spreadsheets put
    // first. The mark has a literal of its own because the "a" of "alias" is a hexadecimal digit
    // and would be read as part of the last escape.
    dir_->Write("Aliases.csv",
                "\xEF\xBB\xBF"
                "alias,team\r\n"
                "FC東京,Ｆ東京\r\n横浜FM,横浜Ｍ\r\n鹿島アントラーズ,鹿島\r\n");
  }
  ShowForm();
  CardEditorDialog* editor = OpenEditor();
  QTRY_COMPARE(QApplication::activeWindow(), editor);
  // Match 1 pasted as 横浜FM at home to 鹿島アントラーズ, match 3 with FC東京.
  QGuiApplication::clipboard()->setText(
      CopiedLines(13, QStringLiteral("\t"), QStringLiteral("\n"))
          .replace(QStringLiteral("横浜Ｍ"), QStringLiteral("横浜FM"))
          .replace(QStringLiteral("鹿島"), QStringLiteral("鹿島アントラーズ"))
          .replace(QStringLiteral("Ｆ東京"), QStringLiteral("FC東京")));
  auto* ok = Child<QPushButton>(editor, "OkButton");
  ok->setFocus();
  // The focus is on a button, which has no use for pasted text, so the editor itself has to take
  // the key.
  QTest::keyClick(ok, Qt::Key_V, Qt::ControlModifier);
  // Typed, an alias counts at once and shows as filed once the box is left.
  QComboBox* home3 = Side(editor, "Home", 3);
  home3->lineEdit()->selectAll();
  QTest::keyClick(home3->lineEdit(), Qt::Key_Delete);
  Type(home3, QStringLiteral("FC東京"));
  home3->completer()->popup()->hide();
  // Checked before the box is left: with the alias file the typed name already counts as a team,
  // without it the fault is there.
  QCOMPARE(Child<QLabel>(editor, "Fault3")->text().isEmpty(), aliases);
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(home3->lineEdit(), &leave);

  const QStringList texts = EditorTexts(editor);
  if (!aliases) {
    // Entries 0 and 13 are the two sides of match 1, entry 2 the home side of match 3. Unknown
    // names stay as they were pasted, so that the user can see and correct them.
    QCOMPARE(texts[0], QStringLiteral("横浜FM"));
    QCOMPARE(texts[13], QStringLiteral("鹿島アントラーズ"));
    QCOMPARE(texts[2], QStringLiteral("FC東京"));
    for (const char* fault : {"Fault1", "Fault3"}) {
      QCOMPARE(Child<QLabel>(editor, fault)->text(),
               QStringLiteral("レーティングファイルにないチームです。"));
    }
    QVERIFY(!ok->isEnabled());
    return;
  }
  // The card as the core's round add takes it.
  QCOMPARE(texts[0], QStringLiteral("横浜Ｍ"));
  QCOMPARE(texts[13], QStringLiteral("鹿島"));
  QCOMPARE(texts[2], QStringLiteral("Ｆ東京"));
  RoundPairings pairings;
  for (size_t k = 0; k < 13; ++k) {
    pairings[k] = test_support::Team(kTeamsUtf8[2 * k + 1]);
    pairings[13 + k] = test_support::Team(kTeamsUtf8[2 * k]);
  }
  test_support::ScratchDir copy;
  copy.Write("Kanaboshi.dat", RatingsFile());
  copy.Write("Toto.dat", RoundCardFile());
  // With the aliases resolved, the card is the plain one of team 2k+1 at home to team 2k, and the
  // file must hold the names as the ratings file spells them, not the aliases.
  AppendRound(copy.path(), pairings);
  QTest::mouseClick(ok, Qt::LeftButton);
  QCOMPARE(dir_->Read("Toto.dat"), copy.Read("Toto.dat"));
}

void DataMenuTest::BadPasteLeavesTheCardAlone_data() {
  QTest::addColumn<QString>("copied");
  QTest::addColumn<QString>("message");
  // One line too many refuses the whole paste; the first 13 are not taken on their own.
  QTest::newRow("14 lines") << CopiedLines(13, QStringLiteral("\t"), QStringLiteral("\n")) +
                                   QStringLiteral("鹿島\t柏\n")
                            << QStringLiteral(
                                   "貼り付けられるのは 13 試合までです（14 行あります）。");
  // Two good lines stand before the faulty one and one after it. None of them may go in, and the
  // message counts the line from 1.
  QTest::newRow("a line of one name")
      << CopiedLines(2, QStringLiteral("\t"), QStringLiteral("\n")) + QStringLiteral("鹿島\n") +
             CopiedLines(1, QStringLiteral("\t"), QStringLiteral("\n"))
      << QStringLiteral(
             "3 行目にホームとアウェイの二つのチーム名がありません。"
             "各行をタブかカンマで区切ってください。");
  // With a box in focus a single name goes into that box. Here the focus is on OK, so the same
  // text is read as a line of pairings and lacks its second team.
  QTest::newRow("one name, away from a box") << QStringLiteral("鹿島")
                                             << QStringLiteral(
                                                    "1 行目にホームとアウェイの二つのチーム名"
                                                    "がありません。各行をタブかカンマで区切っ"
                                                    "てください。");
}

// Pasted with the focus on OK, as anywhere in the editor.
void DataMenuTest::BadPasteLeavesTheCardAlone() {
  QFETCH(QString, copied);
  QFETCH(QString, message);
  ShowForm();
  CardEditorDialog* editor = OpenEditor();
  QComboBox* home2 = Side(editor, "Home", 2);
  home2->lineEdit()->selectAll();
  // Match 2 is changed first, so that the comparison below also catches a refused paste that sets
  // the card back to what it was when opened.
  Type(home2, QStringLiteral("湘南"));
  const QStringList before = EditorTexts(editor);
  QGuiApplication::clipboard()->setText(copied);
  auto* ok = Child<QPushButton>(editor, "OkButton");
  ok->setFocus();
  QTest::keyClick(ok, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(boxes_.size(), size_t{1});
  QCOMPARE(boxes_[0].text, message);
  QCOMPARE(EditorTexts(editor), before);
}

void DataMenuTest::ClearEmptiesTheCardAndEscapeAsksFirst() {
  ShowForm();
  const std::string before = dir_->Read("Toto.dat");
  // Untouched, the editor closes on Escape without a word.
  QTest::keyClick(Side(OpenEditor(), "Home", 1)->lineEdit(), Qt::Key_Escape);
  QTRY_VERIFY(!form_->findChild<CardEditorDialog*>());
  QVERIFY(boxes_.empty());

  CardEditorDialog* editor = OpenEditor();
  QTest::mouseClick(Child<QPushButton>(editor, "ClearButton"), Qt::LeftButton);
  // 26 empty texts; a null QString and an empty one compare equal.
  QCOMPARE(EditorTexts(editor), QStringList(26));
  for (int k = 1; k <= 13; ++k) {
    QCOMPARE(Child<QLabel>(editor, QByteArray("Fault" + QByteArray::number(k)).constData())->text(),
             QStringLiteral("チームが入っていません。"));
  }
  QVERIFY(!Child<QPushButton>(editor, "OkButton")->isEnabled());

  answer_ = QMessageBox::Cancel;
  // The cleared card differs from the opened one, so leaving it counts as a loss although nothing
  // is typed in it now.
  QTest::keyClick(Side(editor, "Home", 1)->lineEdit(), Qt::Key_Escape);
  QCOMPARE(boxes_.size(), size_t{1});
  QCOMPARE(boxes_[0].text,
           QStringLiteral("入力した組み合わせは登録されていません。登録せずに閉じますか？"));
  QVERIFY(!boxes_[0].ok_is_default);
  QVERIFY(editor->isVisible());
  answer_ = QMessageBox::Ok;
  // The Cancel button has to ask the same as Escape; this time the answer lets the editor go.
  QTest::mouseClick(Child<QPushButton>(editor, "CancelButton"), Qt::LeftButton);
  QCOMPARE(boxes_.size(), size_t{2});
  QTRY_VERIFY(!form_->findChild<CardEditorDialog*>());
  QCOMPARE(dir_->Read("Toto.dat"), before);
}

// The box with the focus loses it while the editor goes with the window.
void DataMenuTest::WindowClosesWithTheEditorOpenAndABoxTypedInto() {
  ShowForm();
  CardEditorDialog* editor = OpenEditor();
  QTRY_COMPARE(QApplication::activeWindow(), editor);
  QComboBox* home1 = Side(editor, "Home", 1);
  // Puts the cursor at the end, so that the "x" follows the name and does not replace it.
  QTest::keyClick(home1, Qt::Key_End);
  Type(home1, QStringLiteral("x"));
  QCOMPARE(home1->currentText(), QStringLiteral("鹿島x"));
  // There is nothing to compare afterwards: the test passes if the destruction goes through.
  // Leaving a box is what rewrites its text as filed, so that handler may be called while the
  // editor and its parts are being taken down.
  form_.reset();
}

void DataMenuTest::EditorGoesRowByRowAndNamesEveryControl() {
  ShowForm();
  CardEditorDialog* editor = OpenEditor();
  QStringList order;
  QStringList expected;
  for (int k = 1; k <= 13; ++k) {
    expected << QStringLiteral("Home%1").arg(k) << QStringLiteral("Away%1").arg(k);
  }
  QWidget* first = Side(editor, "Home", 1);
  QWidget* widget = first;
  // The focus chain is a ring, so the walk ends when it is back at the first box. It also passes
  // widgets that are not team boxes, and those are skipped.
  do {
    if (qobject_cast<QComboBox*>(widget)) order << widget->objectName();
    widget = widget->nextInFocusChain();
  } while (widget != first);
  QCOMPARE(order, expected);
  QCOMPARE(Side(editor, "Away", 12)->accessibleName(), QStringLiteral("第12試合のアウェイ"));
  for (const QWidget* control : editor->findChildren<QWidget*>()) {
    // Boxes and buttons have no text of their own beside them that a screen reader could count on,
    // so each needs a name.
    if (qobject_cast<const QComboBox*>(control) || qobject_cast<const QPushButton*>(control)) {
      QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    }
  }
  // The column headings' mnemonics lead to the first box of each.
  QStringList buddies;
  for (const QLabel* label : editor->findChildren<QLabel*>()) {
    if (label->buddy()) buddies << label->text() + QLatin1Char('>') + label->buddy()->objectName();
  }
  QCOMPARE(buddies,
           QStringList({QStringLiteral("ホーム(&H)>Home1"), QStringLiteral("アウェイ(&W)>Away1")}));
}

void DataMenuTest::ResultsDialogWritesTheRoundsResultsAndPrizes() {
  ShowForm();
  Trigger("EnterResults");
  auto* dialog = Find<ResultsDialog>("ResultsDialog");
  // Round 39 is the first not fully decided.
  QCOMPARE(Child<QComboBox>(dialog, "RoundChoice")->currentText(), QStringLiteral("第39回"));
  for (int k = 1; k <= 13; ++k) {
    auto* result =
        Child<QComboBox>(dialog, QByteArray("Result" + QByteArray::number(k)).constData());
    // Three different marks in known places, so that results written to the wrong match or in a
    // wrong order would show.
    result->setCurrentText(k == 2   ? QStringLiteral("0")
                           : k == 3 ? QStringLiteral("2")
                                    : QStringLiteral("1"));
  }
  // Nine digits fill the prize field completely. Together with the 0 below, both ends of the width
  // are written.
  Child<QSpinBox>(dialog, "Prize1")->setValue(123456789);
  Child<QSpinBox>(dialog, "Prize2")->setValue(45000);
  Child<QSpinBox>(dialog, "Prize3")->setValue(0);
  // Return in the last prize box saves, with no click on the button.
  QTest::keyClick(Child<QSpinBox>(dialog, "Prize3"), Qt::Key_Return);

  std::vector<TestMatch> matches = Matches('1');
  matches[1].result = '0';
  matches[2].result = '2';
  std::string expected;
  for (int round = 32; round <= 40; ++round) {
    // The whole file is built again with round 39 alone changed, so a stray change in another
    // round fails too.
    expected += round == 39 ? RoundLines(39, matches, 123456789, 45000, 0)
                            : RoundLines(round, Matches(round < 39 ? (round % 2 ? '1' : '2') : '-'),
                                         1000000, 50000, 5000);
  }
  QCOMPARE(dir_->Read("Toto.dat"), expected);
  QCOMPARE(dir_->Read("Toto.dat.bak"), RoundCardFile());
  QVERIFY(boxes_.empty());
  QTRY_VERIFY(!form_->findChild<ResultsDialog*>());
  // The start-up run now passes round 39 and stops at 40.
  QCOMPARE(Find<QLabel>("LabelKumi")->text(), QStringLiteral("第 40回組み合わせ"));
}

void DataMenuTest::ResultsDialogShowsAnyRoundChosen() {
  ShowForm();
  Trigger("EnterResults");
  auto* dialog = Find<ResultsDialog>("ResultsDialog");
  auto* choice = Child<QComboBox>(dialog, "RoundChoice");
  // Rounds 32 to 40, the open ones as well as the decided ones.
  QCOMPARE(choice->count(), 9);
  choice->setCurrentIndex(1);  // round 33: all "1"
  QCOMPARE(Child<QComboBox>(dialog, "Result13")->currentText(), QStringLiteral("1"));
  QCOMPARE(Child<QSpinBox>(dialog, "Prize2")->value(), 50000);
  // The 26 team names alone would give 26 labels; headings and the like come on top.
  QVERIFY(dialog->findChildren<QLabel*>().size() > 26);
  const QStringList texts = [&] {
    QStringList all;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) all << label->text();
    return all;
  }();
  // Team 25 is the away side of match 13, the last name of the card. FromSjis() turns the file's
  // bytes into the text that a label shows.
  QVERIFY(texts.contains(FromSjis(test_support::Team(kTeamsUtf8[25]))));
  // Escape leaves the file alone.
  QTest::keyClick(choice, Qt::Key_Escape);
  // Looking at another round is no change, so Escape closes without a question.
  QTRY_VERIFY(!form_->findChild<ResultsDialog*>());
  QCOMPARE(dir_->Read("Toto.dat"), RoundCardFile());
}

// Round 39 typed into, then another round chosen on the 回 box.
void DataMenuTest::AnotherRoundAsksBeforeTypedInputIsLost_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<QString>("other");  // the round it goes to
  // Round 39 is shown at first: Up goes to the one before it, Down to the one after, and Home to
  // the first in the list. The user sets off each of them by a single key, which is easily done by
  // accident.
  QTest::newRow("Alt+N, Up") << "Up" << QStringLiteral("第38回");
  QTest::newRow("Alt+N, Down") << "Down" << QStringLiteral("第40回");
  QTest::newRow("Alt+N, Home") << "Home" << QStringLiteral("第32回");
  QTest::newRow("one wheel tick") << "wheel" << QStringLiteral("第38回");
}

void DataMenuTest::AnotherRoundAsksBeforeTypedInputIsLost() {
  QFETCH(QString, how);
  QFETCH(QString, other);
  ShowForm();
  ResultsDialog* dialog = OpenResults();
  auto* choice = Child<QComboBox>(dialog, "RoundChoice");
  auto* result1 = Child<QComboBox>(dialog, "Result1");
  auto* prize2 = Child<QSpinBox>(dialog, "Prize2");
  // Changes the round as a user does, through the events of the box. The retry macro inside leaves
  // just this lambda when it fails, not the test.
  const auto change_round = [&] {
    if (how == QLatin1String("wheel")) {
      const QPointF at(choice->width() / 2.0, choice->height() / 2.0);
      // An angle of 120 is one notch of a common wheel; a positive one moves up the list, from 39
      // to 38.
      QWheelEvent tick(at, choice->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(choice, &tick);
      return;
    }
    // The mnemonic goes to the box that was typed into last, so this also proves that Alt+N is
    // found from there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    QTRY_VERIFY(choice->hasFocus());
    const Qt::Key key = how == QLatin1String("Up")     ? Qt::Key_Up
                        : how == QLatin1String("Down") ? Qt::Key_Down
                                                       : Qt::Key_Home;
    QTest::keyClick(choice, key);
  };
  result1->setFocus();
  QTest::keyClick(result1, Qt::Key_Up);  // "-" to "2"
  prize2->setFocus();
  prize2->selectAll();
  QTest::keyClicks(prize2, QStringLiteral("45000"));
  QCOMPARE(prize2->value(), 45000);

  // キャンセル keeps the round and what was typed.
  answer_ = QMessageBox::Cancel;
  change_round();
  QCOMPARE(boxes_.size(), size_t{1});
  QCOMPARE(boxes_[0].text,
           QStringLiteral("変更は保存されていません。保存せずに%1に移りますか？").arg(other));
  QVERIFY(!boxes_[0].ok_is_default);
  // The box itself may have moved on already when the question comes, so cancelling has to bring
  // it back to round 39.
  QCOMPARE(choice->currentText(), QStringLiteral("第39回"));
  QCOMPARE(result1->currentText(), QStringLiteral("2"));
  QCOMPARE(prize2->value(), 45000);

  // Given up, the other round shows as filed; back on 39 nothing is typed,
  // so nothing asks.
  answer_ = QMessageBox::Ok;
  change_round();
  QCOMPARE(boxes_.size(), size_t{2});
  QCOMPARE(choice->currentText(), other);
  // The files hold 50000 in this field in each round, so the typed 45000 is gone.
  QCOMPARE(prize2->value(), 50000);
  // Set by the program this time: a return to round 39 must not ask, because the input given up no
  // longer counts as typed.
  choice->setCurrentIndex(choice->findText(QStringLiteral("第39回")));
  QCOMPARE(boxes_.size(), size_t{2});
  QCOMPARE(result1->currentText(), QStringLiteral("-"));
  QCOMPARE(dir_->Read("Toto.dat"), RoundCardFile());
}

// Round 39's 2等 field holds no number on file.
void DataMenuTest::UnreadablePrizeIsShownAndNotSavedOverUnseen() {
  const std::string unreadable = RoundLines(39, Matches('-'), 1000000, 50000, 5000);
  // The last two of the round's 17 lines are the second and third prize. 17 * 17 = 289 bytes less
  // 2 * 17 = 34 gives 255, the start of the second prize's line.
  const size_t second = unreadable.size() - 2 * round_card_format::kLineBytes;
  std::string file = RoundCardFile();
  // The header with the number 39 is part of the text searched for, so it can be found at that
  // round alone, although round 40 has the same matches and prizes.
  const size_t at = file.find(unreadable);
  file.replace(at + second, round_card_format::kLineBytes, PrizeLine(2, "45000yen"));
  dir_->Write("Toto.dat", file);
  ShowForm();
  boxes_.clear();  // the start-up run's own word on the field
  ResultsDialog* dialog = OpenResults();
  QCOMPARE(Child<QComboBox>(dialog, "RoundChoice")->currentText(), QStringLiteral("第39回"));
  auto* prize2 = Child<QSpinBox>(dialog, "Prize2");
  // The field is nine characters wide and filled from the left, so the eight of "45000yen" are
  // shown with the space that stands in the file.
  const QString why = QStringLiteral("Toto.dat の値「 45000yen」は数として読めません。");
  QCOMPARE(prize2->text(), QStringLiteral("読めない値"));
  QCOMPARE(prize2->toolTip(), why);
  QCOMPARE(prize2->accessibleDescription(), why);
  QCOMPARE(Child<QSpinBox>(dialog, "Prize1")->toolTip(), QString());

  // Results typed, the unreadable field left as it was: refused.
  auto* result1 = Child<QComboBox>(dialog, "Result1");
  result1->setFocus();
  QTest::keyClick(result1, Qt::Key_Up);
  // The results are good, but saving would also have to write something for the field that could
  // not be read. The save is refused as a whole, so the results are not written either.
  QTest::mouseClick(Child<QPushButton>(dialog, "SaveButton"), Qt::LeftButton);
  QCOMPARE(boxes_.size(), size_t{1});
  QCOMPARE(boxes_[0].icon, QMessageBox::Critical);
  QCOMPARE(boxes_[0].text,
           QStringLiteral("2等の払戻金は読めない値のため、新しい値を入力してください。"));
  QCOMPARE(dir_->Read("Toto.dat"), file);
  QVERIFY(dialog->isVisible());
  // The focus is moved to the field that needs a value, so the user can type at once.
  QVERIFY(prize2->hasFocus());

  // A new amount typed into it is saved as the core's round set writes it.
  prize2->selectAll();
  QTest::keyClicks(prize2, QStringLiteral("46000"));
  // The note spoke of the value on file, and goes as soon as an amount takes its place.
  QCOMPARE(prize2->toolTip(), QString());
  QTest::mouseClick(Child<QPushButton>(dialog, "SaveButton"), Qt::LeftButton);
  QCOMPARE(boxes_.size(), size_t{1});
  test_support::ScratchDir copy;
  copy.Write("Kanaboshi.dat", RatingsFile());
  copy.Write("Toto.dat", file);
  // Thirteen marks: match 1 moved from "-" to "2", the others still open. The first and third
  // prize are given as the file has them.
  SetRoundResults(copy.path(), 39,
                  {.marks = std::string("2------------"),
                   .prizes = std::array<int32_t, 3>{1000000, 46000, 5000}});
  QCOMPARE(dir_->Read("Toto.dat"), copy.Read("Toto.dat"));
}

void DataMenuTest::PrizeTooLargeForItsFieldIsRefusedAloud_data() {
  QTest::addColumn<QString>("entered");
  QTest::addColumn<bool>("pasted");  // else typed key by key
  QTest::addColumn<int>("kept");     // the amount the box holds after
  QTest::addColumn<QString>("fault");
  const QString kTooLarge = QStringLiteral("1等の払戻金は 999,999,999 円までです。");
  // The first nine digits are taken and the tenth is refused, so the box is left with 123456789.
  QTest::newRow("ten digits typed") << "1234567890" << false << 123456789 << kTooLarge;
  // A pasted text is taken or refused as one piece. Cutting it to nine digits would give an amount
  // that nobody entered, so the box keeps the 1000000 on file.
  QTest::newRow("ten digits pasted") << "1234567890" << true << 1000000 << kTooLarge;
  // The limit itself, 999,999,999, fits the nine characters and raises no message.
  QTest::newRow("the largest that fits") << "999999999" << false << 999999999 << QString();
}

void DataMenuTest::PrizeTooLargeForItsFieldIsRefusedAloud() {
  QFETCH(QString, entered);
  QFETCH(bool, pasted);
  QFETCH(int, kept);
  QFETCH(QString, fault);
  ShowForm();
  ResultsDialog* dialog = OpenResults();
  auto* prize1 = Child<QSpinBox>(dialog, "Prize1");
  prize1->setFocus();
  // With the old amount selected the input replaces it; added to it, the digits would pass the
  // limit sooner than the rows expect.
  prize1->selectAll();
  if (pasted) {
    QGuiApplication::clipboard()->setText(entered);
    QTest::keyClick(prize1, Qt::Key_V, Qt::ControlModifier);
  } else {
    QTest::keyClicks(prize1, entered);
  }
  QCOMPARE(prize1->value(), kept);
  auto* said = Child<QLabel>(dialog, "PrizeFault");
  QCOMPARE(said->text(), fault);
  // The next key the box takes puts the reason away.
  QTest::keyClick(prize1, Qt::Key_Backspace);
  QCOMPARE(said->text(), QString());
}

void DataMenuTest::EscapeAsksBeforeTypedChangesAreLost_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("dialog_name");
  QTest::addColumn<QString>("box");  // a spin box of the dialog, typed into
  QTest::newRow("results") << "EnterResults"
                           << "ResultsDialog"
                           << "Prize2";
  QTest::newRow("ratings") << "EditRatings"
                           << "RatingsDialog"
                           << "";  // the first team's base
}

void DataMenuTest::EscapeAsksBeforeTypedChangesAreLost() {
  QFETCH(QString, entry);
  QFETCH(QString, dialog_name);
  QFETCH(QString, box);
  ShowForm();
  // Opens the dialog afresh and returns new pointers, since those of a closed dialog are no longer
  // valid. An empty `box` stands for the ratings table, whose boxes sit in cells and are reached
  // by row and column.
  const auto open = [&] {
    Trigger(entry.toLatin1().constData());
    QDialog* dialog = Find<QDialog>(dialog_name.toLatin1().constData());
    QSpinBox* spin =
        box.isEmpty()
            ? qobject_cast<QSpinBox*>(Child<QTableWidget>(dialog, "RatingsTable")->cellWidget(0, 1))
            : Child<QSpinBox>(dialog, box.toLatin1().constData());
    return std::pair{dialog, spin};
  };
  // Untouched, it closes at once.
  auto [dialog, spin] = open();
  QTest::keyClick(spin, Qt::Key_Escape);
  QTRY_VERIFY(!form_->findChild<QDialog*>(dialog_name));
  QVERIFY(boxes_.empty());

  // Typed into, it asks; キャンセル, the default, keeps it open.
  std::tie(dialog, spin) = open();
  // Goes up by one from whatever the file gave, so the same step serves both dialogs.
  spin->setValue(spin->value() + 1);
  answer_ = QMessageBox::Cancel;
  QTest::keyClick(spin, Qt::Key_Escape);
  QCOMPARE(boxes_.size(), size_t{1});
  QCOMPARE(boxes_[0].text, QStringLiteral("変更は保存されていません。保存せずに閉じますか？"));
  QVERIFY(!boxes_[0].ok_is_default);
  QVERIFY(dialog->isVisible());

  // Set back as it was, nothing is lost; typed again and discarded, it
  // closes with the files as they were.
  spin->setValue(spin->value() - 1);
  QTest::keyClick(spin, Qt::Key_Escape);
  QTRY_VERIFY(!form_->findChild<QDialog*>(dialog_name));
  // Still one question: a change is judged by comparing the values with the file's, not by whether
  // a box was touched.
  QCOMPARE(boxes_.size(), size_t{1});
  std::tie(dialog, spin) = open();
  spin->setValue(spin->value() + 1);
  answer_ = QMessageBox::Ok;
  QTest::keyClick(spin, Qt::Key_Escape);
  QTRY_VERIFY(!form_->findChild<QDialog*>(dialog_name));
  QCOMPARE(boxes_.size(), size_t{2});
  // Both files are compared, whichever dialog the row opened.
  QCOMPARE(dir_->Read("Toto.dat"), RoundCardFile());
  QCOMPARE(dir_->Read("Kanaboshi.dat"), RatingsFile());
}

void DataMenuTest::RatingsEditWritesOnlyTheChangedNumbers() {
  ShowForm();
  Trigger("EditRatings");
  auto* dialog = Find<RatingsDialog>("RatingsDialog");
  auto* table = Child<QTableWidget>(dialog, "RatingsTable");
  QCOMPARE(table->rowCount(), 28);
  QCOMPARE(table->item(1, 0)->text(), FromSjis(test_support::Team(kTeamsUtf8[1])));
  // Column 1 holds the base rating and column 2 the home points; column 0 is the team's name.
  auto* base0 = qobject_cast<QSpinBox*>(table->cellWidget(0, 1));
  auto* home2 = qobject_cast<QSpinBox*>(table->cellWidget(2, 2));
  QCOMPARE(qobject_cast<QSpinBox*>(table->cellWidget(1, 1))->value(), 7);
  // The file gives a rating two characters, so -9 and 99 are the ends of what can be written.
  QCOMPARE(base0->maximum(), 99);
  QCOMPARE(base0->minimum(), -9);
  base0->setValue(45);
  home2->setValue(-3);
  // With changes not yet saved a refit cannot be started, so its figures and the typed ones do not
  // get mixed.
  QVERIFY(!Child<QPushButton>(dialog, "RefitButton")->isEnabled());
  QTest::mouseClick(Child<QPushButton>(dialog, "SaveButton"), Qt::LeftButton);

  std::string expected;
  for (size_t i = 0; i < kTeamsUtf8.size(); ++i) {
    // Team 1's " 7" stays as written: its box was not touched.
    expected += RatingLine(kTeamsUtf8[i],
                           i == 0   ? "45"
                           : i == 1 ? " 7"
                                    : "30",
                           i == 2 ? "-3" : "05");
  }
  // A " 7" turned into "07", or an "05" into " 5", would fail here although the numbers are equal.
  QCOMPARE(dir_->Read("Kanaboshi.dat"), expected);
  QCOMPARE(dir_->Read("Kanaboshi.dat.bak"), RatingsFile());
  QVERIFY(boxes_.empty());
}

void DataMenuTest::RefitSavesOnlyWhenAccepted() {
  // The core's refit of a copy is what the window must write.
  test_support::ScratchDir copy;
  copy.Write("Kanaboshi.dat", RatingsFile());
  copy.Write("Toto.dat", RoundCardFile());
  // Rounds 33 to 36 lie inside the range the dialog offers at first, 32 to 38. A dialog that
  // ignored the typed range would therefore be likely to save other figures than these.
  const Refit refit = RefitRatings(copy.path(), 33, 36);
  WriteRefit(copy.path(), refit);

  ShowForm();
  Trigger("EditRatings");
  auto* ratings = Find<RatingsDialog>("RatingsDialog");
  QTest::mouseClick(Child<QPushButton>(ratings, "RefitButton"), Qt::LeftButton);
  auto* dialog = Find<RefitDialog>("RefitDialog");
  // The command line's range: 32 to the last decided round.
  QCOMPARE(Child<QSpinBox>(dialog, "RefitFrom")->value(), 32);
  QCOMPARE(Child<QSpinBox>(dialog, "RefitTo")->value(), 38);
  Child<QSpinBox>(dialog, "RefitFrom")->setValue(33);
  Child<QSpinBox>(dialog, "RefitTo")->setValue(36);
  QTest::mouseClick(Child<QPushButton>(dialog, "ComputeButton"), Qt::LeftButton);
  auto* table = Child<QTableWidget>(dialog, "RefitTable");
  QCOMPARE(table->rowCount(), 28);
  QCOMPARE(table->item(0, 1)->text(), QStringLiteral("60"));
  QCOMPARE(table->item(0, 2)->text(), QString::number(*refit.teams[0].new_base));
  // Old and new written alike: " 7" and "05" on file show as 7 and 5.
  for (int row = 0; row < table->rowCount(); ++row) {
    // The rows follow the order of the refit's teams. A team for which the refit has no new number
    // shows its old one in both columns.
    const RefitSlot& slot = refit.teams[static_cast<size_t>(row)];
    const int32_t old_base = *ParseInt32(slot.old_base), old_home = *ParseInt32(slot.old_home);
    QCOMPARE(table->item(row, 1)->text(), QString::number(old_base));
    QCOMPARE(table->item(row, 2)->text(), QString::number(slot.new_base.value_or(old_base)));
    QCOMPARE(table->item(row, 3)->text(), QString::number(old_home));
    QCOMPARE(table->item(row, 4)->text(), QString::number(slot.new_home.value_or(old_home)));
  }
  QCOMPARE(table->item(1, 1)->text(), QStringLiteral("7"));
  QCOMPARE(table->item(0, 3)->text(), QStringLiteral("5"));
  QCOMPARE(dir_->Read("Kanaboshi.dat"), RatingsFile());  // nothing saved yet

  QTest::mouseClick(Child<QPushButton>(dialog, "SaveButton"), Qt::LeftButton);
  QCOMPARE(dir_->Read("Kanaboshi.dat"), copy.Read("Kanaboshi.dat"));
  // Guards the comparison above: a refit that changed nothing would make the two files equal
  // without any save.
  QVERIFY(dir_->Read("Kanaboshi.dat") != RatingsFile());
  // The ratings table shows the new numbers.
  auto* rows = Child<QTableWidget>(ratings, "RatingsTable");
  QCOMPARE(qobject_cast<QSpinBox*>(rows->cellWidget(0, 1))->value(), *refit.teams[0].new_base);

  // A refit cancelled writes nothing.
  const std::string saved = dir_->Read("Kanaboshi.dat");
  QTest::mouseClick(Child<QPushButton>(ratings, "RefitButton"), Qt::LeftButton);
  // The first refit dialog may still wait for its deletion. A search by name could return that
  // one, so the test waits until one is left and takes it.
  QTRY_COMPARE(ratings->findChildren<RefitDialog*>().size(), 1);
  auto* second = ratings->findChildren<RefitDialog*>().first();
  QTest::mouseClick(Child<QPushButton>(second, "CancelButton"), Qt::LeftButton);
  QCOMPARE(dir_->Read("Kanaboshi.dat"), saved);
  QVERIFY(boxes_.empty());
}

void DataMenuTest::ReturnInARefitRangeBoxComputesAndNeverSaves() {
  ShowForm();
  Trigger("EditRatings");
  QTest::mouseClick(Child<QPushButton>(Find<RatingsDialog>("RatingsDialog"), "RefitButton"),
                    Qt::LeftButton);
  auto* dialog = Find<RefitDialog>("RefitDialog");
  auto* to = Child<QSpinBox>(dialog, "RefitTo");
  auto* save = Child<QPushButton>(dialog, "SaveButton");
  to->setFocus();
  to->selectAll();
  QTest::keyClicks(to, "36");
  // Saving now would store figures for another range than the one shown in the boxes, so the
  // button stays disabled until the new range is computed.
  QVERIFY(!save->isEnabled());  // the figures shown are still those of 32 to 38
  // The main Return key and the one on the number pad are different keys to Qt. In many dialogs
  // either would press the default button, which must not be a save here.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    QTest::keyClick(to, key);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dir_->Read("Kanaboshi.dat"), RatingsFile());
    QVERIFY(save->isEnabled());
  }
  // Computed by the core on the same folder. That works as a reference because the file still
  // holds the first ratings; after a save the refit would start from other numbers.
  const Refit expected = RefitRatings(dir_->path(), 32, 36);
  QCOMPARE(Child<QTableWidget>(dialog, "RefitTable")->item(0, 2)->text(),
           QString::number(*expected.teams[0].new_base));
  QCOMPARE(Child<QLabel>(dialog, "RefitNote")->text(),
           QStringLiteral("第32回から第36回までの結果の出た %1 試合による新しいレーティングです。")
               .arg(expected.matches));
  QVERIFY(boxes_.empty());
}

void DataMenuTest::CheckListsAShiftedLine() {
  std::string ratings = RatingsFile();
  ratings.insert(3 * 12, "\r\n");  // a bare line end before line 4
  dir_->Write("Kanaboshi.dat", ratings);
  ShowForm();
  Trigger("DataCheck");
  auto* dialog = Find<DataCheckDialog>("DataCheckDialog");
  auto* list = Child<QTreeWidget>(dialog, "FaultList");
  // The shift may upset later lines as well, so the number of faults is left open and the first
  // one is looked at.
  QVERIFY(list->topLevelItemCount() > 0);
  const QTreeWidgetItem* first = list->topLevelItem(0);
  QCOMPARE(first->text(0), QStringLiteral("Kanaboshi.dat"));
  QCOMPARE(first->text(1), QStringLiteral("4"));
  QCOMPARE(first->text(2), QString());  // the ratings file has no rounds
  QVERIFY(!first->text(3).isEmpty());
}

void DataMenuTest::CheckNamesTheRoundAndLineOfARoundCardFault() {
  std::string rounds = RoundCardFile();
  const size_t second_prize = (8 * test_support::kRoundLines + 15) * 17;  // round 40's 2等
  rounds.replace(second_prize, 17, PrizeLine(2, "1,234"));
  dir_->Write("Toto.dat", rounds);
  ShowForm();
  Trigger("DataCheck");
  auto* list = Child<QTreeWidget>(Find<DataCheckDialog>("DataCheckDialog"), "FaultList");
  QCOMPARE(list->headerItem()->text(2), QStringLiteral("場所"));
  // The replacement has the same 17 bytes as the old line, so nothing after it shifts and this
  // stays the one fault.
  QCOMPARE(list->topLevelItemCount(), 1);
  const QTreeWidgetItem* row = list->topLevelItem(0);
  QCOMPARE(row->text(0), QStringLiteral("Toto.dat"));
  QCOMPARE(row->text(1), QStringLiteral("152"));
  QCOMPARE(row->text(2), QStringLiteral("第40回 2等"));
  // The message quotes the field as it stands in the file, with the four spaces that fill it up to
  // nine characters.
  QVERIFY(row->text(3).startsWith(QStringLiteral("払戻金「    1,234」")));
}

void DataMenuTest::CheckWithoutFaultsSaysSo() {
  ShowForm();
  Trigger("DataCheck");
  auto* dialog = Find<DataCheckDialog>("DataCheckDialog");
  // With nothing to list, the dialog has no list at all rather than an empty one. The folder holds
  // just the two .dat files here, so the absence of the CSV files does not count as a fault.
  QVERIFY(!dialog->findChild<QTreeWidget*>());
  QCOMPARE(Child<QLabel>(dialog, "CheckSummary")->text(),
           QStringLiteral("データファイルに問題は見つかりませんでした。"));
}

void DataMenuTest::CheckListsLeagueFaultsThenNotes() {
  dir_->Write("League.csv",
              "date,home,away,home_goals,away_goals\n"
              "2003-03-21,鹿島,川崎F,1,0\n"
              "2003-02-30,鹿島,柏,1,0\n");
  ShowForm();
  Trigger("DataCheck");
  auto* dialog = Find<DataCheckDialog>("DataCheckDialog");
  // The note is not counted in the sum, though it has a row in the list.
  QCOMPARE(Child<QLabel>(dialog, "CheckSummary")->text(),
           QStringLiteral("1 件の問題が見つかりました。"));
  auto* list = Child<QTreeWidget>(dialog, "FaultList");
  QCOMPARE(list->topLevelItemCount(), 2);
  // The fault stands first although its line, 3, comes after the note's line, 2: the order goes by
  // weight before it goes by line.
  const QTreeWidgetItem* fault = list->topLevelItem(0);
  QCOMPARE(fault->text(0), QStringLiteral("League.csv"));
  QCOMPARE(fault->text(1), QStringLiteral("3"));
  QCOMPARE(fault->text(2), QStringLiteral("1 列目（date）"));
  QCOMPARE(fault->text(3), QStringLiteral("日付は YYYY-MM-DD の形の、暦にある日です。"));
  const QTreeWidgetItem* note = list->topLevelItem(1);
  QCOMPARE(note->text(1), QStringLiteral("2"));
  QCOMPARE(note->text(3), QStringLiteral("注意：「川崎F」は Kanaboshi.dat にないチームです。"));
}

// Run as a plain user in a child process, so that the folder's rights bind
// also when the tests run as root.
void DataMenuTest::SaveIntoReadOnlyFolderShowsErrorAndChangesNothing() {
  // Has to come before the rights are given up, or the plain user could not reach the folder at
  // all and the test would fail for another reason.
  test_support::OpenToOthers(dir_->path());
  ShowForm();
  // Without the write right on the folder no file can be created in it, the lock file included,
  // whatever the rights of the data files are.
  std::filesystem::permissions(dir_->path(),
                               std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  // What the child adds to its own `boxes_` stays in the child, so the boxes come back as text:
  // "Q" or "E" for the kind, then the first line.
  const std::string shown = test_support::RunInChild([&] {
    test_support::DropRootRights();
    boxes_.clear();
    PressReturn(OpenEditor());
    Trigger("EnterResults");
    QTest::mouseClick(Child<QPushButton>(Find<ResultsDialog>("ResultsDialog"), "SaveButton"),
                      Qt::LeftButton);
    std::string texts;
    for (const ShownBox& box : boxes_) {
      // Just the first line is kept, which leaves out the question's second part.
      texts += (box.icon == QMessageBox::Critical ? "E " : "Q ") +
               box.text.section(QLatin1Char('\n'), 0, 0).toStdString() + "\n";
    }
    return texts;
  });
  // Given back at once, so that the folder can be read below and removed at the end of the test.
  std::filesystem::permissions(dir_->path(), std::filesystem::perms::all);
  QCOMPARE(QString::fromStdString(shown),
           QStringLiteral("Q この組み合わせは第40回と同じです。"
                          "同じ組み合わせをもう一度登録することになります。\n"
                          "E Kanaboshi.lock：ファイルへのアクセスが拒否されました.\n"
                          "E Kanaboshi.lock：ファイルへのアクセスが拒否されました.\n"));
  QCOMPARE(dir_->Read("Toto.dat"), RoundCardFile());
  // Still two entries, the two data files: no lock, backup or half-written file was left behind.
  QCOMPARE(std::distance(std::filesystem::directory_iterator(dir_->path()),
                         std::filesystem::directory_iterator()),
           2);
}

// 元に戻す after a save in the results dialog: nothing to undo at first,
// then the change named in the question, the files as they were before it,
// and the window's figures read again.
void DataMenuTest::UndoAsksThenRestoresTheFilesBeforeTheLastChange() {
  ShowForm();
  Trigger("UndoChange");
  QCOMPARE(boxes_.size(), size_t{1});
  QCOMPARE(boxes_[0].icon, QMessageBox::NoIcon);
  QVERIFY(boxes_[0].text.startsWith(QStringLiteral("元に戻せる変更はありません。")));
  boxes_.clear();

  Trigger("EnterResults");
  auto* dialog = Find<ResultsDialog>("ResultsDialog");
  for (int k = 1; k <= 13; ++k) {
    Child<QComboBox>(dialog, QByteArray("Result" + QByteArray::number(k)).constData())
        ->setCurrentText(QStringLiteral("1"));
  }
  QTest::keyClick(Child<QSpinBox>(dialog, "Prize3"), Qt::Key_Return);
  QTRY_VERIFY(!form_->findChild<ResultsDialog*>());
  QCOMPARE(Find<QLabel>("LabelKumi")->text(), QStringLiteral("第 40回組み合わせ"));
  const std::string changed = dir_->Read("Toto.dat");
  QVERIFY(changed != RoundCardFile());
  // The question has to name the time of the save made above, so it is taken from the store's own
  // list and not from the clock.
  const QString time = QString::fromLatin1(ListDataVersions(dir_->path()).front().time);

  answer_ = QMessageBox::Cancel;
  Trigger("UndoChange");
  QCOMPARE(boxes_.size(), size_t{1});
  QCOMPARE(boxes_[0].icon, QMessageBox::Question);
  // OK is the default here, in contrast to the questions about losing typed input.
  QVERIFY(boxes_[0].ok_is_default);
  QVERIFY2(
      boxes_[0].text.startsWith(time + QStringLiteral(" の「第39回の結果と払戻金」を元に戻し")),
      qPrintable(boxes_[0].text));
  QVERIFY(boxes_[0].text.endsWith(QStringLiteral("。")));
  QCOMPARE(dir_->Read("Toto.dat"), changed);

  answer_ = QMessageBox::Ok;
  Trigger("UndoChange");
  QCOMPARE(boxes_.size(), size_t{2});
  QCOMPARE(dir_->Read("Toto.dat"), RoundCardFile());
  QCOMPARE(dir_->Read("Kanaboshi.dat"), RatingsFile());
  // The start-up run stops at round 39 again.
  QCOMPARE(Find<QLabel>("LabelKumi")->text(), QStringLiteral("第 39回組み合わせ"));
  // Nothing was changed before: a second undo has nothing to take back.
  Trigger("UndoChange");
  // The undo just made does not count as a change to take back, or this one would bring the
  // results in again.
  QCOMPARE(boxes_.size(), size_t{3});
  QVERIFY(boxes_[2].text.startsWith(QStringLiteral("元に戻せる変更はありません。")));
  QCOMPARE(dir_->Read("Toto.dat"), RoundCardFile());
}

// Three changes, by the window or by another program, and three undos from
// the menu: each brings back the files before one more change.
void DataMenuTest::UndoAfterUndoWalksBackThroughThreeChanges() {
  ShowForm();
  // The contents of both files before each change: entry 0 before the first, entry 2 before the
  // third.
  std::vector<std::pair<std::string, std::string>> before;
  const auto keep = [&] {
    before.emplace_back(dir_->Read("Kanaboshi.dat"), dir_->Read("Toto.dat"));
  };
  keep();
  RoundResults results;
  results.marks = std::string(13, '1');
  // Written straight to the folder, behind the window's back, as another program would do it. The
  // third change then goes through the window's dialog.
  SetRoundResults(dir_->path(), 39, results);
  keep();
  // `results` still holds the thirteen marks from round 39, so round 40 gets those as well as the
  // prizes.
  results.prizes = std::array<int32_t, 3>{9, 8, 7};
  SetRoundResults(dir_->path(), 40, results);
  keep();
  Trigger("EditRatings");
  auto* dialog = Find<RatingsDialog>("RatingsDialog");
  qobject_cast<QSpinBox*>(Child<QTableWidget>(dialog, "RatingsTable")->cellWidget(0, 1))
      ->setValue(50);
  QTest::mouseClick(Child<QPushButton>(dialog, "SaveButton"), Qt::LeftButton);
  QTRY_VERIFY(!form_->findChild<RatingsDialog*>());

  for (size_t undo = 1; undo <= 3; ++undo) {
    Trigger("UndoChange");
    QCOMPARE(boxes_.size(), undo);
    // The last change goes first: undo 1 gives entry 2, undo 2 entry 1, undo 3 entry 0. An undo
    // that took back the undo before it would bounce between two states and fail at the second
    // step.
    QCOMPARE(dir_->Read("Kanaboshi.dat"), before[3 - undo].first);
    QCOMPARE(dir_->Read("Toto.dat"), before[3 - undo].second);
  }
  QCOMPARE(dir_->Read("Kanaboshi.dat"), RatingsFile());
  QCOMPARE(dir_->Read("Toto.dat"), RoundCardFile());
  QCOMPARE(Find<QLabel>("LabelKumi")->text(), QStringLiteral("第 39回組み合わせ"));
}

void DataMenuTest::DialogsFitTheSmallestScreen() {
  ShowForm();
  Trigger("RegisterRound");
  Trigger("EnterResults");
  Trigger("DataCheck");
  Trigger("EditRatings");
  // The refit dialog is opened from the ratings dialog, so that one has to be open already.
  QTest::mouseClick(Child<QPushButton>(Find<RatingsDialog>("RatingsDialog"), "RefitButton"),
                    Qt::LeftButton);
  for (const char* name :
       {"CardEditorDialog", "ResultsDialog", "DataCheckDialog", "RatingsDialog", "RefitDialog"}) {
    QDialog* dialog = Find<QDialog>(name);
    // The geometry with the window frame, which takes up room on the screen too. The height may be
    // 768 - 40 = 728 at most.
    const QSize size = dialog->frameGeometry().size();
    QVERIFY2(size.width() <= 1024 && size.height() <= 768 - 40, name);
  }
}

// A week on a copy of the sample: register the boxes as round 80, enter
// round 79's results and prizes, refit the ratings.
void DataMenuTest::WeeklyRoutineOnTheSample() {
  for (const char* name : {"Kanaboshi.dat", "Toto.dat"}) {
    // Binary, so that the CR LF line ends arrive unchanged; the formats go by byte positions. The
    // files replace those written by init(), and have to be there before ShowForm().
    std::ifstream sample(std::filesystem::path(KANABOSHI_SAMPLE_DIR) / name, std::ios::binary);
    dir_->Write(name, std::string(std::istreambuf_iterator<char>(sample), {}));
  }
  const std::string ratings = dir_->Read("Kanaboshi.dat");
  const std::string rounds = dir_->Read("Toto.dat");
  ShowForm();
  QTest::mouseClick(Find<QWidget>("Label92"), Qt::LeftButton);
  std::string round80 = HeaderLine(80);
  for (int k = 1; k <= 13; ++k) {
    // The expected round is built from what the input screen shows after the click, so the test
    // does not depend on which teams the sample puts there.
    round80 += round_card_format::FormatMatchLine(
        Find<TeamBox>(QByteArray("ComboBox" + QByteArray::number(k)).constData())->SjisText(),
        Find<TeamBox>(QByteArray("ComboBox" + QByteArray::number(k + 13)).constData())->SjisText(),
        '-');
  }
  round80 += PrizeLine(1, "0") + PrizeLine(2, "0") + PrizeLine(3, "0");
  // Return with the card as it came over; the stub answers the question with OK.
  PressReturn(OpenEditor());
  QCOMPARE(dir_->Read("Toto.dat"), rounds + round80);

  Trigger("EnterResults");
  auto* results = Find<ResultsDialog>("ResultsDialog");
  // Round 80 was just added and is open too, but the dialog goes to the first round that is not
  // fully decided.
  QCOMPARE(Child<QComboBox>(results, "RoundChoice")->currentText(), QStringLiteral("第79回"));
  for (int k = 1; k <= 13; ++k) {
    Child<QComboBox>(results, QByteArray("Result" + QByteArray::number(k)).constData())
        ->setCurrentIndex(0);
  }
  Child<QSpinBox>(results, "Prize1")->setValue(50000000);
  QTest::mouseClick(Child<QPushButton>(results, "SaveButton"), Qt::LeftButton);
  // The file still ends with round 80, and as 79 is now decided the start-up run goes on to 80 as
  // well.
  QCOMPARE(Find<QLineEdit>("EditNum")->text(), QStringLiteral(" 80"));
  QCOMPARE(Find<QLabel>("LabelKumi")->text(), QStringLiteral("第 80回組み合わせ"));

  Trigger("EditRatings");
  QTest::mouseClick(Child<QPushButton>(Find<RatingsDialog>("RatingsDialog"), "RefitButton"),
                    Qt::LeftButton);
  auto* refit = Find<RefitDialog>("RefitDialog");
  // Round 79 got its results a moment ago, so the range has to be taken from the file as it is now
  // and not as it was at the start.
  QCOMPARE(Child<QSpinBox>(refit, "RefitTo")->value(), 79);
  // Saved without pressing the compute button: the dialog opens with the figures for its first
  // range ready.
  QTest::mouseClick(Child<QPushButton>(refit, "SaveButton"), Qt::LeftButton);
  QVERIFY(dir_->Read("Kanaboshi.dat") != ratings);
  QCOMPARE(dir_->Read("Kanaboshi.dat.bak"), ratings);
  // The one box of the whole routine is the question at the registration; saving the results and
  // the refit adds none.
  QVERIFY(boxes_.size() == 1 && boxes_[0].icon == QMessageBox::Question);
}

}  // namespace kanaboshi

// Makes a full QApplication, which the widgets need; a main without a user interface would not do
// here.
QTEST_MAIN(kanaboshi::DataMenuTest)
#include "data_menu_test.moc"
