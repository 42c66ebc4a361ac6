// The data menu driven through the real window on the offscreen platform:
// each command's dialog or question, and the bytes it leaves in the files.
#include <QAction>
#include <QComboBox>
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
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "app/data_check_dialog.h"
#include "app/main_form.h"
#include "app/ratings_dialog.h"
#include "app/refit_dialog.h"
#include "app/results_dialog.h"
#include "app/sjis_text.h"
#include "app/start_up.h"
#include "app/team_box.h"
#include "app/window_services.h"
#include "data/data_history.h"
#include "data/round_card_format.h"
#include "predict/rating_refit.h"
#include "tests/app/show_window.h"
#include "tests/child_process.h"
#include "tests/test_files.h"

namespace kanaboshi {
namespace {

using testing::HeaderLine;
using testing::kTeamsUtf8;
using testing::MatchLine;
using testing::PrizeLine;
using testing::RatingLine;
using testing::RoundLines;
using testing::TestMatch;

struct ShownBox {
  QString text;
  QMessageBox::Icon icon;
  bool ok_is_default;  // Return takes OK
};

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
    matches.push_back({std::string(kTeamsUtf8[2 * k]), std::string(kTeamsUtf8[2 * k + 1]), result});
  }
  return matches;
}

// Rounds 32 to 38 decided, 39 and 40 open.
std::string RoundCardFile() {
  std::string file;
  for (int round = 32; round <= 40; ++round) {
    file += RoundLines(round, Matches(round < 39 ? (round % 2 ? '1' : '2') : '-'), 1000000, 50000,
                       5000);
  }
  return file;
}

// A round as the window registers it: results "-", prizes 0.
std::string RegisteredRound(int round, const std::vector<TestMatch>& matches) {
  std::string lines = HeaderLine(round);
  for (const TestMatch& match : matches) lines += MatchLine(match);
  return lines + PrizeLine(1, "0") + PrizeLine(2, "0") + PrizeLine(3, "0");
}

}  // namespace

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
  void ResultsDialogWritesTheRoundsResultsAndPrizes();
  void ResultsDialogShowsAnyRoundChosen();
  void RatingsEditWritesOnlyTheChangedNumbers();
  void EscapeAsksBeforeTypedChangesAreLost_data();
  void EscapeAsksBeforeTypedChangesAreLost();
  void RefitSavesOnlyWhenAccepted();
  void ReturnInARefitRangeBoxComputesAndNeverSaves();
  void CheckListsAShiftedLine();
  void CheckWithoutFaultsSaysSo();
  void SaveIntoReadOnlyFolderShowsErrorAndChangesNothing();
  void UndoAsksThenRestoresTheFilesBeforeTheLastChange();
  void DialogsFitTheSmallestScreen();
  void WeeklyRoutineOnTheSample();

 private:
  WindowServices Services();
  void ShowForm();
  template <class T>
  T* Find(const char* name) {
    T* child = form_->findChild<T*>(QLatin1String(name));
    if (!child) qFatal("no control %s", name);
    return child;
  }
  template <class T>
  T* Child(QObject* parent, const char* name) {
    T* child = parent->findChild<T*>(QLatin1String(name));
    if (!child) qFatal("no control %s", name);
    return child;
  }
  void Trigger(const char* entry) { Find<QAction>(entry)->trigger(); }
  void SetBox(int index, const QString& text) {
    Find<TeamBox>(QByteArray("ComboBox" + QByteArray::number(index)).constData())->setText(text);
  }

  std::unique_ptr<testing::ScratchDir> dir_;
  std::unique_ptr<TMainForm> form_;
  std::vector<ShownBox> boxes_;
  QMessageBox::StandardButton answer_ = QMessageBox::Ok;
};

void DataMenuTest::initTestCase() { SetUpApplication(); }

void DataMenuTest::init() {
  boxes_.clear();
  answer_ = QMessageBox::Ok;
  dir_ = std::make_unique<testing::ScratchDir>();
  dir_->Write("Kanaboshi.dat", RatingsFile());
  dir_->Write("Toto.dat", RoundCardFile());
}

void DataMenuTest::cleanup() {
  form_.reset();
  dir_.reset();
}

