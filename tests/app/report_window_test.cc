// The データ menu of the window on the offscreen platform: the report dialog
// of the last run, and the mark sheet saved and printed as the window draws
// it. Each test gives the window a fresh copy of the sample data.
#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <memory>

#include "app/report/balance_chart.h"
#include "app/report/ledger_table_model.h"
#include "app/report/report_texts.h"
#include "app/window/controls.h"
#include "app/window/main_form.h"
#include "app/window/start_up.h"
#include "data/format/rating_table.h"
#include "data/store/journaled_change.h"
#include "data/store/round_card_edit.h"
#include "predict/ledger_report.h"
#include "tests/app/window_test_support.h"

namespace kanaboshi {
namespace {

using test_support::ServiceLog;

// Flattens a menu to one string per entry, so a single QCOMPARE checks order, object name, text
// and state together. A greyed report entry reads "LedgerReport=成績表(&L)... (disabled)", and a
// separator is just "-".
QStringList EntryTexts(const QMenu* menu) {
  QStringList entries;
  for (const QAction* a : menu->actions()) {
    entries << (a->isSeparator()
                    ? QStringLiteral("-")
                    : a->objectName() + "=" + a->text() + (a->isEnabled() ? "" : " (disabled)"));
  }
  return entries;
}

// Each cell's text as the core has the figure.
QString CoreCell(const LedgerRow& row, int column) {
  const RoundScore& s = row.score;
  // Indexed by column, so the order here must follow the ledger table's columns. The 0 in second
  // place only fills the slot of the picks, which are text and are answered before the array is
  // read. A column above 7 would read past the end.
  const int64_t numbers[] = {s.round,       0,        s.combinations, s.stake, s.hits,
                             s.prize_class, s.payout, row.balance};
  if (column == kPicksColumn) return QString::fromStdString(PicksText(s.picks));
  return QString::number(numbers[column]);
}

// Finds a series by object name. The result is null both when no series has that name and when the
// one that has it is of another type than T, since qobject_cast then yields null.
template <class T>
T* Series(QChart* chart, const char* name) {
  for (QAbstractSeries* series : chart->series()) {
    if (series->objectName() == QLatin1String(name)) return qobject_cast<T*>(series);
  }
  return nullptr;
}

}  // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name with _data
// exists, and puts init() and cleanup() around every such run. A test fills the folder first and
// then calls StartWindow(), because the window already makes a run while it starts.
class ReportWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpApplication(); }
  void init();
  void cleanup();

  void DataMenuFollowsTheWindowsState();
  void ReportShowsTheLastRunNotTheBoxesNow();
  void ReportFollowsAChangeMadeElsewhere();
  void ReportSetsAFigureAfterKanaAsOnItsOwn();
  void ReportThatNoLongerRunsClosesWithTheErrorBox();
  void ReportSavesLedgerCsvAndCharts();
  void ReportOfRunThatFailsIsAnErrorBoxNotADialog_data();
  void ReportOfRunThatFailsIsAnErrorBoxNotADialog();
  void SavingIntoUnwritableFolderShowsErrorAndLeavesNoFile_data();
  void SavingIntoUnwritableFolderShowsErrorAndLeavesNoFile();
  void SheetIsSavedAndPrintedAsTheWindowDrawsIt();

 private:
  void StartWindow();
  template <class T>
  T* Find(const char* name) {
    // A missing control ends the process here, so callers may use the result without a null check.
    // QVERIFY would not do: it returns without a value, which a function returning T* cannot.
    T* child = form_->findChild<T*>(QLatin1String(name));
    if (!child) qFatal("no control %s", name);
    return child;
  }
  void Trigger(const char* entry) { Find<QAction>(entry)->trigger(); }
  // Leaves the result screen for the input screen, where RunAt() can work. Since start-up with
  // data ends on the result screen, a test that wants its own run calls this first.
  void ClickAwayResultScreen() {
    QTest::mouseClick(Find<QWidget>("Image4"), Qt::LeftButton, {}, QPoint(20, 200));
  }
  // Runs the round in the round box at `level_index` from the input screen.
  void RunAt(const QString& round, int level_index);
  QDialog* OpenReport();
  QString Path(const char* name) const {
    return QString::fromStdString((dir_->path() / name).string());
  }
  // Runs the core on the folder's files as they are at the time of the call, so the same arguments
  // give another report after a file has changed. `level_index` counts from 0, as the level box
  // does.
  LedgerReport ExpectedReport(std::string_view round_text, int level_index) const;

  // The window is given the folder's path and the address of `log_`, so both have to outlive it.
  // Members are destroyed in reverse order, which makes `form_` go first even if cleanup() has not
  // run.
  std::unique_ptr<test_support::ScratchDir> dir_;
  ServiceLog log_;
  std::unique_ptr<TMainForm> form_;
};

