// The main window driven through its real widgets on the offscreen platform.
// Each test gives the window a fresh data folder holding the files it needs,
// and boxes and an address opener that record instead of waiting.
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "app/window/controls.h"
#include "app/window/error_box.h"
#include "app/window/main_form.h"
#include "app/window/menu_links.h"
#include "app/window/picture_data.h"
#include "app/window/shift_jis_text.h"
#include "app/window/start_up.h"
#include "app/window/team_box.h"
#include "app/window/window_services.h"
#include "data/format/round_card_format.h"
#include "data/io/error.h"
#include "screens/team_pick_list.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::kTeamsUtf8;

struct ShownBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
};

QString Team(int index) { return FromSjis(kPickListTeams[static_cast<size_t>(index)]); }

// 28 teams of the pick lists. Team 0 rates 60, team 1 rates 10, the others
// 30, with no home points; so in every round of RoundCardFile() match 1
// (team 0 at home) is a home win by 30 points, match 2 (team 1 at home) an
// away win by 20 and the other 11 matches even.
std::string RatingsFile() {
  std::string file;
  for (size_t i = 0; i < kTeamsUtf8.size(); ++i) {
    file += test_support::RatingLine(kTeamsUtf8[i], i == 0 ? "60" : i == 1 ? "10" : "30", " 0");
  }
  return file;
}

// The team index of the home and away side of match `k` (0-12): teams 0 to
// 25 play, 26 and 27 play in none.
size_t HomeTeam(size_t k) { return k < 2 ? k : 2 * k; }
size_t AwayTeam(size_t k) { return k < 2 ? k + 2 : 2 * k + 1; }

// The 13 pairings of every round: match 1 ends `first_result`, match 2 "2",
// the others "1".
std::vector<test_support::TestMatch> Pairings(char first_result) {
  std::vector<test_support::TestMatch> matches;
  for (size_t k = 0; k < round_card_format::kMatches; ++k) {
    const char result = k == 0 ? first_result : k == 1 ? '2' : '1';
    matches.push_back(
        {std::string(kTeamsUtf8[HomeTeam(k)]), std::string(kTeamsUtf8[AwayTeam(k)]), result});
  }
  return matches;
}

// Rounds 32 to `last_round`, all decided. Match 1 ends "1" except in round
// 35, where it ends "0". Prizes: 1,000,000, 50,000 and 5,000 yen.
std::string RoundCardFile(int last_round) {
  std::string file;
  for (int round = 32; round <= last_round; ++round) {
    file +=
        test_support::RoundLines(round, Pairings(round == 35 ? '0' : '1'), 1000000, 50000, 5000);
  }
  return file;
}

// A control that takes input: it takes the keyboard focus or shows the hand
// cursor of a picture that leads somewhere.
bool TakesInput(const QWidget* widget) {
  return widget->focusPolicy() != Qt::NoFocus || widget->cursor().shape() == Qt::PointingHandCursor;
}

// Every node of the accessibility tree under `node` that is not invisible,
// `node` first.
void CollectShown(QAccessibleInterface* node, QList<QAccessibleInterface*>* shown) {
  if (!node || node->state().invisible) return;
  shown->append(node);
  for (int i = 0; i < node->childCount(); ++i) CollectShown(node->child(i), shown);
}

QString AccessibleName(QObject* control) {
  return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void StartUpShowsLastRoundOnResultScreen();
  void StartUpWithoutRatingsShowsOneErrorBoxAndDesignState();
  void ClickOnBareSheetOrBarLeadsBack();
  void ClickOnNameOrMarkDoesNothing();
  void RoundBoxTakesThreeTypedDigits();
  void LevelChosenFeedsTheNextRun();
  void LevelListOpensInTheBoxsFont();
  void FileEndRunLeavesInputScreenUsable();
  void FailedRunShowsErrorAndLeavesInputScreenUsable_data();
  void FailedRunShowsErrorAndLeavesInputScreenUsable();
  void TeamBoxOffersTeamsNoOtherBoxShows();
  void PickGivesBoxTheTeamNameBytes();
  void MenuLinksOpenTheirTargets();
  void LocalPagesLieInProgramDirectory();
  void HelpPageCoversEveryDialogOfTheMenus();
  void HelpPagePicturesLieBesideIt();
  void WindowHasDesignLayout();
  void ExitClosesWindow();
  void WindowPicturesAreOpaque();
  void EveryInputControlActs();
  void FailureAtHandlersEdgeEndsInErrorBox();
  void LabelsFitTheirTextsOnceInSight();
  void ScreenReaderHasANameForEveryControlShown();
  void TabReachesEveryInputControlInOrder();
  void KeyboardLeadsBackFromResultScreen();
  void QtsOwnDialogsSpeakJapanese();
  void F1OpensHelpAndAPageThatCannotOpenIsTold();

 private:
  WindowServices Services();
  std::unique_ptr<TMainForm> ShowForm();
  template <class T>
  T* Find(const char* name) {
    T* child = form_->findChild<T*>(QLatin1String(name));
    if (!child) qFatal("no control %s", name);
    return child;
  }
  QString Text(const char* label) { return Find<QLabel>(label)->text(); }
  // Writes a file of the data folder.
  void WriteFile(const char* name, const std::string& bytes) { dir_->Write(name, bytes); }
  void WriteData(int last_round = 40);
  void ClickAwayResultScreen();
  void RunFromButton();
  bool Acts(const char* name);
  QStringList Observed();
  // Opens `box` by the keyboard and returns the names its list shows.
  QStringList OpenAndRead(TeamBox* box);
  // The labels in `panel` sized to their texts whose size does not fit the
  // text they show.
  QStringList UnfittedLabels(const char* panel);
  // The controls that Tab visits from the focused one until it comes back.
  QStringList TabCycle();
  // The controls shown that a screen reader has no name for.
  QStringList UnnamedControls();

  std::unique_ptr<test_support::ScratchDir> dir_;
  std::unique_ptr<TMainForm> form_;
  std::vector<ShownBox> boxes_;
  std::vector<QUrl> opened_;
  bool urls_open_ = true;  // what the desktop answers to an address
  int dialogs_asked_ = 0;  // the file and print dialogs run
};

