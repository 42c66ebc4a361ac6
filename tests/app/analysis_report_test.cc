// The analysis dialogs, 予想の検証 and 戦略の比較, on a copy of the sample data on the
// offscreen platform: their figures against the core's, their choices and
// budgets kept in the test's own settings file, the CSV against the command
// line's, the charts saved, the keyboard, a missing data file, and the window's
// menu with a data change.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPointer>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <memory>

#include "app/analysis/figure_table.h"
#include "app/report/balance_chart.h"
#include "app/window/dialog_openers.h"
#include "app/window/main_form.h"
#include "app/window/shift_jis_text.h"
#include "app/window/start_up.h"
#include "data/io/error.h"
#include "data/store/round_card_edit.h"
#include "forecast/scores.h"
#include "forecast/strategy_backtest.h"
#include "predict/level_comparison.h"
#include "screens/analysis_request.h"
#include "settings/analysis_settings.h"
#include "tests/app/window_test_support.h"
#include "tests/support/cli_run.h"

namespace kanaboshi {
namespace {

using test_support::ServiceLog;
// Keys pressed with Alt, each with the control it must focus.
using Mnemonics = QList<QPair<int, QString>>;

// The menu entry and the dialog it opens share this object name. Lookups tell them apart by type,
// as in findChild<QAction*> and findChild<QDialog*>, so a rename must cover both.
const char* DialogName(bool strategies) {
  return strategies ? "StrategyDialog" : "EvaluationDialog";
}

// What 戦略の比較 compares: the five levels, then each budget.
std::vector<Strategy> DialogStrategies(const std::vector<int64_t>& budgets) {
  // The order is the order of the table's columns, since CheckStrategies pairs them by position.
  // Budgets {1000, 10000} give levels 1 to 5 in columns 0 to 4, then 1000 in column 5 and 10000 in
  // column 6.
  std::vector<Strategy> strategies;
  for (int level = 1; level <= kLevels; ++level) {
    strategies.push_back({Strategy::Kind::kLevel, level});
  }
  for (const int64_t yen : budgets) strategies.push_back({Strategy::Kind::kBudget, yen});
  return strategies;
}

// Searches all descendants of `parent` for a T of that name. A miss ends the whole test program
// through qFatal, so callers use the result without a null check. Where a control may rightly be
// absent, the tests call findChild themselves.
template <class T>
T* Child(const QObject* parent, const QString& name) {
  T* child = parent->findChild<T*>(name);
  if (!child) qFatal("no control %s", qPrintable(name));
  return child;
}

// The row of `table` headed `label`.
int RowOf(const QTableWidget* table, const QString& label) {
  // The first match wins, so a label must head one row only; CheckRowTexts checks that the headers
  // differ. qFatal does not return, which is why nothing follows it.
  for (int row = 0; row < table->rowCount(); ++row) {
    if (table->verticalHeaderItem(row)->text() == label) return row;
  }
  qFatal("no row %s", qPrintable(label));
}

// Reads the number stored under kFigureRole, not the text in the cell, so rounding or digit
// grouping on screen does not touch the comparison. A cell without a figure gives an invalid
// QVariant, which CheckEvaluation relies on when nothing can be scored.
QVariant Figure(const QTableWidget* table, const QString& label, int column) {
  return table->item(RowOf(table, label), column)->data(kFigureRole);
}

// Null means either that no series has the name or that the one found first is not of type Series,
// since qobject_cast yields null on a type mismatch.
template <class Series>
Series* SeriesNamed(const QChartView* view, const QString& name) {
  for (QAbstractSeries* series : view->chart()->series()) {
    if (series->objectName() == name) return qobject_cast<Series*>(series);
  }
  return nullptr;
}

// A share of 1 as a percentage with one decimal: 0.123 becomes "12.3". The sign is kept, so
// callers that word the direction themselves pass an absolute value.
QString Percent(double share) { return QString::number(100 * share, 'f', 1); }

// Asks the accessibility interface, as a screen reader would, so a name counts whichever way the
// widget comes by it.
QString AccessibleName(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// Neither the rows nor their tips use a word that the glossary replaces
// (賞金 for 払戻金, ...); the names of the score panel's total and of the
// lottery's refund, which read alike, name no row.
void CheckRowTexts(const QTableWidget* table) {
  // QVERIFY2 returns only from the lambda it stands in. A bad word marks the test as failed, yet
  // the remaining rows are still looked at and the caller goes on.
  const auto check = [](const QString& text, std::initializer_list<const char*> replaced) {
    for (const char* word : replaced) {
      QVERIFY2(!text.contains(QString::fromUtf8(word)), qPrintable(text));
    }
  };
  // A set merges equal labels, so its size matches the row count only when every header is
  // different.
  QSet<QString> names;
  for (int row = 0; row < table->rowCount(); ++row) {
    const QTableWidgetItem* header = table->verticalHeaderItem(row);
    names.insert(header->text());
    check(header->text(), {"賞金", "評価点", "アウェー", "Brier", "回収総額", "払戻総額"});
    check(header->toolTip(), {"賞金", "評価点", "アウェー", "Brier"});
  }
  QCOMPARE(names.size(), table->rowCount());
}

}  // namespace

// Qt Test runs each private slot once for every row of its _data partner, with init() before and
// cleanup() after each run. Every row therefore starts from a fresh copy of the sample data and an
// empty log, and no row may count on what another left behind.
class AnalysisReportTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpApplication(); }
  void init();
  void cleanup();

  void EvaluationShowsTheCoresFigures_data();
  void EvaluationShowsTheCoresFigures();
  void CalibrationPointsTellTheirMatches();
  void StrategiesShowTheCoresFigures_data();
  void StrategiesShowTheCoresFigures();
  void ChoicesRecomputeAtOnceAndAreKept_data();
  void ChoicesRecomputeAtOnceAndAreKept();
  void BudgetListChangesTheColumnsAndIsKept_data();
  void BudgetListChangesTheColumnsAndIsKept();
  void SavedCsvIsTheCommandLines_data();
  void SavedCsvIsTheCommandLines();
  void ValueStrategiesBuyByThePoolsAsTheCommandLine();
  void ReturnInTheRoundsBoxAppliesWithoutClosing_data();
  void ReturnInTheRoundsBoxAppliesWithoutClosing();
  void ChartsSaveAsPngAndPdf_data();
  void ChartsSaveAsPngAndPdf();
  void KeyboardReachesEveryControl_data();
  void KeyboardReachesEveryControl();
  void DialogsFitTheirFiguresAndTheSmallestScreen_data();
  void DialogsFitTheirFiguresAndTheSmallestScreen();
  void MissingDataFileShowsTheErrorBoxAndOpensNothing_data();
  void MissingDataFileShowsTheErrorBoxAndOpensNothing();
  void MenuOpensEachDialogOnceAndItFollowsTheFiles();
  void DialogsFollowAChangeMadeElsewhere();
  void DialogsOpenBesideTheWindow_data();
  void DialogsOpenBesideTheWindow();

 private:
  // The settings file lies in the scratch directory, so a user's own settings are never read or
  // written, and until a test writes it there is none.
  std::string SettingsPath() const { return (dir_->path() / "kanaboshi.ini").string(); }
  QString Path(const char* name) const {
    return QString::fromStdString((dir_->path() / name).string());
  }
  // Call it before opening a dialog, which takes its first choices from this file. A test that
  // skips it runs on the defaults.
  void KeepSettings(const ForecastOptions& options, std::vector<int64_t> budgets = {1000, 10000});
  // Opens a dialog over `host_` and waits for its first figures; null when it
  // did not open.
  QDialog* Open(bool strategies);
  // Waits until `dialog` shows the figures of its last computation.
  static bool Settled(const QPointer<QDialog>& dialog);
  void CheckEvaluation(QDialog* dialog, const ForecastOptions& options);
  // `budgets` must be in the order of the dialog's columns, because the expected backtests are
  // built from it and compared column by column.
  void CheckStrategies(QDialog* dialog, const ForecastOptions& options,
                       const std::vector<int64_t>& budgets);
  void CheckChoicesShown(QDialog* dialog, const ForecastOptions& options);