void ReportWindowTest::init() {
  // Clears what the test before recorded: boxes, queued save paths and the print target. The
  // object stays in place, so its address does not change.
  log_ = {};
  dir_ = std::make_unique<test_support::ScratchDir>();
}

void ReportWindowTest::cleanup() {
  // The window goes before the folder whose files it works on.
  form_.reset();
  dir_.reset();
}

// May be called twice in a test: the new window is built before the assignment destroys the old
// one, and both write to the same log, so box counts add up. A QVERIFY that fails here leaves only
// this helper; the calling test goes on with the failure recorded.
void ReportWindowTest::StartWindow() {
  form_ = std::make_unique<TMainForm>(test_support::RecordingServices(&log_, dir_->path()));
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void ReportWindowTest::RunAt(const QString& round, int level_index) {
  // Both boxes are filled before the click, because the click starts the run with what they hold.
  Find<QLineEdit>("EditNum")->setText(round);
  Find<QComboBox>("ShiBoriLebelBox")->setCurrentIndex(level_index);
  QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
}

QDialog* ReportWindowTest::OpenReport() {
  // The dialog is looked up right after the trigger, so this relies on the menu entry returning
  // while the dialog is still open. Null means that no dialog came up, which the tests of failing
  // runs expect.
  Trigger("LedgerReport");
  return form_->findChild<QDialog*>(QStringLiteral("ReportDialog"));
}

LedgerReport ReportWindowTest::ExpectedReport(std::string_view round_text, int level_index) const {
  return MakeLedgerReport(LoadRatingTable(dir_->path() / "Kanaboshi.dat"),
                          dir_->path() / "Toto.dat", round_text, level_index);
}

void ReportWindowTest::DataMenuFollowsTheWindowsState() {
  // No data: start-up makes no run, so there is nothing to report.
  StartWindow();
  // The one box comes from starting in an empty folder. The count is still one at the end of the
  // test, so nothing after this may raise another.
  QCOMPARE(log_.boxes.size(), size_t{1});
  const QList<QAction*> bar = form_->menuBar()->actions();
  QCOMPARE(bar[4]->objectName() + "=" + bar[4]->text(), QStringLiteral("DataMenu=データ(&D)"));
  QCOMPARE(EntryTexts(Find<QMenu>("DataMenu")),
           QStringList({"DataCheck=データ点検(&C)...", "RegisterRound=組み合わせを登録(&A)...",
                        "EnterResults=結果と払戻金(&R)...", "EditRatings=レーティング(&T)...",
                        "UndoChange=元に戻す(&U)", "-", "LedgerReport=成績表(&L)... (disabled)",
                        "SaveSheet=マークシートを保存(&S)... (disabled)",
                        "PrintSheet=マークシートを印刷(&P)... (disabled)", "-",
                        "PoolsInfo=プールの情報(&I)...", "LeagueResults=リーグ戦の結果(&G)..."}));

  // The data arrives only now, and a second window is started to pick it up. Its start-up run
  // succeeds, which shows in the visible panel and in the three entries that are no longer
  // disabled.
  test_support::CopySampleData(*dir_);
  StartWindow();
  QVERIFY(Find<QWidget>("Panel1")->isVisible());
  QCOMPARE(
      EntryTexts(Find<QMenu>("DataMenu")),
      QStringList({"DataCheck=データ点検(&C)...", "RegisterRound=組み合わせを登録(&A)...",
                   "EnterResults=結果と払戻金(&R)...", "EditRatings=レーティング(&T)...",
                   "UndoChange=元に戻す(&U)", "-", "LedgerReport=成績表(&L)...",
                   "SaveSheet=マークシートを保存(&S)...", "PrintSheet=マークシートを印刷(&P)...",
                   "-", "PoolsInfo=プールの情報(&I)...", "LeagueResults=リーグ戦の結果(&G)..."}));
  ClickAwayResultScreen();
  // The report needs only a last run, while saving and printing need a sheet on screen. Back on
  // the input screen the first therefore stays enabled and the other two do not.
  QVERIFY(Find<QAction>("LedgerReport")->isEnabled());
  QVERIFY(!Find<QAction>("SaveSheet")->isEnabled());
  QVERIFY(!Find<QAction>("PrintSheet")->isEnabled());
  RunAt(QStringLiteral("50"), 2);
  QVERIFY(Find<QAction>("SaveSheet")->isEnabled());
  QVERIFY(Find<QAction>("PrintSheet")->isEnabled());

  // A run that ends at the file's end shows no round.
  ClickAwayResultScreen();
  // The file now holds 40 rounds and the run asks for round 99, so it reaches the end without a
  // round to show. That still counts as a last run: the report stays enabled and no box appears.
  dir_->Write("Toto.dat", test_support::DecidedRounds(40));
  RunAt(QStringLiteral("99"), 2);
  QVERIFY(!Find<QWidget>("Panel1")->isVisible());
  QVERIFY(!Find<QAction>("SaveSheet")->isEnabled());
  QVERIFY(!Find<QAction>("PrintSheet")->isEnabled());
  QVERIFY(Find<QAction>("LedgerReport")->isEnabled());
  QCOMPARE(log_.boxes.size(), size_t{1});
}

// A face that lacks kana falls back to a fixed-pitch one for them and the
// figure after them, which then reads "12, 500, 951": the summary and the
// chart's legend keep a figure as wide after kana as on its own.
void ReportWindowTest::ReportSetsAFigureAfterKanaAsOnItsOwn() {
  test_support::CopySampleData(*dir_);
  StartWindow();
  ClickAwayResultScreen();
  RunAt(QStringLiteral("70"), 2);
  QDialog* dialog = OpenReport();
  QVERIFY(dialog);
  const QString kana = QStringLiteral("最大ドローダウン ");
  const QString figure = YenText(ExpectedReport("70", 2).summary.max_drawdown);
  // Two separators or more, as in "12,500,951", are needed for the check to mean something: the
  // widening shows at the commas.
  QVERIFY(figure.count(u',') >= 2);
  const auto* summary = dialog->findChild<QLabel*>("LedgerSummary");
  QVERIFY(summary->text().contains(kana + figure));
  QChart* chart = dialog->findChild<QChartView*>("BalanceChart")->chart();
  // `kana` ends in a space. Trimming it and adding one space again gives the same text as the
  // summary's, so the widths measured below hold for the legend too.
  QCOMPARE(Series<QLineSeries>(chart, "MaxDrawdown")->name(), kana.trimmed() + u' ' + figure);
  for (const QFont& font : {summary->font(), chart->legend()->font()}) {
    const QFontMetrics metrics(font);
    const int apart = metrics.horizontalAdvance(kana) + metrics.horizontalAdvance(figure);
    // Kana and figure measured together must be as wide as the two measured apart. One pixel is
    // allowed because each advance is rounded to a whole number: parts of 100.4 and 60.4 round to
    // 160 in all, their sum of 160.8 to 161.
    QVERIFY2(std::abs(metrics.horizontalAdvance(kana + figure) - apart) <= 1,
             qPrintable(font.toString()));
  }
}

// The report runs what the last run was asked for, not what the round box
// and the level box hold since.
void ReportWindowTest::ReportShowsTheLastRunNotTheBoxesNow() {
  test_support::CopySampleData(*dir_);
  StartWindow();
  ClickAwayResultScreen();
  RunAt(QStringLiteral("70"), 4);
  ClickAwayResultScreen();
  // The boxes now say round 50 at index 0, but Button1 is not clicked, so the last run is still
  // round 70 at index 4.
  Find<QLineEdit>("EditNum")->setText(QStringLiteral("50"));
  Find<QComboBox>("ShiBoriLebelBox")->setCurrentIndex(0);

  QDialog* dialog = OpenReport();
  QVERIFY(dialog);
  QVERIFY(dialog->isVisible());
  QVERIFY(dialog->isModal());
  QCOMPARE(dialog->windowTitle(), QStringLiteral("成績表"));
  const LedgerReport expected = ExpectedReport("70", 4);
  const std::vector<LedgerRow>& rows = expected.ledger.rows;
  // Fixes the ledger at 38 rows. Without a number of its own, the test would also pass if the core
  // and the table were both empty.
  QCOMPARE(rows.size(), size_t{70 - 32});

  const QAbstractItemModel* table = dialog->findChild<QTableView*>("LedgerTable")->model();
  QCOMPARE(table->rowCount(), static_cast<int>(rows.size()));
  QCOMPARE(table->columnCount(), static_cast<int>(kLedgerColumns));
  for (int r = 0; r < table->rowCount(); ++r) {
    for (int c = 0; c < table->columnCount(); ++c) {
      const QModelIndex cell = table->index(r, c);
      // The edit role carries bare digits such as 12500951 and the display role 12,500,951. The
      // first is compared with the core, and the second with the first once its commas are
      // removed.
      QCOMPARE(table->data(cell, Qt::EditRole).toString(),
               CoreCell(rows[static_cast<size_t>(r)], c));
      // Shown with group separators.
      QCOMPARE(table->data(cell).toString().remove(QLatin1Char(',')),
               table->data(cell, Qt::EditRole).toString());
    }
  }

  QChart* balance_chart = dialog->findChild<QChartView*>("BalanceChart")->chart();
  const QLineSeries* balance = Series<QLineSeries>(balance_chart, "Balance");
  QVERIFY(balance);
  QCOMPARE(balance->count(), static_cast<int>(rows.size()));
  for (int i = 0; i < balance->count(); ++i) {
    const LedgerRow& row = rows[static_cast<size_t>(i)];
    QCOMPARE(balance->at(i), QPointF(row.score.round, row.balance / kYenPerChartUnit));
  }
  // The sample's balance falls: the mark runs from the high to the low.
  QVERIFY(expected.summary.max_drawdown_span);
  // The span is optional, so the QVERIFY before this line has to come first; reading it when empty
  // would be undefined.
  const DrawdownSpan& span = *expected.summary.max_drawdown_span;
  const QLineSeries* drawdown = Series<QLineSeries>(balance_chart, "MaxDrawdown");
  QVERIFY(drawdown);
  QCOMPARE(drawdown->count(), 3);
  // The last two points share the round of the low: the line arrives there at the height of the
  // high and then drops by the drawdown. With a high of 500 and a drawdown of 200, it falls from
  // 500 to 300, each divided by kYenPerChartUnit.
  QCOMPARE(drawdown->at(1), QPointF(span.to_round, span.high / kYenPerChartUnit));
  QCOMPARE(drawdown->at(2),
           QPointF(span.to_round, (span.high - expected.summary.max_drawdown) / kYenPerChartUnit));

  QChart* level_chart = dialog->findChild<QChartView*>("LevelChart")->chart();
  const QBarSeries* bars = Series<QBarSeries>(level_chart, "LevelRates");
  QVERIFY(bars);
  QCOMPARE(bars->count(), 2);
  const QBarSet* recovery = bars->barSets()[0];
  const QBarSet* hits = bars->barSets()[1];
  QCOMPARE(recovery->objectName(), QStringLiteral("RecoveryRate"));
  QCOMPARE(hits->objectName(), QStringLiteral("HitRate"));
  QCOMPARE(recovery->count(), kLevels);
  QCOMPARE(hits->count(), kLevels);
  // Each rate to one decimal, as the report's texts show it.
  const auto as_shown = [](double percent) { return std::round(percent * 10) / 10; };
  // The rounding above turns 71.26 into 712.6, then 713, then 71.3. The expected rate has to go
  // through it because the bars hold the rounded value.
  for (int i = 0; i < kLevels; ++i) {
    QCOMPARE(recovery->at(i), as_shown(expected.levels[static_cast<size_t>(i)].recovery));
    QCOMPARE(hits->at(i), as_shown(expected.levels[static_cast<size_t>(i)].hits));
  }
  // Guards against a chart with the same bar at every level, by asking for a higher hit rate at
  // the last of these indexes than at the first.
  QVERIFY(hits->at(0) < hits->at(4));
  QVERIFY(log_.boxes.empty());
}

// The ledger's cells as the report shows them.
QList<QStringList> LedgerShown(const QDialog* dialog) {
  // Reads the edit role, whose figures have no group separators, so the result can be compared
  // directly with CoreLedger().
  const QAbstractItemModel* table = dialog->findChild<QTableView*>("LedgerTable")->model();
  QList<QStringList> rows;
  for (int r = 0; r < table->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c) {
      cells << table->data(table->index(r, c), Qt::EditRole).toString();
    }
    rows << cells;
  }
  return rows;
}