void MainWindowTest::initTestCase() { SetUpApplication(); }

void MainWindowTest::init() {
  boxes_.clear();
  dialogs_asked_ = 0;
  opened_.clear();
  dir_ = std::make_unique<test_support::ScratchDir>();
}

void MainWindowTest::cleanup() {
  form_.reset();
  dir_.reset();
}

WindowServices MainWindowTest::Services() {
  return {
      .data_folder = {dir_->path()},
      .run_message_box =
          [this](QMessageBox& box) {
            boxes_.push_back({box.windowTitle(), box.text(), box.icon(), box.standardButtons()});
          },
      .open_url =
          [this](const QUrl& url) {
            opened_.push_back(url);
            return urls_open_;
          },
      .addresses = {.team_page_host = "http://127.0.0.1:1",
                    .support_page_address = "https://support.test/kanaboshi",
                    .home_page_address = "http://maker.test/"},
      .ask_save_path =
          [this](QWidget*, const QString&, const QStringList&) {
            ++dialogs_asked_;
            return QString();
          },
      .run_print_dialog =
          [this](QWidget*, QPrinter&) {
            ++dialogs_asked_;
            return false;
          },
  };
}

std::unique_ptr<TMainForm> MainWindowTest::ShowForm() {
  auto form = std::make_unique<TMainForm>(Services());
  form->show();
  if (!QTest::qWaitForWindowExposed(form.get())) qFatal("the window did not come up");
  return form;
}

void MainWindowTest::WriteData(int last_round) {
  WriteFile("Kanaboshi.dat", RatingsFile());
  WriteFile("Toto.dat", RoundCardFile(last_round));
}

void MainWindowTest::ClickAwayResultScreen() {
  QTest::mouseClick(Find<QWidget>("Image4"), Qt::LeftButton, {}, QPoint(20, 200));
}

void MainWindowTest::RunFromButton() {
  QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
}

QStringList MainWindowTest::OpenAndRead(TeamBox* box) {
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
  QStringList names;
  QListWidget* list = box->list_popup();
  if (!list || !list->isVisible()) return names;
  for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
  return names;
}

// Rounds 32 to 39 are replayed: 11 matches even at level 3, so 3^11 tickets
// of 100 yen a round; round 35 misses one match and pays the second prize.
void MainWindowTest::StartUpShowsLastRoundOnResultScreen() {
  WriteData(40);
  form_ = ShowForm();

  QVERIFY(boxes_.empty());
  QCOMPARE(form_->windowTitle(), QStringLiteral("Kanaboshi Ver1.0"));
  QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Kanaboshi"));
  QVERIFY(Find<QWidget>("Panel1")->isVisible());
  QVERIFY(Find<QWidget>("Panel1")->isEnabled());
  QCOMPARE(Find<QLineEdit>("EditNum")->text(), QStringLiteral(" 40"));
  QCOMPARE(Find<QComboBox>("ShiBoriLebelBox")->currentText(), QStringLiteral("3"));
  QCOMPARE(Text("LabelKumi"), QStringLiteral("第 40回組み合わせ"));
  QCOMPARE(Find<QLineEdit>("ComboBox1")->text(), Team(0));
  QCOMPARE(Find<QLineEdit>("ComboBox26")->text(), Team(25));

  QCOMPARE(Text("Label1"), QStringLiteral("40"));
  QCOMPARE(Find<QLabel>("Label77")->y(), 160);
  QCOMPARE(Find<QLabel>("Label78")->y(), 284);
  QCOMPARE(Text("Label51"), Team(0));
  QCOMPARE(Text("Label64"), Team(2));
  const QLabel* mark1 = Find<QLabel>("Label79");
  const QLabel* mark2 = Find<QLabel>("Label80");
  QVERIFY(mark1->isVisible());
  QCOMPARE(mark1->geometry(), QRect(340, 40, 7, 12));
  QVERIFY(mark2->isVisible());
  QCOMPARE(mark2->geometry(), QRect(370, 60, 7, 12));
  QVERIFY(!Find<QLabel>("Label81")->isVisible());
  QCOMPARE(Text("Label37"), QStringLiteral("1"));
  QCOMPARE(Text("Label38"), QStringLiteral("2"));
  QCOMPARE(Text("Label39"), QStringLiteral("-"));

  QCOMPARE(Text("Label10"), QStringLiteral("掛金総額：    141717600 円"));
  QCOMPARE(Text("Label11"), QStringLiteral("回収総額：      7050000 円"));
  QCOMPARE(Text("Label12"), QStringLiteral("  4"));
  QCOMPARE(Text("Label94"), QStringLiteral(" 99"));
  QCOMPARE(Text("Label100"), QStringLiteral("絞込みレベル 3 : "));
  QCOMPARE(Text("Label101"), QStringLiteral("両方の率を重視型です。"));

  QVERIFY(!Find<QMenu>("Main")->menuAction()->isEnabled());
  QVERIFY(!Find<QAction>("N1")->isVisible());
  QVERIFY(!Find<QLineEdit>("EditNum")->isVisible());
  QVERIFY(!Find<QLabel>("Label15")->isVisible());
  QVERIFY(!Find<QPushButton>("Button1")->isVisible());
}