  // Members are destroyed in reverse order, so host_ goes before the services, the log and the
  // directory that the dialogs over it work with. services_ is made with the address of log_, so
  // log_ stays the same object for the whole run and is only emptied.
  std::unique_ptr<test_support::ScratchDir> dir_;
  ServiceLog log_;
  WindowServices services_;
  std::unique_ptr<QWidget> host_;
};

void AnalysisReportTest::init() {
  // Assigning an empty value drops the boxes, filters and save paths of the previous row.
  // Otherwise a check such as boxes.empty() would judge an earlier run.
  log_ = {};
  dir_ = std::make_unique<test_support::ScratchDir>();
  test_support::CopySampleData(*dir_);
  services_ = test_support::RecordingServices(&log_, dir_->path());
  // The dialogs have to use the very file that KeepSettings writes and the tests load again; any
  // other path would make the checks on kept choices meaningless.
  services_.settings_path = SettingsPath();
  host_ = std::make_unique<QWidget>();
}

void AnalysisReportTest::cleanup() {
  // The host goes first, and its child widgets with it, so that nothing opened over it is left
  // when the directory object is released.
  host_.reset();
  dir_.reset();
}

void AnalysisReportTest::KeepSettings(const ForecastOptions& options,
                                      std::vector<int64_t> budgets) {
  // Only three fields are set, and the others keep the defaults of AnalysisSettings. A failed save
  // is recorded by QVERIFY but returns from this helper alone.
  AnalysisSettings settings;
  settings.ratings = options.ratings;
  settings.window = options.window;
  settings.strategy_budgets = std::move(budgets);
  QVERIFY(SaveAnalysisSettings(settings, SettingsPath()));
}

// Takes a QPointer because the dialog may be deleted while events are processed; the wait then
// ends in false instead of touching freed memory. It returns at once if the busy bar is hidden at
// the first look, so it is meaningful only after a change that shows the bar immediately. qWaitFor
// gives up after five seconds by default.
bool AnalysisReportTest::Settled(const QPointer<QDialog>& dialog) {
  return QTest::qWaitFor([&dialog] {
    return dialog && dialog->isVisible() && Child<QWidget>(dialog, "AnalysisBusy")->isHidden();
  });
}

QDialog* AnalysisReportTest::Open(bool strategies) {
  // Both openers share one signature, so a test can run the same steps on either dialog. The
  // result is held in a QPointer during the wait, and a dialog that closes itself is returned as
  // null, not as a dangling pointer.
  const AnalysisDialogOpener open = strategies ? OpenStrategies : OpenEvaluation;
  QPointer<QDialog> dialog = open(services_, host_.get());
  if (!dialog || !Settled(dialog)) return nullptr;
  return dialog;
}

// Index 1 of the ratings box is refit and 0 the file's ratings; index 0 of the period box is every
// round and 1 the last rounds. With a window of 0 the number in the rounds box has no say, so it
// is not compared.
void AnalysisReportTest::CheckChoicesShown(QDialog* dialog, const ForecastOptions& options) {
  QCOMPARE(Child<QComboBox>(dialog, "AnalysisRatings")->currentIndex(),
           options.ratings == RatingsInForce::kRefit ? 1 : 0);
  QCOMPARE(Child<QComboBox>(dialog, "AnalysisPeriod")->currentIndex(), options.window == 0 ? 0 : 1);
  if (options.window != 0) {
    QCOMPARE(Child<QSpinBox>(dialog, "AnalysisRounds")->value(), options.window);
  }
}

// Computes the figures again from the same files with the core's functions and compares them with
// what the dialog holds. `options` must be the choices the dialog now shows. As with the other
// helpers, a failed check returns from here only, so a caller that must stop asks
// currentTestFailed().
void AnalysisReportTest::CheckEvaluation(QDialog* dialog, const ForecastOptions& options) {
  const WalkForward walk = WalkForwardOnFile(dir_->path(), options);
  const RoundRange range = DefaultScoredRange(walk);
  const Evaluation expected = EvaluateForecasts(walk.forecasts, walk.rounds, range.from, range.to);
  const auto* table = Child<QTableWidget>(dialog, "EvaluationTable");
  CheckRowTexts(table);
  const QString verdict = Child<QLabel>(dialog, "EvaluationVerdict")->text();
  QCOMPARE(Figure(table, "回数", 0).toLongLong(), static_cast<qint64>(expected.rounds.size()));
  // The summary is optional and is missing when no match was scored. The two branches therefore
  // check different things: figures and a judgement in the one, empty cells and an explanation in
  // the other.
  if (const auto& s = expected.summary) {
    // Pointers to members let one loop read the same score from both the model and the base rate.
    // Column 0 holds the model's score and column 1 the base rate's.
    const std::pair<const char*, double MatchScores::*> scores[] = {
        {"RPS", &MatchScores::rps},
        {"ブライアスコア", &MatchScores::brier},
        {"対数損失", &MatchScores::log_loss}};
    for (const auto& [label, score] : scores) {
      QCOMPARE(Figure(table, label, 0).toDouble(), s->model.*score);
      QCOMPARE(Figure(table, label, 1).toDouble(), s->base.*score);
    }
    // The verdict gives the size of the skill and puts its sign into words: a skill of 0.032 must
    // read 3.2 % with 良い, and one of -0.032 must read 3.2 % with 悪い. That is why Percent receives
    // the absolute value.
    QCOMPARE(Figure(table, "スキル", 0).toDouble(), s->skill);
    QCOMPARE(Figure(table, "試合数", 0).toLongLong(), s->matches);
    QVERIFY2(
        verdict.contains(QStringLiteral("基準率より %1 % %2")
                             .arg(Percent(std::abs(s->skill)),
                                  s->skill > 0 ? QStringLiteral("良い") : QStringLiteral("悪い"))),
        qPrintable(verdict));
  } else {
    // These cells must hold no figure at all. A zero would read as a real score, and a perfect one
    // for an error measure, whereas the match count below is truly 0.
    for (const char* label : {"RPS", "ブライアスコア", "対数損失", "スキル"}) {
      QVERIFY(!Figure(table, label, 0).isValid());
    }
    QCOMPARE(Figure(table, "試合数", 0).toLongLong(), 0);
    // Advice to lengthen the training period is expected only when the scored range is empty and a
    // window was set. With a window of 5 it must appear; with window 0 on too few rounds it must
    // not, since every round is already used.
    QVERIFY2(verdict.contains(QStringLiteral("まだ採点できません")), qPrintable(verdict));
    // Only a window too short is mended by a longer one.
    QCOMPARE(verdict.contains(QStringLiteral("学習期間を長く")),
             range.from > range.to && options.window != 0);
  }

  const auto* calibration = Child<QChartView>(dialog, "CalibrationChart");
  for (const OutcomeIndex outcome : {kHomeWinIndex, kDrawIndex, kAwayWinIndex}) {
    // The bins of one outcome, in the order the core gives them and scaled to percent: a mean
    // forecast of 0.42 that came true half the time is the point (42, 50). The order counts,
    // because the lists are compared element by element.
    QList<QPointF> points;
    for (const CalibrationBin& bin : expected.calibration) {
      if (bin.outcome == outcome) points << QPointF(100 * bin.mean_p, 100 * bin.observed);
    }
    // The series names end in the result mark that ResultOfOutcome gives, not in the outcome's
    // index. The line and the dots are two series over the same points; the dots are the ones
    // whose hover signal shows the tips.
    const QString digit = QString::number(ResultOfOutcome(outcome));
    const auto* line = SeriesNamed<QLineSeries>(calibration, "Calibration" + digit);
    const auto* dots = SeriesNamed<QScatterSeries>(calibration, "CalibrationPoints" + digit);
    QVERIFY(line && dots);
    QCOMPARE(line->points(), points);
    QCOMPARE(dots->points(), points);
  }
  // The diagonal is where the observed share equals the forecast one, the mark of perfect
  // calibration that the curves are read against.
  const auto* diagonal = SeriesNamed<QLineSeries>(calibration, "Diagonal");
  QVERIFY(diagonal);
  QCOMPARE(diagonal->points(), QList<QPointF>({{0, 0}, {100, 100}}));

  const auto* round_rps = Child<QChartView>(dialog, "RoundRpsChart");
  // With no round scored both lists stay empty. The two series are still expected on the chart
  // then, just without points.
  QList<QPointF> model, base;
  for (const RoundEvaluation& round : expected.rounds) {
    model << QPointF(round.round, round.rps);
    base << QPointF(round.round, round.rps_base);
  }
  QCOMPARE(SeriesNamed<QLineSeries>(round_rps, "RoundRps")->points(), model);
  QCOMPARE(SeriesNamed<QLineSeries>(round_rps, "RoundRpsBase")->points(), base);
}