// Has the same shape as LedgerShown(), a list of cell texts per row, so that one comparison covers
// a whole ledger.
QList<QStringList> CoreLedger(const LedgerReport& report) {
  QList<QStringList> rows;
  for (const LedgerRow& row : report.ledger.rows) {
    QStringList cells;
    for (int c = 0; c < static_cast<int>(kLedgerColumns); ++c) cells << CoreCell(row, c);
    rows << cells;
  }
  return rows;
}

// Another writer sets round 50's results while the report is up: without a
// click it shows the run made again on the files as they now are, on the
// page the user chose.
void ReportWindowTest::ReportFollowsAChangeMadeElsewhere() {
  test_support::CopySampleData(*dir_);
  StartWindow();
  ClickAwayResultScreen();
  RunAt(QStringLiteral("70"), 2);
  QDialog* dialog = OpenReport();
  QVERIFY(dialog);
  auto* pages = dialog->findChild<QTabWidget*>();
  // Leaves the first page, so that a refresh that rebuilt the pages or reset the choice would show
  // in the index checked at the end.
  pages->setCurrentIndex(1);
  const QList<QStringList> before = CoreLedger(ExpectedReport("70", 2));
  QCOMPARE(LedgerShown(dialog), before);

  SetRoundResults(dir_->path(), 50, {.marks = std::string(13, '0'), .prizes = {}});
  const QList<QStringList> after = CoreLedger(ExpectedReport("70", 2));
  // Makes sure that the new results alter the ledger. If they did not, the wait below would
  // succeed at once on the old rows and prove nothing.
  QVERIFY(after != before);
  // Runs the event loop until the rows match or the time is up, since the refresh arrives through
  // events and not through a call made here.
  QTRY_COMPARE(LedgerShown(dialog), after);
  QCOMPARE(pages->currentIndex(), 1);
  QVERIFY(dialog->isVisible());
  QVERIFY(log_.boxes.empty());
}