void MainWindowTest::StartUpWithoutRatingsShowsOneErrorBoxAndDesignState() {
  WriteFile("Toto.dat", RoundCardFile(40));
  form_ = ShowForm();

  QCOMPARE(boxes_.size(), size_t{1});
  QCOMPARE(boxes_[0].caption, QStringLiteral("Kanaboshi"));
  QCOMPARE(boxes_[0].text, QStringLiteral("ファイルが見つかりません."));
  QCOMPARE(boxes_[0].icon, QMessageBox::Critical);
  QCOMPARE(boxes_[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QVERIFY(form_->isVisible());
  QVERIFY(!Find<QWidget>("Panel1")->isVisible());
  QCOMPARE(Find<QComboBox>("ShiBoriLebelBox")->currentText(), QStringLiteral("3"));
  QCOMPARE(Find<QLineEdit>("EditNum")->text(), QStringLiteral("3"));
  QCOMPARE(Text("LabelKumi"), QStringLiteral("第XXX回組み合わせ"));
  QCOMPARE(Find<QLineEdit>("ComboBox14")->text(), QStringLiteral("未選択"));
  QCOMPARE(Text("Label49"), QStringLiteral("-"));
  QCOMPARE(Text("Label10"), QStringLiteral("掛金総額："));
  QCOMPARE(Text("Label12"), QStringLiteral("0"));
  QVERIFY(!Find<QPushButton>("Button1")->isVisible());
  QVERIFY(Find<QMenu>("Main")->menuAction()->isEnabled());

  // The menu's 予想 is then the way to run; with no ratings every match is
  // covered by all three marks. EditNum's "3" names no round, so the run
  // goes on to the file's end.
  Find<QLineEdit>("EditNum")->setText(QStringLiteral("33"));
  Find<QAction>("N1")->trigger();
  QCOMPARE(boxes_.size(), size_t{1});
  QVERIFY(Find<QWidget>("Panel1")->isVisible());
  QCOMPARE(Text("Label1"), QStringLiteral("33"));
  QVERIFY(!Find<QLabel>("Label79")->isVisible());
  QCOMPARE(Text("Label37"), QStringLiteral("-"));
}

void MainWindowTest::ClickOnBareSheetOrBarLeadsBack() {
  WriteData();
  form_ = ShowForm();
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));

  ClickAwayResultScreen();
  QVERIFY(!Find<QWidget>("Panel1")->isVisible());
  QVERIFY(!Find<QWidget>("Panel1")->isEnabled());
  QVERIFY(Find<QLineEdit>("EditNum")->isVisible());
  QVERIFY(Find<QLineEdit>("EditNum")->isEnabled());
  QCOMPARE(Find<QLineEdit>("EditNum")->text(), QStringLiteral(" 40"));
  QVERIFY(Find<QLabel>("Label15")->isVisible());
  QVERIFY(Find<QPushButton>("Button1")->isVisible());
  QCOMPARE(QApplication::focusWidget(), Find<QPushButton>("Button1"));
  QVERIFY(Find<QAction>("N1")->isVisible());
  QVERIFY(Find<QMenu>("Main")->menuAction()->isEnabled());
  QCOMPARE(Find<QLineEdit>("ComboBox1")->text(), Team(0));

  RunFromButton();
  QVERIFY(Find<QWidget>("Panel1")->isVisible());
  QTest::mouseClick(Find<QLabel>("Label92"), Qt::LeftButton);
  QVERIFY(!Find<QWidget>("Panel1")->isVisible());
  QVERIFY(boxes_.empty());
}

void MainWindowTest::ClickOnNameOrMarkDoesNothing() {
  WriteData();
  form_ = ShowForm();
  for (const char* name : {"Label51", "Label76", "Label79", "Label77", "Label1"}) {
    QTest::mouseClick(Find<QLabel>(name), Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY2(Find<QWidget>("Panel1")->isVisible(), name);
  }
}

void MainWindowTest::RoundBoxTakesThreeTypedDigits() {
  WriteData();
  form_ = ShowForm();
  ClickAwayResultScreen();
  auto* edit = Find<QLineEdit>("EditNum");
  edit->setFocus();

  // Start-up's three characters stand; a fourth cannot be typed.
  edit->end(false);
  QTest::keyClicks(edit, "1");
  QCOMPARE(edit->text(), QStringLiteral(" 40"));
  // Deleting the digits leaves start-up's blank before them, and the two
  // digits typed after it both count.
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, "36");
  QCOMPARE(edit->text(), QStringLiteral(" 36"));

  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QCOMPARE(edit->selectedText(), QStringLiteral(" 36"));
  QTest::keyClicks(edit, "4a5");
  QCOMPARE(edit->text(), QStringLiteral("45"));
  QTest::keyClicks(edit, "67");
  QCOMPARE(edit->text(), QStringLiteral("456"));
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClick(edit, Qt::Key_Backspace);
  QCOMPARE(edit->text(), QStringLiteral("4"));
  QTest::keyClicks(edit, " -+");
  QCOMPARE(edit->text(), QStringLiteral("4"));
  QTest::keyClick(edit, Qt::Key_Left);
  QTest::keyClicks(edit, "3");
  QCOMPARE(edit->text(), QStringLiteral("34"));

  // Neither Enter nor Escape starts a run.
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClick(edit, Qt::Key_Enter);
  QTest::keyClick(edit, Qt::Key_Escape);
  QCOMPARE(edit->text(), QStringLiteral("34"));
  QVERIFY(!Find<QWidget>("Panel1")->isVisible());

  RunFromButton();
  QCOMPARE(Text("Label1"), QStringLiteral("34"));
}

void MainWindowTest::LevelChosenFeedsTheNextRun() {
  WriteData();
  form_ = ShowForm();
  ClickAwayResultScreen();
  auto* level = Find<QComboBox>("ShiBoriLebelBox");

  // Level 5 wants a lead of more than 30 points: matches 1 (30) and 2 (20)
  // become even too, so every round stakes 3^13 tickets.
  level->setCurrentIndex(4);
  QVERIFY(Find<QLabel>("Label79")->isVisibleTo(Find<QWidget>("Panel1")));
  RunFromButton();
  QVERIFY(!Find<QLabel>("Label79")->isVisible());
  QVERIFY(!Find<QLabel>("Label80")->isVisible());
  QCOMPARE(Text("Label37"), QStringLiteral("-"));
  QCOMPARE(Text("Label100"), QStringLiteral("絞込みレベル 5 : "));
  QCOMPARE(Text("Label101"), QStringLiteral("とにかく当てたい。"));
  QCOMPARE(Text("Label10"), QStringLiteral("掛金総額：   1275458400 円"));
}