// Runs the core's backtest of the five levels and `budgets` over its default range and compares
// table and chart with it. It covers plain budgets only; net: and gross: strategies are checked
// through the command line's output instead.
void AnalysisReportTest::CheckStrategies(QDialog* dialog, const ForecastOptions& options,
                                         const std::vector<int64_t>& budgets) {
  const WalkForward walk = WalkForwardOnFile(dir_->path(), options);
  const std::vector<StrategyBacktest> expected =
      BacktestStrategies(DialogStrategies(budgets), walk, DefaultScoredRange(walk));
  const auto* table = Child<QTableWidget>(dialog, "StrategyTable");
  CheckRowTexts(table);
  const auto* chart = Child<QChartView>(dialog, "StrategyBalanceChart");
  // This has to come before the loop, which indexes `expected` by the table's column: a mismatch
  // returns here instead of reading past the end.
  QCOMPARE(table->columnCount(), static_cast<int>(expected.size()));
  QCOMPARE(chart->chart()->series().size(), static_cast<qsizetype>(expected.size()));
  for (int column = 0; column < table->columnCount(); ++column) {
    const StrategyBacktest& backtest = expected[static_cast<size_t>(column)];
    const StrategySummary summary = SummarizeStrategy(backtest.rows);
    const LedgerSummary& l = summary.ledger;
    // Whole numbers are compared as integers. The two payouts differ in what they count: the
    // ledger's takes the best winning unit of a round, while payout_all takes every winning unit.
    const std::pair<const char*, int64_t> counts[] = {
        {"回数", l.rounds},
        {"掛金総額", l.totals.stake},
        {"払戻金（最上位の 1 口）", l.totals.payout},
        {"払戻金（当せん口すべて）", summary.payout_all},
        {"1等の回数", l.rounds_won.first},
        {"2等の回数", l.rounds_won.second},
        {"3等の回数", l.rounds_won.third},
        {"最大ドローダウン", l.max_drawdown},
        {"最長の不的中", l.longest_dry_spell}};
    for (const auto& [label, count] : counts) {
      QCOMPARE(Figure(table, label, column).toLongLong(), count);
    }
    // Makes sure that bets were placed, so that the recovery rates below are compared on real
    // stakes and not on a column of zeros.
    QVERIFY(l.totals.stake > 0);
    QCOMPARE(Figure(table, "回収率（最上位の 1 口）", column).toDouble(),
             RecoveryPercent(l.totals));
    // The second rate sets the payout of all winning units against the same stake, so the two
    // rates can differ only by the payout.
    QCOMPARE(Figure(table, "回収率（当せん口すべて）", column).toDouble(),
             RecoveryPercent({.stake = l.totals.stake, .payout = summary.payout_all}));

    // The chart draws the balance that counts every winning unit, in units of kYenPerChartUnit.
    // The cast to double comes before the division, which keeps the fraction of a unit.
    QList<QPointF> balance;
    for (const StrategyRow& row : backtest.rows) {
      balance << QPointF(row.round, static_cast<double>(row.balance_all) / kYenPerChartUnit);
    }
    const auto* line =
        SeriesNamed<QLineSeries>(chart, QString::fromStdString(backtest.strategy.Name()));
    QVERIFY(line);
    QCOMPARE(line->points(), balance);
  }
}

void AnalysisReportTest::EvaluationShowsTheCoresFigures_data() {
  QTest::addColumn<bool>("refit");
  QTest::addColumn<int>("window");
  // A value other than 0 replaces Toto.dat before the dialog opens, which gives a history shorter
  // than the sample's.
  QTest::addColumn<int>("last_round");  // of DecidedRounds; 0: the sample's rounds
  QTest::newRow("the file's ratings, every round") << false << 0 << 0;
  QTest::newRow("refit, every round") << true << 0 << 0;
  QTest::newRow("the file's ratings, the last 20") << false << 20 << 0;
  QTest::newRow("refit, the last 40") << true << 40 << 0;
  // Five rounds hold 65 matches: no round can be scored.
  QTest::newRow("a window too short for a model") << true << 5 << 0;
  // Seven rounds hold 91 matches.
  QTest::newRow("too few rounds for a model") << false << 0 << 38;
}

void AnalysisReportTest::EvaluationShowsTheCoresFigures() {
  QFETCH(bool, refit);
  QFETCH(int, window);
  QFETCH(int, last_round);
  // The file must be replaced before Open, because the dialog computes its first figures on
  // opening and CheckEvaluation reads the same directory afterwards.
  if (last_round != 0) dir_->Write("Toto.dat", test_support::DecidedRounds(last_round));
  const ForecastOptions options{refit ? RatingsInForce::kRefit : RatingsInForce::kFile, window};
  KeepSettings(options);
  QDialog* dialog = Open(false);
  QVERIFY(dialog);
  QCOMPARE(dialog->windowTitle(), QStringLiteral("予想の検証"));
  // The dialog must leave the main window usable, which a modal one would block.
  QVERIFY(!dialog->isModal());
  CheckChoicesShown(dialog, options);
  CheckEvaluation(dialog, options);
  QVERIFY(log_.boxes.empty());
}

// Each point of the calibration chart tells its bin while the mouse is on it.
void AnalysisReportTest::CalibrationPointsTellTheirMatches() {
  QDialog* dialog = Open(false);
  QVERIFY(dialog);
  const WalkForward walk = WalkForwardOnFile(dir_->path(), {});
  const RoundRange range = DefaultScoredRange(walk);
  const Evaluation expected = EvaluateForecasts(walk.forecasts, walk.rounds, range.from, range.to);
  // Guards against a test that passes on nothing: with hardly any bins the loop below would prove
  // little.
  QVERIFY(expected.calibration.size() > 10);
  const auto* calibration = Child<QChartView>(dialog, "CalibrationChart");
  size_t shown = 0;
  for (const OutcomeIndex outcome : {kHomeWinIndex, kDrawIndex, kAwayWinIndex}) {
    auto* dots = SeriesNamed<QScatterSeries>(
        calibration, "CalibrationPoints" + QString::number(ResultOfOutcome(outcome)));
    QVERIFY(dots);
    // Counts the points of this outcome only, since each dots series holds just its own bins. If
    // the bins run home, draw, home, the home series is asked for points 0 and 1, not 0 and 2.
    int i = 0;
    for (const CalibrationBin& bin : expected.calibration) {
      if (bin.outcome != outcome) continue;
      // The hover signal is emitted by hand, so the test does not depend on where a point lies in
      // pixels. The post-increment moves `i` on, which is why the leaving signal further down uses
      // i - 1.
      emit dots->hovered(dots->at(i++), true);
      QTRY_VERIFY(QToolTip::isVisible());
      const QString tip = QToolTip::text();
      for (const QString& piece :
           {QString::number(ResultOfOutcome(outcome)) + QStringLiteral("（"),
            QStringLiteral("%1 試合").arg(bin.count),
            QStringLiteral("平均の確率 %1 ％").arg(Percent(bin.mean_p)),
            QStringLiteral("実際に起きた割合 %1 ％").arg(Percent(bin.observed))}) {
        QVERIFY2(tip.contains(piece), qPrintable(tip + " lacks " + piece));
      }
      // The tip must be gone before the next point is entered. Otherwise the next wait for a
      // visible tip would be met at once by this one, and its old text would be checked.
      emit dots->hovered(dots->at(i - 1), false);
      QTRY_VERIFY(!QToolTip::isVisible());
      ++shown;
    }
  }
  // Every bin must have been visited under one of the three outcomes, so none escaped the check.
  QCOMPARE(shown, expected.calibration.size());
}