WindowServices DataMenuTest::Services() {
  return {
      .data_folder = {dir_->path()},
      // Records the box and answers it as the user would with `answer_`.
      .run_message_box =
          [this](QMessageBox& box) {
            boxes_.push_back(
                {box.text(), box.icon(), box.defaultButton() == box.button(QMessageBox::Ok)});
            if (QAbstractButton* button = box.button(answer_)) button->click();
          },
      .open_url = [](const QUrl&) { return true; },
      .addresses = {},
      .ask_save_path = [](QWidget*, const QString&, const QStringList&) { return QString(); },
      .run_print_dialog = [](QWidget*, QPrinter&) { return false; },
  };
}

void DataMenuTest::ShowForm() {
  form_ = std::make_unique<TMainForm>(Services());
  QVERIFY(testing::ShowAndSettle(form_.get()));
}

void DataMenuTest::DataMenuFollowsTheDesignMenus() {
  ShowForm();
  const QList<QAction*> bar = form_->menuBar()->actions();
  QCOMPARE(bar.size(), 6);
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
                                 QStringLiteral("PrintSheet マークシートを印刷(&P)...")}));
  QCOMPARE(Find<QAction>("RegisterRound")->property("OnClick").toString(),
           QStringLiteral("RegisterRoundClick"));
}

// The weekly path: the red bar, Alt+D, A, Return.
void DataMenuTest::AltDThenARegistersTheBoxesAsTheNextRound() {
  ShowForm();
  const std::string before = dir_->Read("Toto.dat");
  QTest::mouseClick(Find<QWidget>("Label92"), Qt::LeftButton);
  QTest::keyClick(form_.get(), Qt::Key_D, Qt::AltModifier);
  auto* menu = Find<QMenu>("DataMenu");
  QTRY_VERIFY(menu->isVisible());
  QTest::keyClick(menu, Qt::Key_A);

  QCOMPARE(boxes_.size(), size_t{1});
  QCOMPARE(boxes_[0].icon, QMessageBox::Question);
  // The boxes showed round 39, where the start-up run stopped, and every
  // round of the file has that card: Return would cancel.
  QVERIFY(!boxes_[0].ok_is_default);
  QVERIFY(boxes_[0].text.startsWith(QStringLiteral("この組み合わせは第40回と同じです。")));
  QVERIFY(boxes_[0].text.contains(QStringLiteral("次の組み合わせを第41回として登録しますか？")));
  QCOMPARE(dir_->Read("Toto.dat"), before + RegisteredRound(41, Matches('-')));
  QCOMPARE(dir_->Read("Toto.dat.bak"), before);
  // The start-up sequence ran again and found the new last round.
  QCOMPARE(Find<QLineEdit>("EditNum")->text(), QStringLiteral(" 41"));
  QVERIFY(Find<QWidget>("Panel1")->isVisible());
}

void DataMenuTest::ANewCardIsRegisteredOnReturn() {
  ShowForm();
  // Match 1 the other way round: a card no round has.
  SetBox(1, QString::fromUtf8(kTeamsUtf8[1]));
  SetBox(14, QString::fromUtf8(kTeamsUtf8[0]));
  const std::string before = dir_->Read("Toto.dat");
  Trigger("RegisterRound");
  QCOMPARE(boxes_.size(), size_t{1});
  QVERIFY(boxes_[0].ok_is_default);
  QVERIFY(boxes_[0].text.startsWith(QStringLiteral("次の組み合わせを第41回として登録しますか？")));
  std::vector<TestMatch> matches = Matches('-');
  std::swap(matches[0].home_utf8, matches[0].away_utf8);
  QCOMPARE(dir_->Read("Toto.dat"), before + RegisteredRound(41, matches));
}

void DataMenuTest::CancelledRegistrationChangesNothing() {
  ShowForm();
  answer_ = QMessageBox::Cancel;
  const std::string before = dir_->Read("Toto.dat");
  Trigger("RegisterRound");
  QCOMPARE(boxes_.size(), size_t{1});
  QCOMPARE(dir_->Read("Toto.dat"), before);
  QVERIFY(!dir_->Exists("Toto.dat.bak"));
}