// The level box opens its list in its own font.
void MainWindowTest::LevelListOpensInTheBoxsFont() {
  WriteData();
  form_ = ShowForm();
  ClickAwayResultScreen();
  auto* level = Find<QComboBox>("ShiBoriLebelBox");
  QCOMPARE(level->font().pixelSize(), 13);
  QCOMPARE(level->font().weight(), QFont::Bold);
  level->showPopup();
  QTRY_VERIFY(level->view()->isVisible());
  QCOMPARE(level->view()->font(), level->font());
  QCOMPARE(level->view()->window()->font(), level->font());
  QCOMPARE(level->view()->model()->rowCount(), 5);
  level->hidePopup();
  QTRY_VERIFY(!level->view()->isVisible());
}

void MainWindowTest::FileEndRunLeavesInputScreenUsable() {
  WriteData(40);
  form_ = ShowForm();
  ClickAwayResultScreen();
  Find<QLineEdit>("EditNum")->setText(QStringLiteral("99"));
  RunFromButton();

  QVERIFY(boxes_.empty());
  QVERIFY(!Find<QWidget>("Panel1")->isVisible());
  // Every round on file replayed: 32 to 40.
  QCOMPARE(Text("Label10"), QStringLiteral("掛金総額：    159432300 円"));
  QCOMPARE(Text("LabelKumi"), QStringLiteral("第 40回組み合わせ"));
  QVERIFY(Find<QLineEdit>("EditNum")->isVisible());
  QVERIFY(Find<QLineEdit>("EditNum")->isEnabled());
  QVERIFY(Find<QLabel>("Label15")->isVisible());
  QVERIFY(Find<QPushButton>("Button1")->isVisible());
  QVERIFY(Find<QAction>("N1")->isVisible());
  QVERIFY(Find<QMenu>("Main")->menuAction()->isEnabled());

  Find<QLineEdit>("EditNum")->setText(QStringLiteral("36"));
  RunFromButton();
  QCOMPARE(Text("Label1"), QStringLiteral("36"));
}

void MainWindowTest::FailedRunShowsErrorAndLeavesInputScreenUsable_data() {
  QTest::addColumn<QString>("round_text");
  QTest::addColumn<int>("bad_result_round");
  QTest::addColumn<QString>("message");
  QTest::newRow("empty round box") << QString() << 0 << QStringLiteral("'' は数値ではありません.");
  QTest::newRow("bad result byte on file")
      << QStringLiteral("38") << 34 << QStringLiteral("'x' は数値ではありません.");
}

void MainWindowTest::FailedRunShowsErrorAndLeavesInputScreenUsable() {
  QFETCH(QString, round_text);
  QFETCH(int, bad_result_round);
  QFETCH(QString, message);
  WriteData(40);
  form_ = ShowForm();
  ClickAwayResultScreen();
  const QString stake_before = Text("Label10");
  if (bad_result_round != 0) {
    std::string card = RoundCardFile(40);
    // The result byte of match 1 of that round, the line after its header.
    const size_t line = static_cast<size_t>(bad_result_round - 32) * test_support::kRoundLines + 1;
    card[line * round_card_format::kLineBytes + round_card_format::kResultOffset] = 'x';
    WriteFile("Toto.dat", card);
  }
  Find<QLineEdit>("EditNum")->setText(round_text);
  RunFromButton();

  QCOMPARE(boxes_.size(), size_t{1});
  QCOMPARE(boxes_[0].text, message);
  QCOMPARE(boxes_[0].icon, QMessageBox::Critical);
  QCOMPARE(Text("Label10"), stake_before);
  QVERIFY(!Find<QWidget>("Panel1")->isVisible());
  QVERIFY(Find<QLineEdit>("EditNum")->isVisible());
  QVERIFY(Find<QLineEdit>("EditNum")->isEnabled());
  QVERIFY(Find<QPushButton>("Button1")->isVisible());
  QVERIFY(Find<QAction>("N1")->isVisible());
  QVERIFY(Find<QMenu>("Main")->menuAction()->isEnabled());
}

void MainWindowTest::TeamBoxOffersTeamsNoOtherBoxShows() {
  WriteFile("Toto.dat", RoundCardFile(40));
  form_ = ShowForm();
  boxes_.clear();
  auto* box = Find<TeamBox>("ComboBox1");

  QStringList shown;
  connect(box, &QLineEdit::textChanged, [&shown](const QString& text) { shown << text; });
  QStringList all;
  for (int i = 0; i < 28; ++i) all << Team(i);
  QCOMPARE(OpenAndRead(box), all);
  QVERIFY(shown.contains(QStringLiteral("選択中")));
  QCOMPARE(box->text(), QStringLiteral("未選択"));
  QTest::keyClick(box->list_popup(), Qt::Key_Escape);
  QVERIFY(!box->list_popup()->isVisible());

  // After a run of 26 different teams: its own former team and the two that
  // play nowhere, in table order.
  Find<QLineEdit>("EditNum")->setText(QStringLiteral("40"));
  Find<QAction>("N1")->trigger();
  ClickAwayResultScreen();
  QCOMPARE(box->text(), Team(0));
  QCOMPARE(OpenAndRead(box), QStringList({Team(0), Team(26), Team(27)}));
  QCOMPARE(box->text(), QStringLiteral("未選択"));
  QTest::keyClick(box->list_popup(), Qt::Key_Escape);
  QCOMPARE(box->text(), QStringLiteral("未選択"));

  // Typed texts: an exact name excludes its team, a name with an ASCII
  // space in place of the full-width one excludes nothing. The teams the two
  // boxes showed before, and box 1's own, are offered again.
  Find<TeamBox>("ComboBox2")->setText(Team(26));
  Find<TeamBox>("ComboBox3")->setText(QStringLiteral("横浜Ｃ "));
  QCOMPARE(OpenAndRead(box), QStringList({Team(0), Team(1), Team(4), Team(27)}));
  QVERIFY(boxes_.empty());
}