// Another writer commits rounds whose round 34 has a result that is not a
// number: the report's run fails now, so the report closes and the error
// box tells why, as the menu's would.
void ReportWindowTest::ReportThatNoLongerRunsClosesWithTheErrorBox() {
  test_support::CopySampleData(*dir_);
  StartWindow();
  ClickAwayResultScreen();
  RunAt(QStringLiteral("40"), 2);
  // A QPointer turns null when the dialog is deleted, which is what the wait below looks for. A
  // plain pointer would dangle from that moment.
  QPointer<QDialog> dialog = OpenReport();
  QVERIFY(dialog);
  const size_t boxes_before = log_.boxes.size();

  {
    // The inner block limits the lock and the change to the commit itself; both are gone before
    // the test waits for the window to react.
    const auto lock = LockForChange(dir_->path());
    DataChange change(*lock, "test");
    change.NewVersion("Toto.dat").Append(test_support::DecidedRounds(40, 34));
    change.Commit();
  }
  QTRY_VERIFY(!dialog);
  QCOMPARE(log_.boxes.size(), boxes_before + 1);
  QCOMPARE(log_.boxes.back().text, QStringLiteral("'x' は数値ではありません."));
  QCOMPARE(log_.boxes.back().icon, QMessageBox::Critical);
}