void AnalysisReportTest::StrategiesShowTheCoresFigures_data() {
  QTest::addColumn<bool>("refit");
  QTest::addColumn<int>("window");
  QTest::addColumn<std::vector<int64_t>>("budgets");
  QTest::newRow("the file's ratings, the settings' budgets")
      << false << 0 << std::vector<int64_t>{1000, 10000};
  QTest::newRow("refit, the last 30, one budget") << true << 30 << std::vector<int64_t>{300};
  QTest::newRow("the file's ratings, the last 50, three budgets")
      << false << 50 << std::vector<int64_t>{100, 5000, 20000};
}

void AnalysisReportTest::StrategiesShowTheCoresFigures() {
  QFETCH(bool, refit);
  QFETCH(int, window);
  QFETCH(std::vector<int64_t>, budgets);
  const ForecastOptions options{refit ? RatingsInForce::kRefit : RatingsInForce::kFile, window};
  // `budgets` goes both to the settings file and to the check, so the columns are compared with
  // what the dialog was told to open with.
  KeepSettings(options, budgets);
  QDialog* dialog = Open(true);
  QVERIFY(dialog);
  QCOMPARE(dialog->windowTitle(), QStringLiteral("戦略の比較"));
  QVERIFY(!dialog->isModal());
  CheckChoicesShown(dialog, options);
  CheckStrategies(dialog, options, budgets);
  QVERIFY(log_.boxes.empty());
}

void AnalysisReportTest::ChoicesRecomputeAtOnceAndAreKept_data() {
  QTest::addColumn<bool>("strategies");
  QTest::newRow("予想の検証") << false;
  QTest::newRow("戦略の比較") << true;
}

// Each change computes at once: the old figures are disabled under the busy
// bar until the new ones are whole. Changes made while one computes end in
// the figures of the last choices. The settings file keeps the choices and
// what other dialogs wrote.
void AnalysisReportTest::ChoicesRecomputeAtOnceAndAreKept() {
  QFETCH(bool, strategies);
  // Values other than those the dialog is asked to change: a budget of 4200 and a single strategy
  // budget of 700 must still be there after each save. Comparing whole AnalysisSettings objects
  // below shows up a save that resets either.
  AnalysisSettings kept;
  kept.budget = 4200;
  kept.strategy_budgets = {700};
  QVERIFY(SaveAnalysisSettings(kept, SettingsPath()));
  QDialog* dialog = Open(strategies);
  QVERIFY(dialog);
  const auto check = [&](const ForecastOptions& options) {
    strategies ? CheckStrategies(dialog, options, kept.strategy_budgets)
               : CheckEvaluation(dialog, options);
  };
  auto* ratings = Child<QComboBox>(dialog, "AnalysisRatings");
  auto* period = Child<QComboBox>(dialog, "AnalysisPeriod");
  auto* rounds = Child<QSpinBox>(dialog, "AnalysisRounds");
  auto* figures = Child<QWidget>(dialog, strategies ? "StrategyTable" : "EvaluationTable");
  auto* busy = Child<QWidget>(dialog, "AnalysisBusy");

  // The combo box reports the change synchronously, and no events are processed before the next
  // two checks. They hold only if the dialog shows its bar and disables the old figures within
  // this call.
  ratings->setCurrentIndex(1);
  QVERIFY(busy->isVisible());
  QVERIFY(!figures->isEnabled());
  QVERIFY(Settled(dialog));
  QVERIFY(figures->isEnabled());
  check({RatingsInForce::kRefit, 0});
  // The checks inside the helper return from the helper alone. Stopping here keeps one wrong
  // figure from dragging a string of later failures behind it.
  if (QTest::currentTestFailed()) return;
  AnalysisSettings expected = kept;
  expected.ratings = RatingsInForce::kRefit;
  QCOMPARE(LoadAnalysisSettings(SettingsPath()), expected);

  // Three changes in a row without waiting, so the later ones arrive while an earlier computation
  // may still be running. What counts is the final state: the file's ratings over the last 35
  // rounds, in the figures and in the settings file.
  period->setCurrentIndex(1);
  rounds->setValue(35);
  ratings->setCurrentIndex(0);
  QVERIFY(Settled(dialog));
  check({RatingsInForce::kFile, 35});
  if (QTest::currentTestFailed()) return;
  expected.ratings = RatingsInForce::kFile;
  expected.window = 35;
  QCOMPARE(LoadAnalysisSettings(SettingsPath()), expected);

  // The next opening starts from what was kept.
  dialog->close();
  // The controls fetched above belong to the closed dialog and are not used again;
  // CheckChoicesShown looks them up afresh in the new one.
  dialog = Open(strategies);
  QVERIFY(dialog);
  CheckChoicesShown(dialog, {RatingsInForce::kFile, 35});
  QVERIFY(log_.boxes.empty());
}

void AnalysisReportTest::BudgetListChangesTheColumnsAndIsKept_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<std::vector<int64_t>>("budgets");  // empty: refused
  // Full-width digits, a full-width comma and an ideographic comma are all accepted. The entries
  // read 500, 2000 and 500; the repeat is dropped and 500, 2000 remains.
  QTest::newRow("full-width, repeated, out of order")
      << QStringLiteral("５００，2000、 500") << std::vector<int64_t>{500, 2000};
  QTest::newRow("the largest alone") << QStringLiteral("1000000") << std::vector<int64_t>{1000000};
  // Each refused value breaks one rule only: 150 is within the limits but no multiple of 100, 0 is
  // a multiple but too small, and 1000100 is the first multiple above the largest budget allowed.
  QTest::newRow("not a multiple of 100") << QStringLiteral("1000, 150") << std::vector<int64_t>{};
  QTest::newRow("below the least") << QStringLiteral("0") << std::vector<int64_t>{};
  QTest::newRow("above the most") << QStringLiteral("1000100") << std::vector<int64_t>{};
  QTest::newRow("not a number") << QStringLiteral("1000 yen") << std::vector<int64_t>{};
  QTest::newRow("none") << QStringLiteral(" ") << std::vector<int64_t>{};
}