void MainWindowTest::PickGivesBoxTheTeamNameBytes() {
  form_ = ShowForm();
  auto* box = Find<TeamBox>("ComboBox5");
  OpenAndRead(box);
  // 柏　　, third in the table; the list opens on its first entry.
  for (int i = 0; i < 2; ++i) QTest::keyClick(box->list_popup(), Qt::Key_Down);
  QTest::keyClick(box->list_popup(), Qt::Key_Return);
  QVERIFY(!box->list_popup()->isVisible());
  QCOMPARE(box->SjisText(), std::string("\x94\x90\x81\x40\x81\x40"));
  QCOMPARE(box->text(), QStringLiteral("柏　　"));
  // The mouse opens the list by the box's button, and a click on an entry
  // picks it.
  QList<QToolButton*> buttons = box->findChildren<QToolButton*>();
  QCOMPARE(buttons.size(), 1);
  QTest::mouseClick(buttons[0], Qt::LeftButton);
  QListWidget* list = box->list_popup();
  QVERIFY(list->isVisible());
  QCOMPARE(list->count(), 28);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(1)).center());
  QCOMPARE(box->SjisText(), std::string(kPickListTeams[1]));
}

void MainWindowTest::MenuLinksOpenTheirTargets() {
  WriteData();
  const QString current_dir = QDir::currentPath();
  form_ = ShowForm();
  // With the result screen up and メイン disabled, the links still work.
  for (const char* entry : {"Saport", "Help", "N3", "HP1"}) Find<QAction>(entry)->trigger();

  const QDir program_dir(QCoreApplication::applicationDirPath());
  const std::vector<QUrl> expected = {
      QUrl(QStringLiteral("https://support.test/kanaboshi")),
      QUrl::fromLocalFile(program_dir.absoluteFilePath(QStringLiteral("help.html"))),
      QUrl::fromLocalFile(program_dir.absoluteFilePath(QStringLiteral("info.html"))),
      QUrl(QStringLiteral("http://maker.test/")),
  };
  QCOMPARE(opened_, expected);
  QCOMPARE(QDir::currentPath(), current_dir);
  QVERIFY(boxes_.empty());
}

void MainWindowTest::LocalPagesLieInProgramDirectory() {
  QCOMPARE(MenuLinkTarget(MenuLink::kHelpPage, QStringLiteral("/opt/Tools/Pools"), {}),
           QUrl(QStringLiteral("file:///opt/Tools/Pools/help.html")));
  QCOMPARE(MenuLinkTarget(MenuLink::kInfoPage, QStringLiteral("/opt/Tools/Pools/"), {}),
           QUrl(QStringLiteral("file:///opt/Tools/Pools/info.html")));
  QCOMPARE(MenuLinkTarget(MenuLink::kHelpPage, QStringLiteral("/"), {}),
           QUrl(QStringLiteral("file:///help.html")));
  // The build puts both pages beside the program.
  for (const char* page : {"help.html", "info.html"}) {
    QVERIFY2(QDir(QStringLiteral(KANABOSHI_PROGRAM_DIR)).exists(QLatin1String(page)), page);
  }
}