void DataMenuTest::RegistrationRefusesWhatTheFileCannotTake_data() {
  QTest::addColumn<int>("box");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("last_round");
  QTest::addColumn<QString>("message");
  QTest::newRow("no team chosen") << 5 << QStringLiteral("未選択") << 40
                                  << QStringLiteral(
                                         "チーム「未選択」は Kanaboshi.dat にありません.");
  QTest::newRow("not rated") << 20 << QStringLiteral("東京") << 40
                             << QStringLiteral("チーム「東京」は Kanaboshi.dat にありません.");
  QTest::newRow("team twice") << 14 << FromSjis(testing::Team(kTeamsUtf8[0])) << 40
                              << QStringLiteral("チーム「鹿島」が二度出ています.");
  QTest::newRow("past 999") << 0 << QString() << 999
                            << QStringLiteral(
                                   "次の回は第1000回で、999 を超えるため追加できません.");
}

void DataMenuTest::RegistrationRefusesWhatTheFileCannotTake() {
  QFETCH(int, box);
  QFETCH(QString, text);
  QFETCH(int, last_round);
  QFETCH(QString, message);
  if (last_round == 999) dir_->Write("Toto.dat", RoundCardFile() + HeaderLine(999));
  ShowForm();
  boxes_.clear();
  if (box) SetBox(box, text);
  const std::string before = dir_->Read("Toto.dat");
  Trigger("RegisterRound");
  QCOMPARE(boxes_.size(), size_t{1});  // the refusal, before any question
  QCOMPARE(boxes_[0].icon, QMessageBox::Critical);
  QCOMPARE(boxes_[0].text, message);
  QCOMPARE(dir_->Read("Toto.dat"), before);
  QVERIFY(!dir_->Exists("Toto.dat.bak"));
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
    result->setCurrentText(k == 2   ? QStringLiteral("0")
                           : k == 3 ? QStringLiteral("2")
                                    : QStringLiteral("1"));
  }
  Child<QSpinBox>(dialog, "Prize1")->setValue(123456789);
  Child<QSpinBox>(dialog, "Prize2")->setValue(45000);
  Child<QSpinBox>(dialog, "Prize3")->setValue(0);
  QTest::keyClick(Child<QSpinBox>(dialog, "Prize3"), Qt::Key_Return);

  std::vector<TestMatch> matches = Matches('1');
  matches[1].result = '0';
  matches[2].result = '2';
  std::string expected;
  for (int round = 32; round <= 40; ++round) {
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
  QCOMPARE(choice->count(), 9);
  choice->setCurrentIndex(1);  // round 33: all "1"
  QCOMPARE(Child<QComboBox>(dialog, "Result13")->currentText(), QStringLiteral("1"));
  QCOMPARE(Child<QSpinBox>(dialog, "Prize2")->value(), 50000);
  QVERIFY(dialog->findChildren<QLabel*>().size() > 26);
  const QStringList texts = [&] {
    QStringList all;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) all << label->text();
    return all;
  }();
  QVERIFY(texts.contains(FromSjis(testing::Team(kTeamsUtf8[25]))));
  // Escape leaves the file alone.
  QTest::keyClick(choice, Qt::Key_Escape);
  QTRY_VERIFY(!form_->findChild<ResultsDialog*>());
  QCOMPARE(dir_->Read("Toto.dat"), RoundCardFile());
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
  QCOMPARE(boxes_.size(), size_t{1});
  std::tie(dialog, spin) = open();
  spin->setValue(spin->value() + 1);
  answer_ = QMessageBox::Discard;
  QTest::keyClick(spin, Qt::Key_Escape);
  QTRY_VERIFY(!form_->findChild<QDialog*>(dialog_name));
  QCOMPARE(boxes_.size(), size_t{2});
  QCOMPARE(dir_->Read("Toto.dat"), RoundCardFile());
  QCOMPARE(dir_->Read("Kanaboshi.dat"), RatingsFile());
}

void DataMenuTest::RatingsEditWritesOnlyTheChangedNumbers() {
  ShowForm();
  Trigger("EditRatings");
  auto* dialog = Find<RatingsDialog>("RatingsDialog");
  auto* table = Child<QTableWidget>(dialog, "RatingsTable");
  QCOMPARE(table->rowCount(), 28);
  QCOMPARE(table->item(1, 0)->text(), FromSjis(testing::Team(kTeamsUtf8[1])));
  auto* base0 = qobject_cast<QSpinBox*>(table->cellWidget(0, 1));
  auto* home2 = qobject_cast<QSpinBox*>(table->cellWidget(2, 2));
  QCOMPARE(qobject_cast<QSpinBox*>(table->cellWidget(1, 1))->value(), 7);
  QCOMPARE(base0->maximum(), 99);
  QCOMPARE(base0->minimum(), -9);
  base0->setValue(45);
  home2->setValue(-3);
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
  QCOMPARE(dir_->Read("Kanaboshi.dat"), expected);
  QCOMPARE(dir_->Read("Kanaboshi.dat.bak"), RatingsFile());
  QVERIFY(boxes_.empty());
}