// Return in the budget box applies the list and leaves the dialog open; a
// list refused is said beside the box and changes nothing.
void AnalysisReportTest::BudgetListChangesTheColumnsAndIsKept() {
  QFETCH(QString, typed);
  QFETCH(std::vector<int64_t>, budgets);
  const std::vector<int64_t> before = {1000, 10000};
  KeepSettings({}, before);
  QDialog* dialog = Open(true);
  QVERIFY(dialog);
  auto* box = Child<QLineEdit>(dialog, "StrategyBudgets");
  QCOMPARE(box->text(), QStringLiteral("1000, 10000"));
  // The note's text before any input. An accepted list must leave exactly this text, so no message
  // of a refusal remains beside the box.
  const QString hint = Child<QLabel>(dialog, "StrategyBudgetNote")->text();
  box->setFocus();
  box->selectAll();
  box->insert(typed);  // as typed through an input method, full-width forms too
  QTest::keyClick(box, Qt::Key_Return);
  // Return would otherwise reach the dialog's default button, which closes it; the budget box has
  // to take the key for itself.
  QVERIFY(dialog->isVisible());
  QVERIFY(Settled(dialog));
  const QString note = Child<QLabel>(dialog, "StrategyBudgetNote")->text();
  // After a refusal the note gives the core's own message, while both the settings file and the
  // columns stay with the earlier budgets. The box's text is not checked in this case.
  if (budgets.empty()) {
    QVERIFY2(note.contains(FromSjis(BudgetRefusal())), qPrintable(note));
    QCOMPARE(LoadAnalysisSettings(SettingsPath()).strategy_budgets, before);
    CheckStrategies(dialog, {}, before);
    return;
  }
  QCOMPARE(note, hint);
  // The box is rewritten in the form in which the list was understood: plain digits, no repeats, a
  // comma and a space between. The first data row must therefore end as "500, 2000".
  QStringList shown;
  for (const int64_t yen : budgets) shown << QString::number(yen);
  QCOMPARE(box->text(), shown.join(QStringLiteral(", ")));
  QCOMPARE(LoadAnalysisSettings(SettingsPath()).strategy_budgets, budgets);
  CheckStrategies(dialog, {}, budgets);
  QVERIFY(log_.boxes.empty());
}

void AnalysisReportTest::SavedCsvIsTheCommandLines_data() {
  QTest::addColumn<bool>("refit");
  QTest::addColumn<int>("window");
  QTest::addColumn<std::vector<int64_t>>("budgets");
  QTest::newRow("the file's ratings, the default budgets")
      << false << 0 << std::vector<int64_t>{1000, 10000};
  QTest::newRow("refit, the last 25, two budgets") << true << 25 << std::vector<int64_t>{500, 3000};
}

void AnalysisReportTest::SavedCsvIsTheCommandLines() {
  QFETCH(bool, refit);
  QFETCH(int, window);
  QFETCH(std::vector<int64_t>, budgets);
  KeepSettings({refit ? RatingsInForce::kRefit : RatingsInForce::kFile, window}, budgets);
  QDialog* dialog = Open(true);
  QVERIFY(dialog);
  // The path handed out when the dialog asks where to save, so no real file box appears. It must
  // be set before the click; with no path given the box counts as cancelled.
  log_.save_paths = {Path("strategies.csv")};
  QTest::mouseClick(Child<QPushButton>(dialog, "SaveStrategyCsv"), Qt::LeftButton);
  QVERIFY(log_.boxes.empty());
  QCOMPARE(log_.save_filters, std::vector<QStringList>({{"CSV (*.csv)"}}));

  // The ratings, the window and every strategy are spelled out, so the comparison does not lean on
  // the command line's defaults. The strategies follow the order of the dialog's columns, since
  // the two outputs are compared as whole strings.
  std::string args = "backtest --csv --dir " + dir_->path().string() +
                     (refit ? " --ratings refit" : " --ratings file") + " --window " +
                     std::to_string(window);
  for (const Strategy& strategy : DialogStrategies(budgets))
    args += " --strategy " + strategy.Name();
  const test_support::CliResult cli = test_support::RunCli(args);
  QCOMPARE(cli.status, 0);
  // Without this, two empty or nearly empty outputs would count as equal.
  QVERIFY(cli.out.size() > 1000);
  QCOMPARE(dir_->Read("strategies.csv"), cli.out);
}

// net: and gross: strategies sit beside the levels and budget:, buy by
// Pools.csv as the command line's backtest does (the rounds without its
// figures skipped and said so), and are kept for the next dialog.
void AnalysisReportTest::ValueStrategiesBuyByThePoolsAsTheCommandLine() {
  // Pools for a few rounds only, so that the searches are few.
  dir_->CopyFrom(KANABOSHI_SOURCE_DIR "/sample", {"Pools.csv"});
  // Keeps the first line, the rows of rounds 74 and 78, and empty lines. The first line passes
  // because `kept` is still empty; an empty last piece, which comes from a final newline, is kept
  // so that the joined text ends in a newline again.
  QStringList kept;
  for (const QString& line : QString::fromStdString(dir_->Read("Pools.csv")).split(u'\n')) {
    const int round = line.section(u',', 0, 0).toInt();
    if (kept.isEmpty() || round == 74 || round == 78 || line.isEmpty()) kept << line;
  }
  dir_->Write("Pools.csv", kept.join(u'\n').toStdString());
  KeepSettings({}, {1000});
  QDialog* dialog = Open(true);
  QVERIFY(dialog);
  auto* box = Child<QLineEdit>(dialog, "StrategyBudgets");
  box->setFocus();
  box->selectAll();
  // Entered out of order and with mixed separators on purpose. Further down the box must show
  // plain budgets first, then net:, then gross:, each separated in the same way.
  box->insert(QStringLiteral("gross:1000, 1000 net:1000"));
  QTest::keyClick(box, Qt::Key_Return);
  // Searches that the sanitized build takes a while over.
  const auto settled = [](const QPointer<QDialog>& shown) {
    // Looks at the state once and leaves the waiting to the macro, which allows 120 seconds. The
    // class's own Settled waits by itself and would give up far too early for these searches.
    return shown && shown->isVisible() && Child<QWidget>(shown, "AnalysisBusy")->isHidden();
  };
  QTRY_VERIFY_WITH_TIMEOUT(settled(dialog), 120000);
  QCOMPARE(box->text(), QStringLiteral("1000, net:1000, gross:1000"));
  const auto* table = Child<QTableWidget>(dialog, "StrategyTable");
  // Five levels, the budget of 1000 and the two value strategies make eight, which puts net: in
  // column 6 and gross: in column 7.
  QCOMPARE(table->columnCount(), 8);
  QCOMPARE(table->horizontalHeaderItem(6)->text(), QStringLiteral("期待収支 1,000 円"));
  QCOMPARE(table->horizontalHeaderItem(7)->text(), QStringLiteral("期待払戻 1,000 円"));

  const std::string args = "backtest --json --dir " + dir_->path().string() +
                           " --ratings file --window 0 --strategy net:1000";
  const test_support::CliResult json = test_support::RunCli(args);
  QCOMPARE(json.status, 0);
  // Builds the list 40,41,...,73,75,76,77 with its closing bracket after 77. Of the rounds 40 to
  // 78 that are bet on, 74 and 78 have figures in the cut-down Pools.csv, so neither may be
  // listed.
  std::string skipped = "\"skipped\":[";
  for (int round = 40; round <= 77; ++round) {
    if (round != 74) skipped += std::to_string(round) + (round < 77 ? "," : "]");
  }
  QVERIFY2(json.out.find(skipped) != std::string::npos, json.out.c_str());
  // The dialog must state the same gap in words for both value strategies. Rounds 40 to 73 are 34
  // and 75 to 77 are 3, hence the 37 in the text.
  const QString range = Child<QLabel>(dialog, "StrategyRange")->text();
  for (const char* title : {"期待収支 1,000 円", "期待払戻 1,000 円"}) {
    QVERIFY2(range.contains(QString::fromUtf8(title) +
                            QStringLiteral("：売上か投票率のない 37 回は買っていません（第40回～"
                                           "第73回、第75回～第77回）。")),
             qPrintable(range));
  }

  log_.save_paths = {Path("strategies.csv")};
  QTest::mouseClick(Child<QPushButton>(dialog, "SaveStrategyCsv"), Qt::LeftButton);
  std::string csv_args =
      "backtest --csv --dir " + dir_->path().string() + " --ratings file --window 0";
  // The column order of the dialog, written out. Another order would give another file even if
  // every figure were right.
  for (const char* name : {"level:1", "level:2", "level:3", "level:4", "level:5", "budget:1000",
                           "net:1000", "gross:1000"}) {
    csv_args += std::string(" --strategy ") + name;
  }
  const test_support::CliResult cli = test_support::RunCli(csv_args);
  QCOMPARE(cli.status, 0);
  QCOMPARE(dir_->Read("strategies.csv"), cli.out);

  const AnalysisSettings settings = LoadAnalysisSettings(SettingsPath());
  // One box feeds two settings: plain budgets are kept in strategy_budgets, net: and gross: in
  // value_strategies. Both are needed to put the text together again for the next dialog.
  QCOMPARE(settings.strategy_budgets, std::vector<int64_t>{1000});
  QCOMPARE(settings.value_strategies,
           (std::vector<Strategy>{{Strategy::Kind::kNet, 1000}, {Strategy::Kind::kGross, 1000}}));
  dialog->close();
  // Calls the opener directly because Open would wait only the short default time and return null
  // while the searches still run. The box's text does not need the figures, so it is checked
  // before the long wait.
  const QPointer<QDialog> next = OpenStrategies(services_, host_.get());
  QVERIFY(next);
  QCOMPARE(Child<QLineEdit>(next, "StrategyBudgets")->text(),
           QStringLiteral("1000, net:1000, gross:1000"));
  QTRY_VERIFY_WITH_TIMEOUT(settled(next), 120000);
  QVERIFY(log_.boxes.empty());
}