namespace {

QString ReadHelpPage() {
  QFile page(
      QDir(QStringLiteral(KANABOSHI_PROGRAM_DIR)).absoluteFilePath(QStringLiteral("help.html")));
  if (!page.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(page.readAll());
}

// The text of every heading of the built help page, its tags left out.
QStringList HelpHeadings() {
  static const QRegularExpression heading(QStringLiteral("<h[1-6]>(.*?)</h[1-6]>"));
  static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
  QStringList headings;
  for (const QRegularExpressionMatch& match : heading.globalMatch(ReadHelpPage())) {
    headings << match.captured(1).remove(tag);
  }
  return headings;
}

}  // namespace

// Every entry of the menus データ and 分析 opens a dialog or outputs the
// run; the help page the build makes from docs/ has a heading naming each,
// so that an entry added without its documentation stops here.
void MainWindowTest::HelpPageCoversEveryDialogOfTheMenus() {
  form_ = std::make_unique<TMainForm>(Services());
  const QStringList headings = HelpHeadings();
  QVERIFY(!headings.isEmpty());
  static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|\\.\\.\\.$"));
  for (const char* menu : {"DataMenu", "AnalysisMenu"}) {
    for (const QAction* entry : Find<QMenu>(menu)->actions()) {
      if (entry->isSeparator()) continue;
      const QString caption = QString(entry->text()).remove(mnemonic);
      QVERIFY2(std::any_of(headings.begin(), headings.end(),
                           [&](const QString& text) { return text.contains(caption); }),
               qPrintable(caption));
    }
  }
}

void MainWindowTest::HelpPagePicturesLieBesideIt() {
  static const QRegularExpression image(QStringLiteral("<img src=\"([^\"]+)\""));
  const QDir program_dir(QStringLiteral(KANABOSHI_PROGRAM_DIR));
  bool any = false;
  for (const QRegularExpressionMatch& match : image.globalMatch(ReadHelpPage())) {
    any = true;
    QVERIFY2(program_dir.exists(match.captured(1)), qPrintable(match.captured(1)));
  }
  QVERIFY(any);
}

void MainWindowTest::WindowHasDesignLayout() {
  // Never shown, so that no start-up run changes a design value.
  form_ = std::make_unique<TMainForm>(Services());
  QCOMPARE(form_->windowTitle(), QStringLiteral("Kanaboshi Ver1.0"));
  QCOMPARE(form_->centralWidget()->size(), QSize(483, 411));
  QCOMPARE(form_->minimumSize(), form_->maximumSize());
  const Qt::WindowFlags flags = form_->windowFlags();
  QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
  QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  QVERIFY(flags & Qt::WindowCloseButtonHint);

  // Panels back to front, at their places.
  QStringList panels;
  for (QWidget* child :
       form_->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    panels << child->objectName();
  }
  QCOMPARE(panels, QStringList({"Panel2", "Panel3", "Panel4", "Panel1"}));
  QCOMPARE(Find<QWidget>("Panel4")->geometry(), QRect(-4, 0, 269, 411));
  QCOMPARE(Find<QWidget>("Panel1")->geometry(), QRect(0, 0, 481, 411));
  QVERIFY(!Find<QWidget>("Panel1")->isEnabled());
  QCOMPARE(Find<QWidget>("ComboBox13")->geometry(), QRect(28, 328, 80, 20));
  QCOMPARE(Find<QWidget>("ComboBox26")->geometry(), QRect(129, 328, 80, 20));
  QCOMPARE(Find<QWidget>("Label34")->geometry(), QRect(8, 332, 14, 13));
  QCOMPARE(Find<QWidget>("Label63")->pos(), QPoint(248, 284));
  QCOMPARE(Find<QWidget>("Label70")->pos(), QPoint(292, 164));

  // Fonts by pixel height and weight.
  struct FontCase {
    const char* name;
    int pixels;
    bool bold;
  };
  for (const FontCase& c :
       {FontCase{"LabelKumi", 21, true}, FontCase{"Label15", 13, false},
        FontCase{"Button1", 16, true}, FontCase{"ShiBoriLebelBox", 13, true},
        FontCase{"Label1", 21, true}, FontCase{"Label92", 19, true}, FontCase{"Label12", 35, true},
        FontCase{"Label101", 15, true}, FontCase{"Label51", 12, false}}) {
    const QFont font = Find<QWidget>(c.name)->font();
    QVERIFY2(font.pixelSize() == c.pixels && font.bold() == c.bold, c.name);
  }

  // Keyboard order of the input screen.
  QStringList chain;
  QWidget* w = Find<QWidget>("ComboBox1");
  for (int i = 0; i < 29; ++i, w = w->nextInFocusChain()) {
    while (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) w = w->nextInFocusChain();
    chain << w->objectName();
  }
  QStringList expected;
  for (int i = 1; i <= 26; ++i) expected << QStringLiteral("ComboBox%1").arg(i);
  expected << "Button1"
           << "EditNum"
           << "ShiBoriLebelBox";
  QCOMPARE(chain, expected);

  // The menu bar: captions, order, states; データ and 分析 follow the design's
  // menus.
  QStringList bar;
  for (QAction* a : form_->menuBar()->actions()) bar << a->objectName() + "=" + a->text();
  QCOMPARE(bar, QStringList({"Main=メイン", "N5=サポート", "Help=ヘルプ", "N2=ﾎｰﾑﾍﾟｰｼﾞ",
                             "DataMenu=データ(&D)", "AnalysisMenu=分析(&A)"}));
  const auto entries = [this](const char* menu) {
    QStringList list;
    for (QAction* a : Find<QMenu>(menu)->actions()) {
      list << a->objectName() + "=" + a->text() + (a->isEnabled() ? "" : " (disabled)");
    }
    return list;
  };
  QCOMPARE(entries("Main"), QStringList({"N1=予想", "Exit1=終了"}));
  QCOMPARE(entries("N5"), QStringList({"Saport=サポート", "Update=選手データ更新 (disabled)"}));
  QCOMPARE(entries("N2"), QStringList({"N3=情報", "HP1=Tsukishiro HomePageへ"}));
  QCOMPARE(Find<QComboBox>("ShiBoriLebelBox")->currentIndex(), -1);
  QCOMPARE(Find<QComboBox>("ShiBoriLebelBox")->count(), 5);
  QVERIFY(!Find<QComboBox>("ShiBoriLebelBox")->isEditable());
}

void MainWindowTest::ExitClosesWindow() {
  WriteData();
  form_ = ShowForm();
  ClickAwayResultScreen();
  Find<QAction>("Exit1")->trigger();
  QVERIFY(!form_->isVisible());
  QVERIFY(boxes_.empty());
}

// The window draws its pictures without the panel beneath them.
void MainWindowTest::WindowPicturesAreOpaque() {
  const auto is_opaque_at = [](const PicturePixels& pixels, int x, int y) {
    return qAlpha(pixels.pixels[y * pixels.width + x]) == 255;
  };
  for (const PictureData* picture : {&pictures::kMarkSheet, &pictures::kTenColumnSheet,
                                     &pictures::kProductLogo, &pictures::kMakerLogo}) {
    for (const PicturePixels* pixels : {&picture->one_x, &picture->two_x}) {
      QVERIFY(pixels->opaque);
      for (int y = 0; y < pixels->height; ++y) {
        for (int x = 0; x < pixels->width; ++x) QVERIFY(is_opaque_at(*pixels, x, y));
      }
    }
  }
  // The icon does have a transparent background, so the check can fail.
  QVERIFY(!is_opaque_at(pictures::kIcon.one_x, 0, 0));
  QVERIFY(!is_opaque_at(pictures::kIcon.two_x, 0, 0));
  QVERIFY(!pictures::kIcon.one_x.opaque);
}

// Each control and menu command that takes input does something a user can
// see when used. The level box alone acts on nothing: the next run reads it;
// 選手データ更新 stays disabled.
void MainWindowTest::EveryInputControlActs() {
  WriteData();
  form_ = ShowForm();
  QStringList taking_input;
  for (const QWidget* widget : form_->centralWidget()->findChildren<QWidget*>()) {
    const QString name = widget->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !TakesInput(widget)) continue;
    if (name != QLatin1String("ShiBoriLebelBox")) taking_input << name;
  }
  for (QAction* entry : form_->menuBar()->actions()) {
    const QList<QAction*> commands = entry->menu() ? entry->menu()->actions() : QList{entry};
    for (const QAction* command : commands) {
      if (!command->isSeparator()) taking_input << command->objectName();
    }
  }
  QVERIFY(!Find<QAction>("Update")->isEnabled());
  taking_input.removeOne(QStringLiteral("Update"));
  // The walk reaches every kind of control: edits, drop-downs, the button,
  // pictures, labels and menu commands, on the bar and in menus.
  for (const char* name :
       {"EditNum", "ComboBox26", "Button1", "Image4", "Label92", "Help", "HP1", "PrintSheet"}) {
    QVERIFY2(taking_input.contains(QLatin1String(name)), name);
  }
  for (const QString& name : taking_input) {
    form_ = ShowForm();
    QVERIFY2(Acts(name.toLatin1().constData()), qPrintable(name));
  }
}