void DataMenuTest::RefitSavesOnlyWhenAccepted() {
  // The core's refit of a copy is what the window must write.
  testing::ScratchDir copy;
  copy.Write("Kanaboshi.dat", RatingsFile());
  copy.Write("Toto.dat", RoundCardFile());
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
  QCOMPARE(dir_->Read("Kanaboshi.dat"), RatingsFile());  // nothing saved yet

  QTest::mouseClick(Child<QPushButton>(dialog, "SaveButton"), Qt::LeftButton);
  QCOMPARE(dir_->Read("Kanaboshi.dat"), copy.Read("Kanaboshi.dat"));
  QVERIFY(dir_->Read("Kanaboshi.dat") != RatingsFile());
  // The ratings table shows the new numbers.
  auto* rows = Child<QTableWidget>(ratings, "RatingsTable");
  QCOMPARE(qobject_cast<QSpinBox*>(rows->cellWidget(0, 1))->value(), *refit.teams[0].new_base);

  // A refit cancelled writes nothing.
  const std::string saved = dir_->Read("Kanaboshi.dat");
  QTest::mouseClick(Child<QPushButton>(ratings, "RefitButton"), Qt::LeftButton);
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
  QVERIFY(!save->isEnabled());  // the figures shown are still those of 32 to 38
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    QTest::keyClick(to, key);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dir_->Read("Kanaboshi.dat"), RatingsFile());
    QVERIFY(save->isEnabled());
  }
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
  QVERIFY(list->topLevelItemCount() > 0);
  const QTreeWidgetItem* first = list->topLevelItem(0);
  QCOMPARE(first->text(0), QStringLiteral("Kanaboshi.dat"));
  QCOMPARE(first->text(1), QStringLiteral("4"));
  QVERIFY(!first->text(2).isEmpty());
}

void DataMenuTest::CheckWithoutFaultsSaysSo() {
  ShowForm();
  Trigger("DataCheck");
  auto* dialog = Find<DataCheckDialog>("DataCheckDialog");
  QVERIFY(!dialog->findChild<QTreeWidget*>());
  QCOMPARE(Child<QLabel>(dialog, "CheckSummary")->text(),
           QStringLiteral("データファイルに問題は見つかりませんでした。"));
}

// Run as a plain user in a child process, so that the folder's rights bind
// also when the tests run as root.
void DataMenuTest::SaveIntoReadOnlyFolderShowsErrorAndChangesNothing() {
  testing::OpenToOthers(dir_->path());
  ShowForm();
  std::filesystem::permissions(dir_->path(),
                               std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  const std::string shown = testing::RunInChild([&] {
    testing::DropRootRights();
    boxes_.clear();
    Trigger("RegisterRound");
    Trigger("EnterResults");
    QTest::mouseClick(Child<QPushButton>(Find<ResultsDialog>("ResultsDialog"), "SaveButton"),
                      Qt::LeftButton);
    std::string texts;
    for (const ShownBox& box : boxes_) {
      texts += (box.icon == QMessageBox::Critical ? "E " : "Q ") +
               box.text.section(QLatin1Char('\n'), 0, 0).toStdString() + "\n";
    }
    return texts;
  });
  std::filesystem::permissions(dir_->path(), std::filesystem::perms::all);
  QCOMPARE(QString::fromStdString(shown),
           QStringLiteral("Q この組み合わせは第40回と同じです。"
                          "同じ組み合わせをもう一度登録することになります。\n"
                          "E Kanaboshi.lock：ファイルへのアクセスが拒否されました.\n"
                          "E Kanaboshi.lock：ファイルへのアクセスが拒否されました.\n"));
  QCOMPARE(dir_->Read("Toto.dat"), RoundCardFile());
  QCOMPARE(std::distance(std::filesystem::directory_iterator(dir_->path()),
                         std::filesystem::directory_iterator()),
           2);
}

// 元に戻す after a save in the results dialog: nothing to undo at first,
// then the change named in the question, the files as before, and the
// window's figures read again.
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
  const QString time = QString::fromLatin1(ListDataVersions(dir_->path()).front().time);

  answer_ = QMessageBox::Cancel;
  Trigger("UndoChange");
  QCOMPARE(boxes_.size(), size_t{1});
  QCOMPARE(boxes_[0].icon, QMessageBox::Question);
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
  // The undo is undone in turn.
  Trigger("UndoChange");
  QCOMPARE(boxes_.size(), size_t{3});
  QCOMPARE(dir_->Read("Toto.dat"), changed);
  QCOMPARE(Find<QLabel>("LabelKumi")->text(), QStringLiteral("第 40回組み合わせ"));
}