// Return in 学習期間's rounds box applies the number, as in the budget box,
// rather than closing the dialog.
void AnalysisReportTest::ReturnInTheRoundsBoxAppliesWithoutClosing_data() {
  QTest::addColumn<bool>("strategies");
  QTest::newRow("予想の検証") << false;
  QTest::newRow("戦略の比較") << true;
}

void AnalysisReportTest::ReturnInTheRoundsBoxAppliesWithoutClosing() {
  QFETCH(bool, strategies);
  KeepSettings({RatingsInForce::kFile, 20});
  // A QPointer, since the fault looked for here is a dialog that closes on Return; it then reads
  // as null instead of dangling.
  QPointer<QDialog> dialog = Open(strategies);
  QVERIFY(dialog);
  dialog->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  auto* rounds = Child<QSpinBox>(dialog, "AnalysisRounds");
  rounds->setFocus();
  // Typing replaces the selected 20, so the box holds exactly 12. Without the selection the digits
  // would be added to the old number.
  rounds->selectAll();
  QTest::keyClicks(rounds, QStringLiteral("12"));
  QTest::keyClick(rounds, Qt::Key_Return);
  QVERIFY(dialog && dialog->isVisible());
  QVERIFY(Settled(dialog));
  QCOMPARE(LoadAnalysisSettings(SettingsPath()).window, 12);
  CheckChoicesShown(dialog, {RatingsInForce::kFile, 12});
  // The budgets are the default argument of KeepSettings, which this test did not override.
  if (strategies) {
    CheckStrategies(dialog, {RatingsInForce::kFile, 12}, {1000, 10000});
  } else {
    CheckEvaluation(dialog, {RatingsInForce::kFile, 12});
  }
}

void AnalysisReportTest::ChartsSaveAsPngAndPdf_data() {
  QTest::addColumn<bool>("strategies");
  QTest::addColumn<QString>("chart");
  QTest::addColumn<QString>("file");
  // The chart's name is the stem of three object names: "Calibration" stands for CalibrationPage,
  // SaveCalibrationChart and the view CalibrationChart. Renaming one of these controls means
  // renaming all three.
  for (const char* file : {"chart.png", "chart.pdf"}) {
    QTest::addRow("calibration, %s", file) << false << "Calibration" << file;
    QTest::addRow("RPS by round, %s", file) << false << "RoundRps" << file;
    QTest::addRow("strategies' balance, %s", file) << true << "StrategyBalance" << file;
  }
}

// Each chart is saved from its page's button, as the page shows it.
void AnalysisReportTest::ChartsSaveAsPngAndPdf() {
  QFETCH(bool, strategies);
  QFETCH(QString, chart);
  QFETCH(QString, file);
  QDialog* dialog = Open(strategies);
  QVERIFY(dialog);
  auto* page = Child<QWidget>(dialog, chart + "Page");
  // A dialog without tabs gives null here and needs no switching. With tabs, the page must be
  // brought to the front first, since its button can be clicked and its chart grabbed only while
  // it is shown.
  if (auto* tabs = dialog->findChild<QTabWidget*>()) tabs->setCurrentWidget(page);
  QVERIFY(page->isVisible());
  log_.save_paths = {Path(file.toLatin1().constData())};
  QTest::mouseClick(Child<QPushButton>(dialog, "Save" + chart + "Chart"), Qt::LeftButton);
  QVERIFY(log_.boxes.empty());
  QCOMPARE(log_.save_filters, std::vector<QStringList>({{"PNG 画像 (*.png)", "PDF (*.pdf)"}}));

  const std::string bytes = dir_->Read(file.toStdString());
  if (file.endsWith(QLatin1String(".pdf"))) {
    // For a PDF only the form and the single page are checked; the comparison of pixels below is
    // for the PNG.
    QVERIFY(test_support::IsPdfOfPages(bytes, 1));
    return;
  }
  const QImage saved(Path(file.toLatin1().constData()));
  const auto* view = Child<QChartView>(dialog, chart + "Chart");
  QCOMPARE(saved.size(), view->viewport()->size());
  // The plot area is rounded outward to whole pixels and then drawn in by one on each side, which
  // leaves its border out of the comparison.
  const QRect plot = view->chart()->plotArea().toAlignedRect().adjusted(1, 1, -1, -1);
  // Both images need the same pixel format, or equal colours could still compare as different.
  const QImage shown = view->viewport()->grab().toImage().convertToFormat(saved.format());
  QCOMPARE(test_support::FirstDifference(saved.copy(plot), shown.copy(plot)), QString());
  // An image of the plot's size in a single colour, taken from its top left pixel. If the saved
  // plot equalled it, nothing would be drawn there, and the comparison above could have matched
  // two empty plots.
  QImage blank(plot.size(), saved.format());
  blank.fill(saved.pixel(plot.topLeft()));
  QVERIFY(saved.copy(plot) != blank);
}

void AnalysisReportTest::KeyboardReachesEveryControl_data() {
  QTest::addColumn<bool>("strategies");
  QTest::addColumn<QStringList>("controls");  // each must be reached by Tab
  QTest::addColumn<Mnemonics>("mnemonics");
  QTest::newRow("予想の検証") << false << QStringList{"AnalysisRatings",     "AnalysisPeriod",
                                                      "AnalysisRounds",      "EvaluationTable",
                                                      "qt_tabwidget_tabbar", "SaveCalibrationChart",
                                                      "CloseButton"}
                              << Mnemonics{{Qt::Key_R, "AnalysisRatings"},
                                           {Qt::Key_P, "AnalysisPeriod"}};
  QTest::newRow("戦略の比較")
      << true << QStringList{"AnalysisRatings",          "AnalysisPeriod", "AnalysisRounds",
                             "StrategyBudgets",          "StrategyTable",  "SaveStrategyCsv",
                             "SaveStrategyBalanceChart", "CloseButton"}
      << Mnemonics{{Qt::Key_R, "AnalysisRatings"},
                   {Qt::Key_P, "AnalysisPeriod"},
                   {Qt::Key_B, "StrategyBudgets"}};
}