// Uses the control `name` of a window just shown as a user would, from the
// screen it lies on, and tells whether anything a user sees changed.
bool MainWindowTest::Acts(const char* name) {
  QObject* control = Find<QObject>(name);
  auto* widget = qobject_cast<QWidget*>(control);
  if ((widget && Find<QWidget>("Panel4")->isAncestorOf(widget)) || qstrcmp(name, "N1") == 0) {
    ClickAwayResultScreen();
  }
  if (auto* box = qobject_cast<TeamBox*>(control)) return !OpenAndRead(box).isEmpty();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    // Only digits get in.
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("4x"));
    return edit->text() == QLatin1String("4");
  }
  const QStringList before = Observed();
  if (auto* command = qobject_cast<QAction*>(control)) {
    command->trigger();
  } else {
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(20, 10));
  }
  // An analysis dialog opens itself once its figures are computed.
  const bool acted = QTest::qWaitFor([&] { return Observed() != before; });
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != form_.get() && qobject_cast<QDialog*>(window)) window->close();
  }
  return acted;
}

// What a user sees of the window and beside it, and what it asked of the
// desktop.
QStringList MainWindowTest::Observed() {
  QStringList seen = {QString::number(opened_.size()), QString::number(boxes_.size()),
                      QString::number(dialogs_asked_), QString::number(form_->isVisible()),
                      QString::number(Find<QWidget>("Panel1")->isVisible())};
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible()) seen << window->metaObject()->className();
  }
  return seen;
}

QStringList MainWindowTest::UnfittedLabels(const char* panel) {
  QStringList unfitted;
  for (const TextLabel* label : Find<QWidget>(panel)->findChildren<TextLabel*>()) {
    if (label->size() != label->sizeHint()) unfitted << label->objectName();
  }
  return unfitted;
}

// A label sized to its text fits it whenever it can be seen: the result
// screen's at once, the others once the result screen is out of the way.
void MainWindowTest::LabelsFitTheirTextsOnceInSight() {
  WriteData();
  form_ = ShowForm();
  QCOMPARE(UnfittedLabels("Panel1"), QStringList());
  ClickAwayResultScreen();
  for (const char* panel : {"Panel1", "Panel2", "Panel4"}) {
    QCOMPARE(UnfittedLabels(panel), QStringList());
  }

  // Texts that a run changes while the input screen is in sight: the file
  // ends without a round to show.
  Find<QLineEdit>("EditNum")->setText(QStringLiteral("99"));
  RunFromButton();
  QVERIFY(!Find<QWidget>("Panel1")->isVisible());
  QCOMPARE(UnfittedLabels("Panel2"), QStringList());

  // A start-up that shows no result screen, for want of ratings, fits them
  // before the first frame.
  form_.reset();
  std::filesystem::remove(dir_->path() / "Kanaboshi.dat");
  form_ = ShowForm();
  QCOMPARE(boxes_.size(), size_t{1});
  QVERIFY(!Find<QWidget>("Panel1")->isVisible());
  QCOMPARE(UnfittedLabels("Panel4"), QStringList());
  QCOMPARE(UnfittedLabels("Panel2"), QStringList());
}

QStringList MainWindowTest::TabCycle() {
  QStringList visited;
  QWidget* first = QApplication::focusWidget();
  for (QWidget* w = first; w && visited.size() < 100;) {
    visited << w->objectName();
    QTest::keyClick(w, Qt::Key_Tab);
    w = QApplication::focusWidget();
    if (w == first) break;
  }
  return visited;
}

QStringList MainWindowTest::UnnamedControls() {
  QList<QAccessibleInterface*> shown;
  CollectShown(QAccessible::queryAccessibleInterface(form_.get()), &shown);
  QStringList unnamed;
  for (QAccessibleInterface* node : shown) {
    QObject* object = node->object();
    // The two containers that only hold the panels and the menus.
    if (object == form_->centralWidget() || object == form_->menuBar()) continue;
    if (node->text(QAccessible::Name).isEmpty()) {
      unnamed << (object ? QLatin1String(object->metaObject()->className()) + QLatin1Char(' ') +
                               object->objectName()
                         : QStringLiteral("?"));
    }
  }
  return unnamed;
}