void ReportWindowTest::ReportSavesLedgerCsvAndCharts() {
  test_support::CopySampleData(*dir_);
  StartWindow();
  QDialog* dialog = OpenReport();
  QVERIFY(dialog);
  // The save boxes take these paths in turn, one for each page's button. The fourth save, further
  // down, finds none left, and this stands for a user who cancels.
  log_.save_paths = {Path("ledger.csv"), Path("balance.png"), Path("levels.pdf")};
  // Each page's button, as the user reaches it.
  for (const char* page : {"LedgerPage", "BalancePage", "LevelPage"}) {
    auto* shown = dialog->findChild<QWidget*>(page);
    dialog->findChild<QTabWidget*>()->setCurrentWidget(shown);
    QTest::mouseClick(shown->findChild<QPushButton*>(), Qt::LeftButton);
  }
  QVERIFY(log_.boxes.empty());

  // No run is made in this test, so the report is that of the start-up run. Its round is read from
  // the round box, and its level is the one at index 2.
  const std::string start_round = form_->findChild<QLineEdit*>("EditNum")->text().toStdString();
  QCOMPARE(dir_->Read("ledger.csv"), LedgerCsv(ExpectedReport(start_round, 2).ledger.rows));
  QCOMPARE(log_.save_filters[0], QStringList({"CSV (*.csv)"}));
  QCOMPARE(log_.save_filters[1], QStringList({"PNG 画像 (*.png)", "PDF (*.pdf)"}));

  // The chart as its page shows it, on white instead of the page's colour.
  const QChartView* view = dialog->findChild<QChartView*>("BalanceChart");
  const QImage chart(Path("balance.png"));
  QCOMPARE(chart.size(), view->viewport()->size());
  // Brought to the saved image's pixel format, since a difference in format alone could otherwise
  // count as a difference in the picture.
  const QImage shown = view->viewport()->grab().toImage().convertToFormat(chart.format());
  // Only the inside of the plot area is compared, because the ground around it differs.
  // toAlignedRect() rounds outward and adjusted() takes a pixel off each side: edges at 40.4 and
  // 300.6 become 40 and 301, then 41 and 300.
  const QRect plot = view->chart()->plotArea().toAlignedRect().adjusted(1, 1, -1, -1);
  QCOMPARE(test_support::FirstDifference(chart.copy(plot), shown.copy(plot)), QString());
  // A picture in the single colour of the plot's corner. The saved chart must differ from it, or
  // two empty plots would pass as equal.
  QImage blank(plot.size(), chart.format());
  blank.fill(chart.pixel(plot.topLeft()));
  QVERIFY(chart.copy(plot) != blank);
  QVERIFY(test_support::IsPdfOfPages(dir_->Read("levels.pdf"), 1));

  // A cancelled box writes nothing.
  QTest::mouseClick(dialog->findChild<QPushButton*>("SaveLedgerCsv"), Qt::LeftButton);
  // The fourth box was shown, so the button did ask. The five files counted next are the three
  // saved ones and the two data files, which leaves no room for a fourth save or a leftover.
  QCOMPARE(log_.save_filters.size(), size_t{4});
  QCOMPARE(QDir(Path("")).entryList(QDir::Files).size(), 5);
  dialog->close();
  // The dialog may be deleted only once control is back in the event loop, so its absence is
  // waited for.
  QTRY_VERIFY(!form_->findChild<QDialog*>(QStringLiteral("ReportDialog")));
}