// Tab reaches every control that takes the keyboard, each with a name for
// screen readers; Alt and the underlined letter reach the choices; Return
// takes the default button 閉じる, and Escape closes too.
void AnalysisReportTest::KeyboardReachesEveryControl() {
  QFETCH(bool, strategies);
  QFETCH(QStringList, controls);
  QFETCH(Mnemonics, mnemonics);
  // A window of 20 puts the period box on the choice that uses the rounds box, which the Tab order
  // is expected to include.
  KeepSettings({RatingsInForce::kFile, 20});
  QDialog* dialog = Open(strategies);
  QVERIFY(dialog);
  // Keyboard focus belongs to the active window. Until the dialog is active, focusWidget() may be
  // null or lie elsewhere.
  dialog->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(dialog));

  QStringList reached;
  QWidget* first = QApplication::focusWidget();
  QVERIFY(first);
  // Each name is noted before Tab is pressed, and the walk ends when focus is back at the start.
  // The limit of 50 keeps a control that traps the focus from looping forever; the check after the
  // loop then fails.
  for (int i = 0; i < 50; ++i) {
    reached << QApplication::focusWidget()->objectName();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (QApplication::focusWidget() == first) break;
  }
  QCOMPARE(QApplication::focusWidget(), first);
  for (const QString& control : controls) QVERIFY2(reached.contains(control), qPrintable(control));
  // The reverse check: a control added later and left out of the data rows is still caught if Tab
  // misses it. Left aside are nameless widgets, Qt's internal ones, those hidden or disabled, and
  // those that pass their focus to another widget.
  for (QWidget* widget : dialog->findChildren<QWidget*>()) {
    const QString name = widget->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !widget->isVisible() ||
        !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy()) {
      continue;
    }
    QVERIFY2(reached.contains(name), qPrintable(name + " is not reached by Tab"));
    QVERIFY2(!AccessibleName(widget).isEmpty(), qPrintable(name + " has no accessible name"));
  }

  for (const auto& [key, control] : mnemonics) {
    QTest::keyClick(dialog, static_cast<Qt::Key>(key), Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), control);
  }
  // Alt+G saves the chart in sight; the box is cancelled. A button's
  // mnemonic clicks it a moment later, as a click that can be seen.
  QTest::keyClick(dialog, Qt::Key_G, Qt::AltModifier);
  // The count of filters grows by one for each save box asked for, so it shows that the key took
  // effect even though no file is written.
  QTRY_COMPARE(log_.save_filters.size(), size_t{1});
  if (strategies) {
    QTest::keyClick(dialog, Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(log_.save_filters.size(), size_t{2});
    QCOMPARE(log_.save_filters.back(), QStringList({"CSV (*.csv)"}));
  } else {
    // The evaluation dialog has no CSV button; here Alt+N has to bring the page of the scores by
    // round to the front.
    QTest::keyClick(dialog, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(dialog->findChild<QTabWidget*>()->currentWidget()->objectName(),
             QStringLiteral("RoundRpsPage"));
  }

  QVERIFY(Child<QPushButton>(dialog, "CloseButton")->isDefault());
  QPointer<QDialog> closing = dialog;
  // Return is sent to the table, not to the button, to show that a key the table does not use
  // reaches the default button. The QPointer turning null shows that the dialog was deleted and
  // not merely hidden.
  QTest::keyClick(Child<QWidget>(dialog, strategies ? "StrategyTable" : "EvaluationTable"),
                  Qt::Key_Return);
  QTRY_VERIFY(!closing);
  // The first dialog is gone, so Escape needs one of its own, made active again before the key is
  // sent.
  closing = Open(strategies);
  QVERIFY(closing);
  closing->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(closing));
  QTest::keyClick(closing, Qt::Key_Escape);
  QTRY_VERIFY(!closing);
  QVERIFY(log_.boxes.empty());
}

void AnalysisReportTest::DialogsFitTheirFiguresAndTheSmallestScreen_data() {
  QTest::addColumn<bool>("strategies");
  QTest::addColumn<std::vector<int64_t>>("budgets");
  QTest::newRow("予想の検証") << false << std::vector<int64_t>{1000, 10000};
  QTest::newRow("戦略の比較") << true << std::vector<int64_t>{1000, 10000};
  // Eight budgets and the five levels make thirteen columns, the widest table tried here. The
  // dialog must still keep within the screen's width.
  QTest::newRow("戦略の比較, eight budgets")
      << true << std::vector<int64_t>{100, 200, 500, 1000, 2000, 5000, 10000, 100000};
}