void DataMenuTest::DialogsFitTheSmallestScreen() {
  ShowForm();
  Trigger("EnterResults");
  Trigger("DataCheck");
  Trigger("EditRatings");
  QTest::mouseClick(Child<QPushButton>(Find<RatingsDialog>("RatingsDialog"), "RefitButton"),
                    Qt::LeftButton);
  for (const char* name : {"ResultsDialog", "DataCheckDialog", "RatingsDialog", "RefitDialog"}) {
    QDialog* dialog = Find<QDialog>(name);
    const QSize size = dialog->frameGeometry().size();
    QVERIFY2(size.width() <= 1024 && size.height() <= 768 - 40, name);
  }
}

// A week on a copy of the sample: register the boxes as round 80, enter
// round 79's results and prizes, refit the ratings.
void DataMenuTest::WeeklyRoutineOnTheSample() {
  for (const char* name : {"Kanaboshi.dat", "Toto.dat"}) {
    std::ifstream sample(std::filesystem::path(KANABOSHI_SAMPLE_DIR) / name, std::ios::binary);
    dir_->Write(name, std::string(std::istreambuf_iterator<char>(sample), {}));
  }
  const std::string ratings = dir_->Read("Kanaboshi.dat");
  const std::string rounds = dir_->Read("Toto.dat");
  ShowForm();
  QTest::mouseClick(Find<QWidget>("Label92"), Qt::LeftButton);
  std::string round80 = HeaderLine(80);
  for (int k = 1; k <= 13; ++k) {
    round80 += round_card_format::FormatMatchLine(
        Find<TeamBox>(QByteArray("ComboBox" + QByteArray::number(k)).constData())->SjisText(),
        Find<TeamBox>(QByteArray("ComboBox" + QByteArray::number(k + 13)).constData())->SjisText(),
        '-');
  }
  round80 += PrizeLine(1, "0") + PrizeLine(2, "0") + PrizeLine(3, "0");
  Trigger("RegisterRound");
  QCOMPARE(dir_->Read("Toto.dat"), rounds + round80);

  Trigger("EnterResults");
  auto* results = Find<ResultsDialog>("ResultsDialog");
  QCOMPARE(Child<QComboBox>(results, "RoundChoice")->currentText(), QStringLiteral("第79回"));
  for (int k = 1; k <= 13; ++k) {
    Child<QComboBox>(results, QByteArray("Result" + QByteArray::number(k)).constData())
        ->setCurrentIndex(0);
  }
  Child<QSpinBox>(results, "Prize1")->setValue(50000000);
  QTest::mouseClick(Child<QPushButton>(results, "SaveButton"), Qt::LeftButton);
  QCOMPARE(Find<QLineEdit>("EditNum")->text(), QStringLiteral(" 80"));
  QCOMPARE(Find<QLabel>("LabelKumi")->text(), QStringLiteral("第 80回組み合わせ"));

  Trigger("EditRatings");
  QTest::mouseClick(Child<QPushButton>(Find<RatingsDialog>("RatingsDialog"), "RefitButton"),
                    Qt::LeftButton);
  auto* refit = Find<RefitDialog>("RefitDialog");
  QCOMPARE(Child<QSpinBox>(refit, "RefitTo")->value(), 79);
  QTest::mouseClick(Child<QPushButton>(refit, "SaveButton"), Qt::LeftButton);
  QVERIFY(dir_->Read("Kanaboshi.dat") != ratings);
  QCOMPARE(dir_->Read("Kanaboshi.dat.bak"), ratings);
  QVERIFY(boxes_.size() == 1 && boxes_[0].icon == QMessageBox::Question);
}

}  // namespace kanaboshi

QTEST_MAIN(kanaboshi::DataMenuTest)
#include "data_menu_test.moc"