void ReportWindowTest::ReportOfRunThatFailsIsAnErrorBoxNotADialog_data() {
  QTest::addColumn<int>("bad_round");
  QTest::addColumn<bool>("remove_round_file");
  QTest::addColumn<QString>("message");
  // In the first row the round file is bad before the window starts; in the second it is readable
  // at start-up and removed afterwards, so only the report's own run fails.
  QTest::newRow("the run itself failed") << 34 << false << "'x' は数値ではありません.";
  QTest::newRow("the file has gone since") << 0 << true << "ファイルが見つかりません.";
}

void ReportWindowTest::ReportOfRunThatFailsIsAnErrorBoxNotADialog() {
  QFETCH(int, bad_round);
  QFETCH(bool, remove_round_file);
  QFETCH(QString, message);
  test_support::CopySampleData(*dir_);
  dir_->Write("Toto.dat", test_support::DecidedRounds(40, bad_round));
  StartWindow();
  if (remove_round_file) std::filesystem::remove(dir_->path() / "Toto.dat");
  // Counted after start-up, because the run made there on a bad file may already have shown a box
  // of its own.
  const size_t boxes_before = log_.boxes.size();

  QVERIFY(!OpenReport());
  QCOMPARE(log_.boxes.size(), boxes_before + 1);
  QCOMPARE(log_.boxes.back().text, message);
  QCOMPARE(log_.boxes.back().caption, QStringLiteral("Kanaboshi"));
  QCOMPARE(log_.boxes.back().icon, QMessageBox::Critical);
}