// Every row of the table is in sight without scrolling, and the dialog fits
// a screen of 1024 by 768 with a task bar.
void AnalysisReportTest::DialogsFitTheirFiguresAndTheSmallestScreen() {
  QFETCH(bool, strategies);
  QFETCH(std::vector<int64_t>, budgets);
  KeepSettings({}, budgets);
  QDialog* dialog = Open(strategies);
  QVERIFY(dialog);
  // The size includes the window's frame. Taking 40 pixels off for the task bar leaves 728 in
  // height.
  const QSize size = dialog->frameGeometry().size();
  QVERIFY2(size.width() <= 1024 && size.height() <= 768 - 40,
           qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
  auto* table = Child<QTableWidget>(dialog, strategies ? "StrategyTable" : "EvaluationTable");
  const int last = table->rowCount() - 1;
  // The lower edge of the last row must lie inside the viewport. A horizontal scroll bar takes its
  // height from the viewport, so a wide table that needs one still has to leave room for every
  // row.
  QVERIFY(table->rowViewportPosition(last) + table->rowHeight(last) <= table->viewport()->height());
  QVERIFY(!table->verticalScrollBar()->isVisible());
}

void AnalysisReportTest::MissingDataFileShowsTheErrorBoxAndOpensNothing_data() {
  QTest::addColumn<bool>("strategies");
  QTest::addColumn<QString>("file");
  for (const char* file : {"Toto.dat", "Kanaboshi.dat"}) {
    QTest::addRow("予想の検証 without %s", file) << false << file;
    QTest::addRow("戦略の比較 without %s", file) << true << file;
  }
}

void AnalysisReportTest::MissingDataFileShowsTheErrorBoxAndOpensNothing() {
  QFETCH(bool, strategies);
  QFETCH(QString, file);
  // init() has already copied the data, so exactly one file is missing when the dialog opens.
  std::filesystem::remove(dir_->path() / file.toStdString());
  QString expected;
  // The expected text comes from the core's own error for the same directory, so the test follows
  // any change of wording there. The check after the block makes sure that the core did throw.
  try {
    WalkForwardOnFile(dir_->path(), {});
  } catch (const Error& e) {
    expected = FromSjis(ErrorBoxText(e.message()));
  }
  QVERIFY(!expected.isEmpty());

  // The opener may return a dialog that goes away only once its computation fails, so the test
  // waits for the pointer to become null instead of demanding null at once.
  QPointer<QDialog> dialog = (strategies ? OpenStrategies : OpenEvaluation)(services_, host_.get());
  QTRY_VERIFY(!dialog);
  QCOMPARE(log_.boxes.size(), size_t{1});
  QCOMPARE(log_.boxes[0].text, expected);
  QCOMPARE(log_.boxes[0].caption, QStringLiteral("Kanaboshi"));
  QCOMPARE(log_.boxes[0].icon, QMessageBox::Critical);
  QVERIFY(host_->findChildren<QDialog*>().isEmpty());
}

// The menu 分析 opens each dialog beside the window, once however often it
// is chosen; saving a round's results through データ changes what both
// show.
void AnalysisReportTest::MenuOpensEachDialogOnceAndItFollowsTheFiles() {
  TMainForm form(services_);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QVERIFY(log_.boxes.empty());
  for (const bool strategies : {false, true}) {
    const char* name = DialogName(strategies);
    auto* entry = Child<QAction>(&form, name);
    QVERIFY(entry->isEnabled());
    entry->trigger();
    QTRY_VERIFY(form.findChild<QDialog*>(name) && form.findChild<QDialog*>(name)->isVisible());
    // A second choice with the dialog already up must reuse it; the count that follows would be 2
    // if another had been made.
    entry->trigger();
    QCOMPARE(form.findChildren<QDialog*>(name).size(), 1);
    QVERIFY(form.isEnabled());
  }
  auto* evaluation = form.findChild<QDialog*>(DialogName(false));
  auto* strategies = form.findChild<QDialog*>(DialogName(true));
  // Both have to be settled before the count is read, or the later comparison would start from
  // unfinished figures.
  QVERIFY(Settled(evaluation) && Settled(strategies));
  const std::string rounds_before = dir_->Read("Toto.dat");
  const int64_t scored_before =
      Figure(Child<QTableWidget>(evaluation, "EvaluationTable"), "回数", 0).toLongLong();

  // The sample's last round is still open: its results go in, the window
  // reads the files again and so do both dialogs.
  Child<QAction>(&form, "EnterResults")->trigger();
  // Looked up straight after the trigger, so the results dialog must exist by then and the trigger
  // must not block until it is closed.
  auto* results = Child<QDialog>(&form, "ResultsDialog");
  // A round has 13 matches, and each result box is set to its first entry. The prize below
  // completes what is saved.
  for (int k = 1; k <= 13; ++k) {
    Child<QComboBox>(results, QStringLiteral("Result%1").arg(k))->setCurrentIndex(0);
  }
  Child<QSpinBox>(results, "Prize1")->setValue(1000000);
  QTest::mouseClick(Child<QPushButton>(results, "SaveButton"), Qt::LeftButton);
  QVERIFY(dir_->Read("Toto.dat") != rounds_before);
  QVERIFY(Settled(evaluation) && Settled(strategies));
  CheckEvaluation(evaluation, {});
  CheckStrategies(strategies, {}, {1000, 10000});
  // Exactly one more round is scored, the one just entered. This shows that the dialog took in the
  // new file, which equality with the core's figures alone would not say so plainly.
  QCOMPARE(Figure(Child<QTableWidget>(evaluation, "EvaluationTable"), "回数", 0).toLongLong(),
           scored_before + 1);
  QVERIFY(log_.boxes.empty());
}

// Another writer sets the results of the sample's open round while both
// dialogs are up with choices of the user's own: without a click each shows
// the core's figures of the files as they now are, for those choices.
void AnalysisReportTest::DialogsFollowAChangeMadeElsewhere() {
  // Choices other than the defaults, so a dialog that fell back to its defaults on reading the
  // files again would show the wrong figures.
  const ForecastOptions options{RatingsInForce::kRefit, 20};
  KeepSettings(options, {1000, 5000});
  TMainForm form(services_);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  Child<QAction>(&form, DialogName(false))->trigger();
  Child<QAction>(&form, DialogName(true))->trigger();
  QPointer<QDialog> evaluation, strategies;
  // The assignment inside the macro is repeated on every try, so the pointer is filled as soon as
  // the dialog exists. The extra parentheses mark it as an assignment and not a mistyped
  // comparison.
  QTRY_VERIFY((evaluation = form.findChild<QDialog*>(DialogName(false))));
  QTRY_VERIFY((strategies = form.findChild<QDialog*>(DialogName(true))));
  QVERIFY(Settled(evaluation) && Settled(strategies));
  // Finds the table and reads the cell anew on each call, which lets the retrying comparison below
  // see the figure change.
  const auto scored = [&evaluation] {
    return Figure(Child<QTableWidget>(evaluation, "EvaluationTable"), "回数", 0).toLongLong();
  };
  const int64_t scored_before = scored();

  SetRoundResults(dir_->path(), 79,
                  {.marks = std::string(13, '1'), .prizes = std::array<int32_t, 3>{1000000, 0, 0}});
  // Waits for the figure itself and not for the busy bar. The change is noticed some time after
  // the write, and until then the bar is hidden, so Settled alone would return at once with the
  // old figures.
  QTRY_COMPARE(scored(), scored_before + 1);
  QVERIFY(Settled(evaluation) && Settled(strategies));
  CheckChoicesShown(evaluation, options);
  CheckEvaluation(evaluation, options);
  CheckChoicesShown(strategies, options);
  CheckStrategies(strategies, options, {1000, 5000});
  QVERIFY(log_.boxes.empty());
}

// A screen wide enough has room on either side of the window; on a narrower
// one (the offscreen platform's own) neither side has room. A window low on
// the screen has the dialog as high as it must be to show whole.
void AnalysisReportTest::DialogsOpenBesideTheWindow_data() {
  QTest::addColumn<bool>("strategies");
  QTest::addColumn<bool>("window_at_left");  // else at the screen's right edge
  QTest::addColumn<bool>("window_low");      // its foot on the screen's, else near the top
  QTest::addColumn<int>("side");             // of the window: 1 right, -1 left, 0 over it
  // The rows depend on the screen the test runs on, so a run covers either the wide cases or the
  // narrow ones, never both.
  if (QGuiApplication::primaryScreen()->availableGeometry().width() >= 1800) {
    for (const bool strategies : {false, true}) {
      const char* name = strategies ? "戦略の比較" : "予想の検証";
      QTest::addRow("%s, window at the left", name) << strategies << true << false << 1;
      QTest::addRow("%s, window at the right", name) << strategies << false << false << -1;
      QTest::addRow("%s, window low at the left", name) << strategies << true << true << 1;
    }
  } else {
    QTest::addRow("予想の検証, narrow screen") << false << true << false << 0;
    QTest::addRow("戦略の比較, narrow screen") << true << false << false << 0;
  }
}

void AnalysisReportTest::DialogsOpenBesideTheWindow() {
  QFETCH(bool, strategies);
  QFETCH(bool, window_at_left);
  QFETCH(bool, window_low);
  QFETCH(int, side);
  TMainForm form(services_);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const QRect screen = form.screen()->availableGeometry();
  // QRect's right() and bottom() are the last pixels inside, hence the + 1. On a screen from 0 to
  // 1919 a window 600 wide goes to x = 1320 and covers 1320 to 1919.
  const QPoint place(
      window_at_left ? screen.left() : screen.right() + 1 - form.frameGeometry().width(),
      window_low ? screen.bottom() + 1 - form.frameGeometry().height() : screen.top() + 40);
  form.move(place);
  // A move may take effect only after events are processed. The dialog is placed relative to the
  // window, so the window must be in position before the menu is used.
  QTRY_COMPARE(form.frameGeometry().topLeft(), place);
  Child<QAction>(&form, DialogName(strategies))->trigger();
  QPointer<QDialog> dialog;
  QTRY_VERIFY((dialog = form.findChild<QDialog*>(DialogName(strategies))));
  QVERIFY(Settled(dialog));
  QVERIFY(QTest::qWaitForWindowExposed(dialog));
  const QRect window = form.frameGeometry();
  const QRect frame = dialog->frameGeometry();
  // With no room on either side, the only demand is that the dialog lies over the window; its
  // exact place is left open.
  if (side == 0) {
    QVERIFY(frame.intersects(window));
    return;
  }
  QVERIFY2(!frame.intersects(window), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                     .arg(frame.x())
                                                     .arg(frame.y())
                                                     .arg(frame.width())
                                                     .arg(frame.height())));
  QVERIFY(screen.contains(frame));
  // Near the foot of the screen the dialog rises until its lower edge meets the screen's, which
  // puts its top above the window's. Otherwise the two tops are level.
  if (window_low) {
    QVERIFY(frame.top() < window.top());
    QCOMPARE(frame.bottom(), screen.bottom());
  } else {
    QCOMPARE(frame.top(), window.top());
  }
  // Comparing the centres gives 1 for a dialog to the right and -1 for one to the left, the coding
  // of `side`.
  QCOMPARE(frame.center().x() > window.center().x() ? 1 : -1, side);
}

}  // namespace kanaboshi

QTEST_MAIN(kanaboshi::AnalysisReportTest)
#include "analysis_report_test.moc"