// Each control tells a screen reader what it is or holds, team boxes their
// side and match, so that one control is told from another.
void MainWindowTest::ScreenReaderHasANameForEveryControlShown() {
  WriteData();
  form_ = ShowForm();
  QCOMPARE(UnnamedControls(), QStringList());
  ClickAwayResultScreen();
  QCOMPARE(UnnamedControls(), QStringList());

  struct NameCase {
    const char* control;
    const char* name;
  };
  for (const NameCase& c : {
           NameCase{"Panel4", "入力画面"},
           NameCase{"ComboBox1", "ホーム 1"},
           NameCase{"ComboBox26", "アウェイ 13"},
           NameCase{"Label37", "予想 1：1"},
           NameCase{"Label39", "予想 3：-"},
           NameCase{"EditNum", "予想回"},
           NameCase{"Button1", "ｔｏｔｏ　予想"},
           NameCase{"Label12", "回収率：4"},
           NameCase{"Image4", "マークシート"},
           NameCase{"Label1", "開催回：40"},
           NameCase{"Label77", "開催回 十の位：4"},
           NameCase{"Label80", "マーク 2：2"},
           NameCase{"Image2", "Kanaboshi のロゴ"},
       }) {
    QCOMPARE(AccessibleName(Find<QObject>(c.control)), QString::fromUtf8(c.name));
  }
  const QList<QToolButton*> list_buttons =
      Find<TeamBox>("ComboBox14")->findChildren<QToolButton*>();
  QCOMPARE(list_buttons.size(), 1);
  QCOMPARE(AccessibleName(list_buttons[0]), QStringLiteral("アウェイ 1 の一覧"));
  // A drop-down list is named by its caption on Linux, which reads the
  // label relation.
  QAccessibleInterface* level =
      QAccessible::queryAccessibleInterface(Find<QObject>("ShiBoriLebelBox"));
  const auto labels = level->relations(QAccessible::Label);
  QCOMPARE(labels.size(), 1);
  QCOMPARE(labels[0].first->text(QAccessible::Name), QStringLiteral("絞込みレベル："));

  // No two controls that take input share a name.
  QStringList input_names;
  for (QWidget* widget : form_->centralWidget()->findChildren<QWidget*>()) {
    if (widget->isVisible() && TakesInput(widget)) input_names << AccessibleName(widget);
  }
  QCOMPARE(input_names.removeDuplicates(), 0);
}

// Tab visits the input screen in its design order, then the result screen's
// picture and bar, skipping what is hidden; every control shown that takes
// input is among them.
void MainWindowTest::TabReachesEveryInputControlInOrder() {
  WriteData();
  form_ = ShowForm();
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  QStringList boxes;
  for (int i = 1; i <= 26; ++i) boxes << QStringLiteral("ComboBox%1").arg(i);

  // The result screen comes up with the keyboard on its bar.
  QCOMPARE(QApplication::focusWidget(), Find<QWidget>("Label92"));
  QStringList expected = QStringList{"Label92"} + boxes + QStringList{"ShiBoriLebelBox", "Image4"};
  QCOMPARE(TabCycle(), expected);

  ClickAwayResultScreen();
  QCOMPARE(QApplication::focusWidget(), Find<QWidget>("Button1"));
  const QStringList cycle = TabCycle();
  expected = QStringList{"Button1", "EditNum", "ShiBoriLebelBox"} + boxes;
  QCOMPARE(cycle, expected);
  for (const QWidget* widget : form_->centralWidget()->findChildren<QWidget*>()) {
    if (widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus) {
      QVERIFY2(cycle.contains(widget->objectName()), qPrintable(widget->objectName()));
    }
  }
}

// Enter or Space on the result screen's bar or picture does what a click
// does.
void MainWindowTest::KeyboardLeadsBackFromResultScreen() {
  WriteData();
  form_ = ShowForm();
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  auto* result_screen = Find<QWidget>("Panel1");

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QVERIFY(!result_screen->isVisible());
  QCOMPARE(QApplication::focusWidget(), Find<QWidget>("Button1"));

  RunFromButton();
  QVERIFY(result_screen->isVisible());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QCOMPARE(QApplication::focusWidget(), Find<QWidget>("Image4"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QVERIFY(!result_screen->isVisible());
  // Escape leaves it too, wherever the focus is; other keys do nothing.
  RunFromButton();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
  QVERIFY(result_screen->isVisible());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QVERIFY(!result_screen->isVisible());
  QCOMPARE(QApplication::focusWidget(), Find<QWidget>("Button1"));
  // On the input screen, Return on the focused button runs the prediction.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QVERIFY(result_screen->isVisible());
  QVERIFY(boxes_.empty());
}

void MainWindowTest::F1OpensHelpAndAPageThatCannotOpenIsTold() {
  WriteData();
  form_ = ShowForm();
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  const QString help_page =
      QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("help.html"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  QCOMPARE(opened_, std::vector<QUrl>{QUrl::fromLocalFile(help_page)});
  QVERIFY(boxes_.empty());

  urls_open_ = false;
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  Find<QAction>("Saport")->trigger();
  QCOMPARE(boxes_.size(), size_t{2});
  QCOMPARE(boxes_[0].icon, QMessageBox::Critical);
  QCOMPARE(boxes_[0].text,
           QStringLiteral(
               "ページ %1 を開けませんでした。ページを表示するブラウザがないか、起動できません。")
               .arg(help_page));
  QVERIFY(boxes_[1].text.startsWith(QStringLiteral("ページ https://support.test/kanaboshi を")));
}

// Qt's own dialogs carry their Japanese texts, whatever the locale: the
// tests run in the C locale.
void MainWindowTest::QtsOwnDialogsSpeakJapanese() {
  QFileDialog files;
  files.setOption(QFileDialog::DontUseNativeDialog);
  auto* buttons = files.findChild<QDialogButtonBox*>();
  QVERIFY(buttons);
  QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
  QMessageBox question(QMessageBox::Question, QString(), QString(),
                       QMessageBox::Yes | QMessageBox::No);
  QCOMPARE(question.button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
}

// What the core raises in a handler is shown, and goes no further.
void MainWindowTest::FailureAtHandlersEdgeEndsInErrorBox() {
  const MessageBoxRunner run = Services().run_message_box;
  RunGuarded(run, nullptr, [] { throw IoError(ENOENT); });
  RunGuarded(run, nullptr, [] { throw std::bad_alloc(); });
  RunGuarded(run, nullptr, [] {});

  QCOMPARE(boxes_.size(), size_t{2});
  QCOMPARE(boxes_[0].text, QStringLiteral("ファイルが見つかりません."));
  QCOMPARE(boxes_[1].text, QStringLiteral("メモリが足りません."));
  for (const ShownBox& box : boxes_) {
    QCOMPARE(box.caption, QStringLiteral("Kanaboshi"));
    QCOMPARE(box.icon, QMessageBox::Critical);
  }
}

}  // namespace kanaboshi

QTEST_MAIN(kanaboshi::MainWindowTest)
#include "main_window_test.moc"