void ReportWindowTest::SavingIntoUnwritableFolderShowsErrorAndLeavesNoFile_data() {
  // A button of the report dialog, or the sheet's entry "SaveSheet" or
  // "PrintSheet" (printing to a file).
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("file");
  QTest::newRow("ledger CSV") << QStringLiteral("SaveLedgerCsv") << QStringLiteral("ledger.csv");
  QTest::newRow("balance chart") << QStringLiteral("SaveBalanceChart")
                                 << QStringLiteral("balance.png");
  QTest::newRow("level chart") << QStringLiteral("SaveLevelChart") << QStringLiteral("levels.pdf");
  QTest::newRow("mark sheet") << QStringLiteral("SaveSheet") << QStringLiteral("sheet.png");
  QTest::newRow("mark sheet printed to a file")
      << QStringLiteral("PrintSheet") << QStringLiteral("printed.pdf");
}

void ReportWindowTest::SavingIntoUnwritableFolderShowsErrorAndLeavesNoFile() {
  QFETCH(QString, button);
  QFETCH(QString, file);
  const std::filesystem::path folder = test_support::UnwritableFolder(*dir_);
  // The helper gives an empty path where it can offer no such folder; the test is then skipped, as
  // a save that succeeds would say nothing.
  if (folder.empty()) QSKIP("no folder that cannot be written");
  const std::filesystem::path target = folder / file.toStdString();
  QVERIFY(!std::filesystem::exists(target));
  test_support::CopySampleData(*dir_);
  StartWindow();
  log_.save_paths = {QString::fromStdString(target.string())};
  // The same target is set for the save box and for the print dialog, so each row finds its path
  // whichever of the two it goes through.
  log_.print_to_pdf = log_.save_paths.front();
  // "SaveSheet" and "PrintSheet" end in "Sheet" and are menu entries of the window. The other
  // three names belong to buttons in the report dialog, which has to be opened first.
  if (button.endsWith(QLatin1String("Sheet"))) {
    Trigger(button.toLatin1().constData());
  } else {
    QDialog* dialog = OpenReport();
    QVERIFY(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
  }
  QCOMPARE(log_.boxes.size(), size_t{1});
  QCOMPARE(log_.boxes[0].text, QStringLiteral("ファイルへのアクセスが拒否されました."));
  QCOMPARE(log_.boxes[0].icon, QMessageBox::Critical);
  QVERIFY(!std::filesystem::exists(target));
  // The folder is known to start out empty only if it was made inside the scratch folder.
  // Elsewhere it may hold files of its own, so there only the target is checked.
  if (folder.parent_path() == dir_->path()) QVERIFY(std::filesystem::is_empty(folder));
}

void ReportWindowTest::SheetIsSavedAndPrintedAsTheWindowDrawsIt() {
  test_support::CopySampleData(*dir_);
  StartWindow();
  // The entry is triggered twice and takes one path each time: first the PNG, then the PDF.
  log_.save_paths = {Path("sheet.png"), Path("sheet.pdf")};
  Trigger("SaveSheet");
  Trigger("SaveSheet");
  QVERIFY(log_.boxes.empty());

  const QImage sheet(Path("sheet.png"));
  QCOMPARE(sheet.size(), QSize(483, 411));
  QWidget* panel = Find<QWidget>("Panel1");
  const QImage shown = panel->grab().toImage().convertToFormat(sheet.format());
  // The panel's geometry is its place in the window, and the sheet uses the same coordinates, so
  // cutting that rectangle out gives the panel alone.
  QCOMPARE(test_support::FirstDifference(sheet.copy(panel->geometry()), shown), QString());
  // With a width of 483, x = 482 is the last column. It lies on the window's ground and must have
  // its colour.
  QCOMPARE(sheet.pixelColor(482, 200), ButtonFace());
  // The marks of the round and the picks stand where the window puts them.
  int marks = 0;
  for (int number = 77; number <= 91; ++number) {
    const QLabel* mark = Find<QLabel>(QStringLiteral("Label%1").arg(number).toLatin1().constData());
    // Marks not in use are hidden labels, and the sheet has nothing to show for them.
    if (!mark->isVisible()) continue;
    ++marks;
    QCOMPARE(sheet.pixelColor(mark->geometry().center()), QColor(Qt::black));
  }
  // Without this the test would pass even if every label had been skipped as hidden.
  QVERIFY(marks > 2);
  QVERIFY(test_support::IsPdfOfPages(dir_->Read("sheet.pdf"), 1));

  // The print dialog cancelled prints nothing; accepted, the sheet is printed.
  Trigger("PrintSheet");
  // The first print ran with no target set, which the recording services treat as a cancelled
  // dialog. From here on printing goes to this file, and the count of two dialogs covers both
  // attempts.
  log_.print_to_pdf = Path("printed.pdf");
  Trigger("PrintSheet");
  QCOMPARE(log_.print_dialogs, 2);
  QVERIFY(test_support::IsPdfOfPages(dir_->Read("printed.pdf"), 1));
  QVERIFY(log_.boxes.empty());
}

}  // namespace kanaboshi

// Supplies main() for the test. The .moc include has to follow because the class with Q_OBJECT is
// defined in a source file, so its generated code must be compiled here, after the definition.
QTEST_MAIN(kanaboshi::ReportWindowTest)
#include "report_window_test.moc"
