// The analysis menu's 勝敗の確率 and 予算で買い目 on the offscreen platform:
// their figures against the core's on the same files and choices, the
// choices and the budget kept in the settings file, the copy, the keys, and
// the window that opens them and tells them of changed files.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/analysis/chance_bar_delegate.h"
#include "app/analysis/forecast_dialog.h"
#include "app/analysis/ticket_dialog.h"
#include "app/dialogs/ratings_dialog.h"
#include "app/window/main_form.h"
#include "app/window/shift_jis_text.h"
#include "app/window/start_up.h"
#include "data/io/error.h"
#include "data/store/round_card_edit.h"
#include "forecast/ticket.h"
#include "forecast/walk_forward.h"
#include "screens/analysis_request.h"
#include "screens/screen_texts.h"
#include "settings/analysis_settings.h"
#include "tests/app/window_test_support.h"
#include "tests/support/cli_run.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;
using test_support::kTeamsUtf8;
using test_support::ServiceLog;
using test_support::TestMatch;

// Drives the two analysis dialogs and the main window over scratch copies of the sample data, and
// compares what their widgets show with values computed afresh from the same files. A test usually
// writes files and settings first, opens a dialog through Open or the window through StartWindow,
// acts on the controls, then calls CheckFigures, which waits for the computation to end before it
// reads a label. The expected texts come from the free functions at the top, so the dialogs'
// wording and rounding are stated once. The scratch directories, the service log and the windows
// are shared members that init rebuilds and cleanup drops around each test row.
enum class Kind { kForecast, kTicket };

// Mnemonic keys, each with the control that it gives the keyboard to.
using Mnemonics = QList<QPair<int, QString>>;

// A window of 0 stands for all the rounds, any other number for that many recent ones; the period
// box is expected to show entry 0 or 1 accordingly.
ForecastOptions Options(bool refit, int window) {
  return {refit ? RatingsInForce::kRefit : RatingsInForce::kFile, window};
}

// The core's figures of one round.
struct CoreRound {
  // Card and forecast belong to the same round: the card gives the team names, the forecast the
  // chances, and match k has the same index in both.
  RoundCard card;
  RoundForecast forecast;
};

// Round `round` of the files in `dir`, or the last on file when nothing;
// nothing when the round is not on file.
std::optional<CoreRound> CoreForecast(const std::filesystem::path& dir,
                                      std::optional<int32_t> round,
                                      const ForecastOptions& options) {
  // The walk computes the rounds on file in one go, and its rounds and forecasts run in parallel,
  // so the index found in one serves for the other.
  WalkForward walk = WalkForwardOnFile(dir, options);
  // This has to come before the loop's use of back(): value_or evaluates its argument even when a
  // round was given, and back() on an empty vector is undefined.
  if (walk.rounds.empty()) return std::nullopt;
  for (size_t r = 0; r < walk.rounds.size(); ++r) {
    if (walk.rounds[r].round == round.value_or(walk.rounds.back().round)) {
      return CoreRound{walk.rounds[r], walk.forecasts[r]};
    }
  }
  // Reached only for a round number that was asked for and is not in the files; with no number
  // given, the last round matches itself.
  return std::nullopt;
}

// One decimal, rounded by the formatting: a chance of 0.4567 gives "45.7%". The dialogs must round
// the same way for the row comparisons to hold.
QString Percent(double chance) { return QString::asprintf("%.1f%%", 100 * chance); }
// Card names are kept in Shift_JIS and may have white space around them; trimming makes them
// comparable with the cells and with the ratings table.
QString Name(std::string_view sjis) { return FromSjis(sjis).trimmed(); }
// Thousands are set apart by commas, so 1000000 becomes "1,000,000". The cast to qlonglong picks
// one overload of toString whatever type int64_t is on the platform.
QString Grouped(int64_t n) { return QLocale(QLocale::Japanese).toString(qlonglong{n}); }

// The outcome the forecast dialog sets in bold: the first of the most likely.
int MostLikely(const OutcomeProbabilities& p) {
  // max_element returns the first of equal maxima, so chances of 0.4, 0.4 and 0.2 give outcome 0.
  // The tie rule matters, because CheckForecast expects exactly one bold cell in a row.
  return static_cast<int>(std::max_element(p.begin(), p.end()) - p.begin());
}

// Outcomes are indices in the order of the columns headed 1, 0 and 2, while a ticket's marks are
// the digits themselves. Comparing an index with a mark directly would mix up the win and the
// draw, so go through this.
QString Digit(int outcome) { return QString::number(ResultOfOutcome(outcome)); }

// Reads a table as text, row by row. A cell without an item reads as an empty string, so a cleared
// table and one filled with empty items look alike here; a test that must tell them apart asks for
// the item itself.
QList<QStringList> Rows(const QTableWidget& table) {
  QList<QStringList> rows;
  for (int row = 0; row < table.rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < table.columnCount(); ++column) {
      cells << (table.item(row, column) ? table.item(row, column)->text() : QString());
    }
    rows << cells;
  }
  return rows;
}

// Builds the forecast table from the core's round in the column order of the dialog: number, home,
// away, rating difference and the three chances. The copy test joins the same rows, so a change of
// columns here changes the expected clipboard text too.
QList<QStringList> ExpectedForecastRows(const CoreRound& core) {
  QList<QStringList> rows;
  for (size_t k = 0; k < f::kMatches; ++k) {
    const MatchForecast& match = core.forecast.matches[k];
    // A positive difference carries a plus sign, zero and negative ones are written as they are,
    // and a match without one shows なし: 12 gives "+12", 0 gives "0", -7 gives "-7".
    const QString difference = !match.difference ? QStringLiteral("なし")
                               : *match.difference > 0
                                   ? QStringLiteral("+%1").arg(*match.difference)
                                   : QString::number(*match.difference);
    rows << QStringList{
        QString::number(k + 1), Name(core.card.home[k]), Name(core.card.away[k]), difference,
        Percent(match.p[0]),    Percent(match.p[1]),     Percent(match.p[2])};
  }
  return rows;
}

// Builds the ticket table: the forecast's names and chances, then the marks and the chance that
// they cover the match. It takes the ticket as an argument, so the same rows serve for a ticket
// from the core and for one read from the command line.
QList<QStringList> ExpectedTicketRows(const CoreRound& core, const Ticket& ticket) {
  QList<QStringList> rows;
  for (size_t k = 0; k < f::kMatches; ++k) {
    const OutcomeProbabilities& p = core.forecast.matches[k].p;
    const QString marks = QString::fromStdString(ticket.marks[k]);
    double covered = 0;
    for (int outcome = 0; outcome < kOutcomes; ++outcome) {
      // The chances are added unrounded and only the sum is rounded. Marks on chances of 0.3334
      // and 0.3333 cover 0.6667, shown as 66.7%, though the two cells read 33.3% each and would
      // add up to 66.6%.
      if (marks.contains(Digit(outcome))) covered += p[static_cast<size_t>(outcome)];
    }
    rows << QStringList{QString::number(k + 1),
                        Name(core.card.home[k]),
                        Name(core.card.away[k]),
                        Percent(p[0]),
                        Percent(p[1]),
                        Percent(p[2]),
                        marks,
                        Percent(covered)};
  }
  return rows;
}

// A ratings file of the 28 pick-list teams, each rated differently.
std::string RatedTeams() {
  std::string file;
  for (size_t i = 0; i < kTeamsUtf8.size(); ++i) {
    // Ratings rise by 2 from team to team, from 20 for the first to 20 + 2 × 27 = 74 for the last,
    // so no two teams share one.
    file += test_support::RatingLine(kTeamsUtf8[i], std::to_string(20 + 2 * i), " 3");
  }
  return file;
}

// Match k: the pick-list teams 2k at home to 2k+1, each result `result`.
std::vector<TestMatch> PickListMatches(char result) {
  std::vector<TestMatch> matches;
  for (size_t k = 0; k < f::kMatches; ++k) {
    // Match 0 pairs teams 0 and 1, match 12 teams 24 and 25. The 13 matches use 26 of the 28 teams
    // and no team plays twice in a round.
    matches.push_back({std::string(kTeamsUtf8[2 * k]), std::string(kTeamsUtf8[2 * k + 1]), result});
  }
  return matches;
}

// Rounds 32 to `last` of PickListMatches(result).
std::string RoundsWithResult(int last, char result) {
  std::string file;
  // The number of rounds decides whether a model can be trained: with `last` at 45, rounds 32 to
  // 44 put 13 × 13 = 169 matches before the last round, above the 100 that the dialog's note names
  // as the minimum.
  for (int round = 32; round <= last; ++round) {
    file += test_support::RoundLines(round, PickListMatches(result));
  }
  return file;
}

// Test data columns, named so that the meta-type names are normalized ones,
// which Qt asserts in a debug build.
using MakeFiles = std::function<void(const test_support::ScratchDir&)>;
using ActOnDialog = std::function<void(QDialog*)>;

}  // namespace
}  // namespace kanaboshi

// Registers the type with Qt's meta-type system, which addColumn and QFETCH need. The macro
// specializes a global template, so it stands outside the namespace, and it has to come before the
// first test function that uses such a column.
Q_DECLARE_METATYPE(kanaboshi::Kind)
Q_DECLARE_METATYPE(kanaboshi::MakeFiles)
Q_DECLARE_METATYPE(kanaboshi::ActOnDialog)

namespace kanaboshi {

// Each private slot is a test that Qt Test finds through the meta-object; a slot whose name ends
// in _data fills the rows for the slot of the same name without the ending. The helpers below the
// slots are not slots, so that they are not run as tests.
class AnalysisDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before all the tests, unlike init, which runs before each row.
  void initTestCase() { SetUpApplication(); }
  void init();
  void cleanup();

  void ForecastShowsTheCoresFigures_data();
  void ForecastShowsTheCoresFigures();
  void NoteSaysWhereTheChancesComeFrom_data();
  void NoteSaysWhereTheChancesComeFrom();
  void ChoicesRecomputeAtOnceAndAreKept_data();
  void ChoicesRecomputeAtOnceAndAreKept();
  void CopyPutsTheTableOnTheClipboard_data();
  void CopyPutsTheTableOnTheClipboard();
  void TicketShowsTheCoresTicket_data();
  void TicketShowsTheCoresTicket();
  void BudgetBoxAndPresetsChangeTheTicket();
  void DrawOnSheetCarriesTheTicketShown();
  void PoolsObjectivesShowTheCommandLinesTicket_data();
  void PoolsObjectivesShowTheCommandLinesTicket();
  void RoundWithoutSharesSaysWhatIsMissing();
  void LongSearchShowsABusyBarAndCancels();
  void BudgetTheRuleRefusesLeavesTheBudgetShown_data();
  void BudgetTheRuleRefusesLeavesTheBudgetShown();
  void ReturnInTheBoxesAppliesWithoutClosing_data();
  void ReturnInTheBoxesAppliesWithoutClosing();
  void DrawnTicketStandsOnTheResultScreenUntilTheNextRun();
  void DrawnSheetComesInFrontOfTheDialog();
  void KeyboardReachesEveryControl_data();
  void KeyboardReachesEveryControl();
  void ReturnAndEscapeClose_data();
  void ReturnAndEscapeClose();
  void EveryRowShowsWithoutScrolling();
  void FailedReadingLeavesTheFiguresEmpty();
  void RoundCardFileWithoutRoundsOpensNothing();
  void RoundNotOnFileIsRefusedAsTheCommandLineRefusesIt();
  void MissingDataFileShowsTheErrorBoxAndOpensNothing_data();
  void MissingDataFileShowsTheErrorBoxAndOpensNothing();
  void MenuOpensTheDialogsOnTheRoundShown();
  void OpenDialogsFollowAChangedDataFile();
  void OpenDialogsFollowAChangeMadeElsewhere();

 private:
  // Services for a dialog or window on the scratch files: what it would show in a message box is
  // recorded in log_, and its settings go to the scratch file instead of the user's own. The
  // services hold the address of log_, which therefore has to outlive the windows.
  WindowServices Services() {
    WindowServices services = test_support::RecordingServices(&log_, dir_->path());
    services.settings_path = settings_path_;
    return services;
  }
  // Has to be called before the dialog opens, since the tests expect it to start with what is on
  // file. Fields that the caller leaves out keep the defaults of AnalysisSettings.
  void SaveChoices(const AnalysisSettings& settings) {
    QVERIFY(SaveAnalysisSettings(settings, settings_path_));
  }
  // The dialog once it has opened; null when it does not open.
  RoundAnalysisDialog* Open(Kind kind, std::optional<int32_t> round = std::nullopt);
  // Reads the scratch files anew at each call. A test that changes a file can therefore call it
  // before and after, and gets the figures of each state.
  std::optional<CoreRound> Core(std::optional<int32_t> round, const ForecastOptions& options) {
    return CoreForecast(dir_->path(), round, options);
  }
  void StartWindow();
  template <class T>
  static T* Child(QObject* parent, const char* name) {
    T* child = parent->findChild<T*>(QLatin1String(name));
    // A missing control ends the program instead of failing the test, so callers can use the
    // result without a null check. QVERIFY would not do here, as it leaves the function with a
    // plain return and this one returns a pointer. Use findChild directly where absence is a
    // legitimate answer.
    if (!child) qFatal("no control %s", name);
    return child;
  }
  // Checks that `dialog` shows the core's figures of `round` with `options`,
  // and the ticket of `budget` for a ticket dialog.
  void CheckFigures(RoundAnalysisDialog* dialog, std::optional<int32_t> round,
                    const ForecastOptions& options, int64_t budget);
  void CheckForecast(QDialog* dialog, const CoreRound& core);
  void CheckTicket(QDialog* dialog, const CoreRound& core, int64_t budget);
  // Checks that `dialog` shows `ticket`'s marks, size and chances.
  void CheckTicketShown(QDialog* dialog, const CoreRound& core, const Ticket& ticket);
  // The controls that Tab visits from the focused one until it comes back.
  static QStringList TabCycle();
  // Copies the sample's Pools.csv beside the other data files.
  void CopySamplePools() const;
  // What kanaboshi-cli ticket --json prints on the scratch files for these
  // choices, and the objective `objective`.
  nlohmann::json CliTicket(std::optional<int32_t> round, const ForecastOptions& options,
                           const char* objective, int64_t budget) const;
  // Chooses the entry `entry` of 目的 through its mnemonic and the arrow
  // keys, and waits for its ticket.
  static void ChooseObjective(RoundAnalysisDialog* dialog, int entry);

  // The members are declared so that the windows come last and are destroyed first, before the log
  // and the directories they use, even when cleanup has not run.
  std::unique_ptr<test_support::ScratchDir> dir_;
  std::unique_ptr<test_support::ScratchDir> settings_dir_;
  // Names a file that does not exist until a test or a dialog writes it.
  std::string settings_path_;
  ServiceLog log_;
  std::unique_ptr<QWidget> host_;  // the dialogs' parent when no window opens them
  // Null unless the test called StartWindow; the tests that open dialogs through Open do without
  // it and use host_ as the parent.
  std::unique_ptr<TMainForm> form_;
};

// Gives each row its own copy of the sample data and an empty log, so no row sees what an earlier
// one wrote, renamed or removed.
void AnalysisDialogsTest::init() {
  log_ = {};
  dir_ = std::make_unique<test_support::ScratchDir>();
  test_support::CopySampleData(*dir_);
  // The settings live in a directory apart from the data files, so writing them never touches the
  // directory that the data is read from. No file is made here: a test that saves no choices opens
  // its dialogs with the defaults.
  settings_dir_ = std::make_unique<test_support::ScratchDir>();
  settings_path_ = (settings_dir_->path() / "kanaboshi.ini").string();
  host_ = std::make_unique<QWidget>();
}

// The windows go first, because they work on the directories removed after them. Deleting host_
// also deletes the dialogs still open under it, so a test need not close what it opened.
void AnalysisDialogsTest::cleanup() {
  form_.reset();
  host_.reset();
  // Text left on the clipboard could make a later copy test pass without a copy.
  QApplication::clipboard()->clear();
  settings_dir_.reset();
  dir_.reset();
}

// Creates the dialog as the menu would, but under host_ and without the window, and returns it
// with its first figures in place. With no round given, the dialog is expected to show the last
// one on file.
RoundAnalysisDialog* AnalysisDialogsTest::Open(Kind kind, std::optional<int32_t> round) {
  // A dialog that cannot read its files deletes itself instead of opening. The guarded pointer
  // turns null at that moment, where a plain one would dangle.
  QPointer<RoundAnalysisDialog> dialog;
  if (kind == Kind::kForecast) {
    dialog = new ForecastDialog(Services(), round, 3, host_.get());
  } else {
    dialog = new TicketDialog(Services(), round, host_.get());
  }
  // It opens itself once its figures are computed.
  const bool opened = QTest::qWaitFor([&dialog] { return !dialog || dialog->isVisible(); });
  // `opened` is also true when the dialog deleted itself, so the pointer is tested as well. A
  // dialog that is still hidden at the timeout counts as not opened.
  return opened && dialog ? dialog.data() : nullptr;
}

// Starts the window on complete data files. A test about a missing file removes it after this
// call, so that the error comes from the dialog and not from start-up.
void AnalysisDialogsTest::StartWindow() {
  form_ = std::make_unique<TMainForm>(Services());
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void AnalysisDialogsTest::CheckFigures(RoundAnalysisDialog* dialog, std::optional<int32_t> round,
                                       const ForecastOptions& options, int64_t budget) {
  // Figures are computed in the background after a change, so the labels are read only once the
  // dialog is idle. The caller must have made its change before this call; a change that the
  // dialog has not yet noticed leaves it idle with the old figures.
  QTRY_VERIFY(!dialog->busy());
  // Taken from the files as they are now, with the caller's options rather than the dialog's, so a
  // control that did not take effect shows up as a difference.
  const std::optional<CoreRound> core = Core(round, options);
  QVERIFY(core);
  QCOMPARE(Child<QLabel>(dialog, "AnalysisHeading")->text(),
           QStringLiteral("第%1回").arg(core->forecast.round));
  // The dialog's own type decides which table and labels are compared. `budget` plays no part for
  // a forecast dialog, so callers pass 0 or any other amount there.
  if (qobject_cast<ForecastDialog*>(dialog)) {
    CheckForecast(dialog, *core);
  } else {
    CheckTicket(dialog, *core, budget);
  }
}

// Compares the table first as text, then cell by cell for what the text cannot tell: the unrounded
// chance behind each cell and which one is bold. The labels about the model, the training matches
// and the base rates follow.
void AnalysisDialogsTest::CheckForecast(QDialog* dialog, const CoreRound& core) {
  const auto* table = Child<QTableWidget>(dialog, "ForecastTable");
  QCOMPARE(Rows(*table), ExpectedForecastRows(core));
  for (size_t k = 0; k < f::kMatches; ++k) {
    const int row = static_cast<int>(k);
    const OutcomeProbabilities& p = core.forecast.matches[k].p;
    for (int outcome = 0; outcome < kOutcomes; ++outcome) {
      // Four columns stand before the chances: number, home, away and rating difference.
      const int column = 4 + outcome;
      // The text holds one decimal only, so 0.4561 and 0.4564 both read 45.6%. The role carries
      // the number itself, and comparing it catches what the rounding hides.
      QCOMPARE(table->item(row, column)->data(kChanceRole).toDouble(),
               p[static_cast<size_t>(outcome)]);
      // Checked for all three outcomes, so a second bold cell fails as surely as a missing one.
      QCOMPARE(table->item(row, column)->font().bold(), outcome == MostLikely(p));
    }
  }
  const auto& model = core.forecast.fit.model;
  // A round without a model shows なし in place of the three numbers. Each number has four
  // significant digits, not four decimals: 0.0123456 reads 0.01235.
  QCOMPARE(Child<QLabel>(dialog, "ModelFigures")->text(),
           model ? QStringLiteral("β %1　a %2　b %3")
                       .arg(QString::number(model->beta, 'g', 4), QString::number(model->a, 'g', 4),
                            QString::number(model->b, 'g', 4))
                 : QStringLiteral("なし"));
  QCOMPARE(Child<QLabel>(dialog, "TrainingMatches")->text(),
           Grouped(core.forecast.training_matches) + QStringLiteral(" 試合"));
  const OutcomeProbabilities& base = core.forecast.base_rates;
  QCOMPARE(
      Child<QLabel>(dialog, "BaseRates")->text(),
      QStringLiteral("1 %1　0 %2　2 %3").arg(Percent(base[0]), Percent(base[1]), Percent(base[2])));
}

// Computes the ticket with the best chance for the budget from the core's chances and hands it on
// for comparison. It holds only while the dialog's objective is the first entry, the chance of 13;
// the other objectives are compared with the command line's ticket.
void AnalysisDialogsTest::CheckTicket(QDialog* dialog, const CoreRound& core, int64_t budget) {
  RoundProbabilities chances;
  for (size_t k = 0; k < f::kMatches; ++k) chances[k] = core.forecast.matches[k].p;
  const std::optional<Ticket> ticket = BestTicket(chances, budget);
  QVERIFY(ticket);
  CheckTicketShown(dialog, core, *ticket);
}

// Takes a finished ticket, whatever found it, and compares rows, highlighted cells and summary
// labels. The dialog must be idle already, as nothing is waited for here.
void AnalysisDialogsTest::CheckTicketShown(QDialog* dialog, const CoreRound& core,
                                           const Ticket& ticket) {
  const auto* table = Child<QTableWidget>(dialog, "TicketTable");
  QCOMPARE(Rows(*table), ExpectedTicketRows(core, ticket));
  for (size_t k = 0; k < f::kMatches; ++k) {
    for (int outcome = 0; outcome < kOutcomes; ++outcome) {
      // Three columns stand before the chances in this table, one fewer than in the forecast's,
      // because it has no rating difference.
      const QTableWidgetItem* cell = table->item(static_cast<int>(k), 3 + outcome);
      const bool marked = ticket.marks[k].find(Digit(outcome).toStdString()) != std::string::npos;
      // Tested both ways: a marked outcome must have a background and bold type, and an unmarked
      // one must have neither, so marks left over from an earlier ticket are found.
      QCOMPARE(cell->background().style() != Qt::NoBrush, marked);
      QCOMPARE(cell->font().bold(), marked);
    }
  }
  QCOMPARE(Child<QLabel>(dialog, "Combinations")->text(),
           Grouped(ticket.combinations) + QStringLiteral(" 通り"));
  QCOMPARE(Child<QLabel>(dialog, "Cost")->text(), Grouped(ticket.cost) + QStringLiteral(" 円"));
  // Three significant digits keep tiny chances readable: 0.000123456 becomes 0.0123%. Below
  // 0.0001% the format changes to an exponent, so a chance of 6.27e-7 reads 6.27e-05%.
  QCOMPARE(Child<QLabel>(dialog, "Chance13")->text(),
           QString::asprintf("%.3g%%", 100 * ticket.p13));
  QCOMPARE(Child<QLabel>(dialog, "Chance12")->text(),
           QString::asprintf("%.3g%%", 100 * ticket.p12plus));
  QCOMPARE(Child<QLabel>(dialog, "Chance11")->text(),
           QString::asprintf("%.3g%%", 100 * ticket.p11plus));
}

// Presses Tab from the focused control and notes each name until the focus returns to the start.
// The caller has to set the focus first, and the list begins with that control.
QStringList AnalysisDialogsTest::TabCycle() {
  QStringList visited;
  QWidget* first = QApplication::focusWidget();
  // The limit of 50 ends the walk when Tab gets caught in a loop that leaves out the first
  // control; the list then differs from the expected order and the test fails instead of hanging.
  for (QWidget* w = first; w && visited.size() < 50;) {
    visited << w->objectName();
    QTest::keyClick(w, Qt::Key_Tab);
    w = QApplication::focusWidget();
    if (w == first) break;
  }
  return visited;
}

// Each round and pair of choices read from the settings file, including a
// round without a model and one trained on a few rounds only.
void AnalysisDialogsTest::ForecastShowsTheCoresFigures_data() {
  QTest::addColumn<int>("round");  // 0: none shown
  QTest::addColumn<bool>("refit");
  QTest::addColumn<int>("window");
  QTest::newRow("last round, file, all") << 0 << false << 0;
  QTest::newRow("round 60, refit, all") << 60 << true << 0;
  QTest::newRow("round 79, file, recent 20") << 79 << false << 20;
  QTest::newRow("round 50, refit, recent 10") << 50 << true << 10;
  // Only rounds 32 to 34 come before it, at most 3 × 13 = 39 matches, so this row covers the
  // labels of a round without a model.
  QTest::newRow("round 35, too few to train") << 35 << false << 0;
}

void AnalysisDialogsTest::ForecastShowsTheCoresFigures() {
  QFETCH(int, round);
  QFETCH(bool, refit);
  QFETCH(int, window);
  // The choices go through the settings file rather than the controls, so the row also tests that
  // the dialog reads them when it opens.
  SaveChoices({.ratings = Options(refit, window).ratings, .window = window});
  const std::optional<int32_t> asked = round ? std::optional<int32_t>(round) : std::nullopt;
  RoundAnalysisDialog* dialog = Open(Kind::kForecast, asked);
  QVERIFY(dialog);
  // Entry 1 is the refitted ratings in the first box and the recent rounds in the second; entry 0
  // is the file's ratings and all the rounds.
  QCOMPARE(Child<QComboBox>(dialog, "AnalysisRatings")->currentIndex(), refit ? 1 : 0);
  QCOMPARE(Child<QComboBox>(dialog, "AnalysisPeriod")->currentIndex(), window ? 1 : 0);
  CheckFigures(dialog, asked, Options(refit, window), 0);
  QVERIFY(log_.boxes.empty());
}

// The note's reason for each way a round or a match falls back to the base
// rates, each made to happen and checked against the core's own reason.
void AnalysisDialogsTest::NoteSaysWhereTheChancesComeFrom_data() {
  QTest::addColumn<std::function<void(const test_support::ScratchDir&)>>("make_files");
  QTest::addColumn<int>("round");  // 0: the last on file
  QTest::addColumn<int>("reason");
  QTest::addColumn<QString>("note");  // %1: the core's training matches
  // Leaves the sample files as init copied them.
  const auto sample = [](const test_support::ScratchDir&) {};
  // Wrapping the lambda in std::function gives the cell the exact type of the column; Qt Test
  // compares the types and would not accept a bare lambda.
  QTest::newRow("every match from the model")
      << std::function(sample) << 0 << int(NoModelReason::kNone)
      << QStringLiteral("13 試合すべてがモデルの確率です。");
  QTest::newRow("too few training matches")
      << std::function(sample) << 35 << int(NoModelReason::kTooFewMatches)
      << QStringLiteral(
             "この回はモデルがないため、13 試合すべてが基準率です（学習に使える試合が 100 "
             "未満（%1 試合））。");
  // Every team has a rating and there are enough matches, so the only thing that can keep a model
  // from being fitted is that no draw and no loss ever occurs.
  QTest::newRow("every match a home win")
      << std::function([](const test_support::ScratchDir& dir) {
           dir.Write("Kanaboshi.dat", RatedTeams());
           dir.Write("Toto.dat", RoundsWithResult(45, '1'));
         })
      << 0 << int(NoModelReason::kOutcomeMissing)
      << QStringLiteral(
             "この回はモデルがないため、13 試合すべてが基準率です（学習した試合の結果に勝ち・"
             "引き分け・負けのどれかがない）。");
  // Round 80 is added after the sample's last round and so becomes the one shown. Matches 1, 7 and
  // 13, at indices 0, 6 and 12, lack a rating for the home side, the away side and both, which
  // gives the three forms that the note uses for the teams.
  QTest::newRow("teams without a rating")
      << std::function([](const test_support::ScratchDir& dir) {
           std::vector<TestMatch> matches = PickListMatches('-');
           matches[0].home_utf8 = "未登録";
           matches[6].away_utf8 = "東京";
           matches[12] = {"東京", "未登録", '-'};
           dir.Write("Toto.dat", dir.Read("Toto.dat") + test_support::RoundLines(80, matches));
         })
      << 0 << int(NoModelReason::kNone)
      << QStringLiteral(
             "試合 1（未登録）、試合 7（東京）、試合 "
             "13（東京・未登録）はレーティングのないチームがいる"
             "ため基準率です。");
}

void AnalysisDialogsTest::NoteSaysWhereTheChancesComeFrom() {
  QFETCH(std::function<void(const test_support::ScratchDir&)>, make_files);
  QFETCH(int, round);
  QFETCH(int, reason);
  QFETCH(QString, note);
  make_files(*dir_);
  const std::optional<int32_t> asked = round ? std::optional<int32_t>(round) : std::nullopt;
  // Default options, to match dialogs that open without a settings file.
  const std::optional<CoreRound> core = Core(asked, {});
  QVERIFY(core);
  // Confirms that the files bring about the intended reason before any dialog is read; otherwise a
  // row could compare the note of some other case.
  QCOMPARE(int(core->forecast.fit.reason), reason);
  for (Kind kind : {Kind::kForecast, Kind::kTicket}) {
    RoundAnalysisDialog* dialog = Open(kind, asked);
    QVERIFY(dialog);
    // The count is filled in only where the text has a place for it, since arg on a text without
    // one prints a warning.
    QCOMPARE(Child<QLabel>(dialog, "SourceNote")->text(),
             note.contains(QLatin1String("%1")) ? note.arg(core->forecast.training_matches) : note);
  }
}

void AnalysisDialogsTest::ChoicesRecomputeAtOnceAndAreKept_data() {
  QTest::addColumn<Kind>("kind");
  QTest::newRow("勝敗の確率") << Kind::kForecast;
  QTest::newRow("予算で買い目") << Kind::kTicket;
}

// Each choice changed shows the figures of the new choices at once and is
// written into the settings file beside what other dialogs keep there; the
// next dialog opens with them.
void AnalysisDialogsTest::ChoicesRecomputeAtOnceAndAreKept() {
  QFETCH(Kind, kind);
  // The budgets for the strategies are not choices of these dialogs. They are saved to prove that
  // writing a choice leaves the rest of the settings alone.
  const AnalysisSettings kept{.budget = 5000, .strategy_budgets = {300, 700}};
  SaveChoices(kept);
  RoundAnalysisDialog* dialog = Open(kind);
  QVERIFY(dialog);
  CheckFigures(dialog, std::nullopt, Options(false, 0), kept.budget);

  struct Step {
    const char* control;
    int value;
    bool refit;
    int window;
  };
  // The steps build on each other: the second still refits because the first chose it, and the
  // third changes only the number of rounds. Choosing the recent period brings in 20 rounds, the
  // box's default. Reordering the steps means working out the last two fields again.
  for (const Step& step :
       {Step{"AnalysisRatings", 1, true, 0}, Step{"AnalysisPeriod", 1, true, 20},
        Step{"AnalysisRounds", 30, true, 30}, Step{"AnalysisRatings", 0, false, 30}}) {
    // The step names either a combo box or a number box. findChild is used for the first try
    // because Child would end the program on the wrong type.
    if (auto* box = dialog->findChild<QComboBox*>(QLatin1String(step.control))) {
      box->setCurrentIndex(step.value);
    } else {
      Child<QSpinBox>(dialog, step.control)->setValue(step.value);
    }
    CheckFigures(dialog, std::nullopt, Options(step.refit, step.window), kept.budget);
    AnalysisSettings expected = kept;
    expected.ratings = Options(step.refit, step.window).ratings;
    expected.window = step.window;
    // The whole settings are compared, so a budget lost or altered while a choice is written fails
    // here too.
    QCOMPARE(LoadAnalysisSettings(settings_path_), expected);
  }

  // Two changes while the first is computed: the figures end as the last.
  Child<QSpinBox>(dialog, "AnalysisRounds")->setValue(12);
  Child<QComboBox>(dialog, "AnalysisRatings")->setCurrentIndex(1);
  Child<QSpinBox>(dialog, "AnalysisRounds")->setValue(30);
  Child<QComboBox>(dialog, "AnalysisRatings")->setCurrentIndex(0);
  CheckFigures(dialog, std::nullopt, Options(false, 30), kept.budget);

  // Closing deletes the dialog, so `dialog` must not be used after this.
  dialog->close();
  RoundAnalysisDialog* next = Open(kind);
  QVERIFY(next);
  QCOMPARE(Child<QComboBox>(next, "AnalysisRatings")->currentIndex(), 0);
  QCOMPARE(Child<QComboBox>(next, "AnalysisPeriod")->currentIndex(), 1);
  QCOMPARE(Child<QSpinBox>(next, "AnalysisRounds")->value(), 30);
  CheckFigures(next, std::nullopt, Options(false, 30), kept.budget);
}

void AnalysisDialogsTest::CopyPutsTheTableOnTheClipboard_data() {
  QTest::addColumn<std::function<void(QDialog*)>>("copy");
  // The shortcut belongs to the table and needs its focus, which is why the test makes the dialog
  // the active window before it calls any of these functions.
  QTest::newRow("Ctrl+C in the table") << std::function([](QDialog* dialog) {
    auto* table = Child<QTableWidget>(dialog, "ForecastTable");
    table->setFocus();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
  });
  QTest::newRow("the button") << std::function([](QDialog* dialog) {
    QTest::mouseClick(Child<QPushButton>(dialog, "CopyButton"), Qt::LeftButton);
  });
  // The entry is triggered directly, without opening the menu. The two checks before it show that
  // a right click would offer this action and no other.
  QTest::newRow("the table's context entry") << std::function([](QDialog* dialog) {
    auto* table = Child<QTableWidget>(dialog, "ForecastTable");
    QCOMPARE(table->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(table->actions().size(), 1);
    table->actions().first()->trigger();
  });
}

void AnalysisDialogsTest::CopyPutsTheTableOnTheClipboard() {
  QFETCH(std::function<void(QDialog*)>, copy);
  RoundAnalysisDialog* dialog = Open(Kind::kForecast, 60);
  QVERIFY(dialog);
  dialog->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  const std::optional<CoreRound> core = Core(60, {});
  QVERIFY(core);
  // One header line and 13 rows, with tabs between the cells and a line end after each line, the
  // last included.
  QString expected = QStringLiteral("試合\tホーム\tアウェイ\tレーティング差\t1\t0\t2\n");
  for (const QStringList& row : ExpectedForecastRows(*core)) expected += row.join(u'\t') + u'\n';
  // Emptied just before the copy, so the text compared can only come from it.
  QApplication::clipboard()->clear();
  copy(dialog);
  QCOMPARE(QApplication::clipboard()->text(), expected);
}

// Budgets from the least to the most the box takes, over rounds and choices.
void AnalysisDialogsTest::TicketShowsTheCoresTicket_data() {
  QTest::addColumn<int>("round");  // 0: none shown
  QTest::addColumn<bool>("refit");
  QTest::addColumn<int>("window");
  QTest::addColumn<int>("budget");
  QTest::newRow("last round, 1,000 yen") << 0 << false << 0 << 1000;
  QTest::newRow("round 60, refit, 10,000 yen") << 60 << true << 0 << 10000;
  QTest::newRow("round 79, recent 20, 100 yen") << 79 << false << 20 << 100;
  QTest::newRow("round 50, 100,000 yen") << 50 << false << 0 << 100000;
  // Eight rounds hold at most 8 × 13 = 104 matches, just above the 100 needed for a model,
  // combined here with the largest budget.
  QTest::newRow("round 70, refit, recent 8, 1,000,000 yen") << 70 << true << 8 << 1000000;
}

void AnalysisDialogsTest::TicketShowsTheCoresTicket() {
  QFETCH(int, round);
  QFETCH(bool, refit);
  QFETCH(int, window);
  QFETCH(int, budget);
  SaveChoices({.ratings = Options(refit, window).ratings, .window = window, .budget = budget});
  const std::optional<int32_t> asked = round ? std::optional<int32_t>(round) : std::nullopt;
  RoundAnalysisDialog* dialog = Open(Kind::kTicket, asked);
  QVERIFY(dialog);
  QCOMPARE(Child<QSpinBox>(dialog, "BudgetBox")->value(), budget);
  CheckFigures(dialog, asked, Options(refit, window), budget);
  QVERIFY(log_.boxes.empty());
}

// The box takes whole hundreds from 100 to 1,000,000 yen; each preset and
// each amount typed shows its ticket at once and is kept for the next
// dialog.
void AnalysisDialogsTest::BudgetBoxAndPresetsChangeTheTicket() {
  RoundAnalysisDialog* dialog = Open(Kind::kTicket);
  QVERIFY(dialog);
  // An amount typed applies as the focus leaves the box.
  dialog->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  auto* box = Child<QSpinBox>(dialog, "BudgetBox");
  QCOMPARE(box->minimum(), 100);
  QCOMPARE(box->maximum(), 1000000);
  QCOMPARE(box->singleStep(), 100);
  QCOMPARE(box->value(), 1000);  // the default, with no settings file yet
  // The box starts at 1,000, so taking the presets from the largest down makes each click a real
  // change; 1,000 first would prove nothing.
  for (int yen : {100000, 10000, 1000}) {
    QTest::mouseClick(
        Child<QPushButton>(dialog, QByteArray("Budget" + QByteArray::number(yen)).constData()),
        Qt::LeftButton);
    QCOMPARE(box->value(), yen);
    CheckFigures(dialog, std::nullopt, {}, yen);
    QCOMPARE(LoadAnalysisSettings(settings_path_).budget, yen);
  }
  // Typed (amounts refused: BudgetTheRuleRefusesLeavesTheBudgetShown).
  auto* edit = box->findChild<QLineEdit*>();
  box->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("2500"));
  // Tab takes the focus out of the box, and that applies the number.
  QTest::keyClick(edit, Qt::Key_Tab);
  QCOMPARE(box->value(), 2500);
  CheckFigures(dialog, std::nullopt, {}, 2500);
  QCOMPARE(LoadAnalysisSettings(settings_path_).budget, 2500);
  // The key is sent straight to the box, though Tab has moved the focus on. One step adds 100, so
  // 2,500 becomes 2,600.
  QTest::keyClick(box, Qt::Key_Up);
  QCOMPARE(box->value(), 2600);

  dialog->close();
  RoundAnalysisDialog* next = Open(Kind::kTicket);
  QVERIFY(next);
  // The amount from the arrow key was not checked in the settings above, so this shows that it was
  // kept as well.
  QCOMPARE(Child<QSpinBox>(next, "BudgetBox")->value(), 2600);
}

void AnalysisDialogsTest::DrawOnSheetCarriesTheTicketShown() {
  SaveChoices({.ratings = RatingsInForce::kRefit, .budget = 3000});
  // The cast is sound because Open makes a TicketDialog for this kind; a null result stays null
  // and is caught on the next line.
  auto* dialog = static_cast<TicketDialog*>(Open(Kind::kTicket, 66));
  QVERIFY(dialog);
  std::vector<std::pair<TicketMarks, int32_t>> drawn;
  // The dialog is also the context of the connection, so the connection ends with it and cannot
  // reach `drawn` through a dead dialog.
  connect(dialog, &TicketDialog::drawOnSheet, dialog,
          [&drawn](const TicketMarks& marks, int32_t round) { drawn.emplace_back(marks, round); });
  QTest::mouseClick(Child<QPushButton>(dialog, "DrawOnSheetButton"), Qt::LeftButton);

  const std::optional<CoreRound> core = Core(66, Options(true, 0));
  QVERIFY(core);
  RoundProbabilities chances;
  for (size_t k = 0; k < f::kMatches; ++k) chances[k] = core->forecast.matches[k].p;
  QCOMPARE(drawn.size(), size_t{1});
  // The settings ask for refitted ratings and 3,000 yen, neither of them a default, so a signal
  // that carried the ticket of the default choices would most likely differ.
  QCOMPARE(drawn[0].first, BestTicket(chances, 3000)->marks);
  QCOMPARE(drawn[0].second, 66);
  QVERIFY(dialog->isVisible());  // drawing leaves the dialog up
}

// init does not provide this file, so tests of the objectives that value the pools call this
// before they choose one.
void AnalysisDialogsTest::CopySamplePools() const {
  dir_->CopyFrom(KANABOSHI_SOURCE_DIR "/sample", {"Pools.csv"});
}

// Runs the command line on the same scratch files and waits for it to end. The result is a JSON
// object only on success, so callers check is_object before they read a field.
nlohmann::json AnalysisDialogsTest::CliTicket(std::optional<int32_t> round,
                                              const ForecastOptions& options, const char* objective,
                                              int64_t budget) const {
  std::string args = "ticket --json --objective " + std::string(objective) + " --budget " +
                     std::to_string(budget) + " --dir " + dir_->path().string() + " --ratings " +
                     (options.ratings == RatingsInForce::kRefit ? "refit" : "file") + " --window " +
                     std::to_string(options.window);
  if (round) args += " --round " + std::to_string(*round);
  const test_support::CliResult cli = test_support::RunCli(args);
  if (cli.status != 0) return nullptr;
  // With exceptions turned off, output that is not JSON gives a discarded value, which is not an
  // object either, so one check covers both failures.
  return nlohmann::json::parse(cli.out, nullptr, false);
}

// Moves to the entry one arrow key at a time, from above or below. `entry` has to be one that the
// box has, 0 to 2 in these tests, as the loops end only when it is reached.
void AnalysisDialogsTest::ChooseObjective(RoundAnalysisDialog* dialog, int entry) {
  dialog->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  auto* objective = Child<QComboBox>(dialog, "TicketObjective");
  // The mnemonic has to bring the focus to the box before the arrows are sent; the comparison that
  // follows makes the key itself part of the test.
  QTest::keyClick(dialog, Qt::Key_O, Qt::AltModifier);
  QCOMPARE(QApplication::focusWidget(), objective);
  while (objective->currentIndex() < entry) QTest::keyClick(objective, Qt::Key_Down);
  while (objective->currentIndex() > entry) QTest::keyClick(objective, Qt::Key_Up);
  // Searches over the pools can take longer than the usual five seconds of QTRY_VERIFY, so a
  // minute is allowed.
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), 60000);
}

// A figure in yen as the dialog writes it, "-1,234.5 円", as a number.
double YenOf(const QString& text) {
  // Removing the unit and the commas turns "-1,234.5 円" into "-1234.5". Any other text, an empty
  // label included, gives NaN, which fails every range check it is used in.
  QString digits = text;
  digits.remove(QStringLiteral(" 円")).remove(u',');
  bool ok = false;
  const double yen = digits.toDouble(&ok);
  return ok ? yen : std::nan("");
}

// 期待収支 and 期待払戻 show the ticket kanaboshi-cli ticket --objective
// finds, its chances, what the pools would pay it and that the search
// proved it; the sheet gets that ticket, and 13 的中の確率 brings back the
// chance's ticket.
void AnalysisDialogsTest::PoolsObjectivesShowTheCommandLinesTicket_data() {
  QTest::addColumn<int>("round");  // 0: the last
  QTest::addColumn<bool>("refit");
  QTest::addColumn<int>("window");
  QTest::addColumn<int>("entry");  // of 目的: 1 期待収支, 2 期待払戻
  QTest::newRow("last round, net") << 0 << false << 0 << 1;
  QTest::newRow("round 40, gross") << 40 << false << 0 << 2;
  QTest::newRow("round 60, refit, recent 20, net") << 60 << true << 20 << 1;
}

void AnalysisDialogsTest::PoolsObjectivesShowTheCommandLinesTicket() {
  QFETCH(int, round);
  QFETCH(bool, refit);
  QFETCH(int, window);
  QFETCH(int, entry);
  CopySamplePools();
  SaveChoices({.ratings = Options(refit, window).ratings, .window = window, .budget = 1000});
  const std::optional<int32_t> asked = round ? std::optional<int32_t>(round) : std::nullopt;
  auto* dialog = static_cast<TicketDialog*>(Open(Kind::kTicket, asked));
  QVERIFY(dialog);
  // The figures about returns stay hidden until an objective over the pools is chosen.
  QVERIFY(Child<QWidget>(dialog, "ValueFigures")->isHidden());  // the chance's, by default
  ChooseObjective(dialog, entry);

  const char* objective = entry == 1 ? "net" : "gross";
  const nlohmann::json cli = CliTicket(asked, Options(refit, window), objective, 1000);
  QVERIFY(cli.is_object());
  const std::optional<CoreRound> core = Core(asked, Options(refit, window));
  QVERIFY(core);
  // The ticket is rebuilt from the command line's fields, so the checks for the core's ticket can
  // be used on it unchanged.
  Ticket ticket;
  for (size_t k = 0; k < f::kMatches; ++k) ticket.marks[k] = cli["marks"][k];
  ticket.combinations = cli["combinations"];
  ticket.cost = cli["cost"];
  ticket.p13 = cli["p13"];
  ticket.p12plus = cli["p12plus"];
  ticket.p11plus = cli["p11plus"];
  CheckTicketShown(dialog, *core, ticket);
  QVERIFY(Child<QWidget>(dialog, "ValueFigures")->isVisible());
  // Expected yen are shown as whole numbers, rounded to the nearest with halves away from zero:
  // 512.5 becomes "513 円".
  const auto whole_yen = [](double yen) {
    return Grouped(std::llround(yen)) + QStringLiteral(" 円");
  };
  QCOMPARE(Child<QLabel>(dialog, "ExpectedReturn")->text(),
           whole_yen(cli["expected_return"].get<double>()));
  QCOMPARE(Child<QLabel>(dialog, "ExpectedNet")->text(),
           whole_yen(cli["expected_net"].get<double>()));
  // The label has one decimal, so it may differ from the exact value by up to 0.05; the small
  // addition allows for floating-point error. A value of 52.34 is shown as 52.3 and is 0.04 away.
  const double per_100 = YenOf(Child<QLabel>(dialog, "ReturnPer100")->text());
  QVERIFY2(std::abs(per_100 - cli["return_per_100"].get<double>()) <= 0.05 + 1e-9,
           qPrintable(Child<QLabel>(dialog, "ReturnPer100")->text()));
  const QString proof = Child<QLabel>(dialog, "SearchProof")->text();
  // Each of these searches proves; a stopped one's bound is the cancel test's.
  QVERIFY(cli["proved"].get<bool>());
  QCOMPARE(proof, QStringLiteral("最良と確かめました"));
  QVERIFY(Child<QLabel>(dialog, "ValueNote")->isHidden());

  std::vector<TicketMarks> drawn;
  connect(dialog, &TicketDialog::drawOnSheet, dialog,
          [&drawn](const TicketMarks& marks, int32_t) { drawn.push_back(marks); });
  QTest::mouseClick(Child<QPushButton>(dialog, "DrawOnSheetButton"), Qt::LeftButton);
  QCOMPARE(drawn, std::vector<TicketMarks>{ticket.marks});

  // Back at the first entry, the core's ticket for the same budget must return and the figures
  // about returns must go, so nothing of the search stays on screen.
  ChooseObjective(dialog, 0);
  QVERIFY(Child<QWidget>(dialog, "ValueFigures")->isHidden());
  CheckTicket(dialog, *core, 1000);
  QVERIFY(log_.boxes.empty());
}

// A round whose pools lack a match's shares shows the command line's
// refusal in place of a ticket, and nothing to draw.
void AnalysisDialogsTest::RoundWithoutSharesSaysWhatIsMissing() {
  CopySamplePools();
  QStringList lines = QString::fromStdString(dir_->Read("Pools.csv")).split(u'\n');
  // The position is looked up in the header line, so the test does not depend on how many columns
  // come before the fifth match's three.
  const int m5 = static_cast<int>(lines[0].split(u',').indexOf(QStringLiteral("m5_1")));
  for (QString& line : lines) {
    // The comma is part of the test, so that only the line for round 79 is changed and not one
    // whose number merely begins with those digits.
    if (!line.startsWith(QStringLiteral("79,"))) continue;
    QStringList fields = line.split(u',');
    for (int i = m5; i < m5 + 3; ++i) fields[i].clear();
    line = fields.join(u',');
  }
  dir_->Write("Pools.csv", lines.join(u'\n').toStdString());
  SaveChoices({.budget = 1000});
  RoundAnalysisDialog* dialog = Open(Kind::kTicket, 79);
  QVERIFY(dialog);
  ChooseObjective(dialog, 1);

  // The command line's messages are caught in the settings directory, away from the data files
  // that both programs read.
  const std::string errors = (settings_dir_->path() / "errors.txt").string();
  const test_support::CliResult cli = test_support::RunCli(
      "ticket --objective net --budget 1000 --round 79 --dir " + dir_->path().string(), errors);
  QVERIFY(cli.status != 0);
  const QString refusal =
      QString::fromStdString(test_support::FileBytes(QString::fromStdString(errors))).trimmed();
  // Makes sure that the command line refused for the match whose shares were emptied, and not for
  // some other reason, before its words are looked for in the dialog.
  QVERIFY(refusal.contains(QStringLiteral("第5試合")));
  const auto* note = Child<QLabel>(dialog, "ValueNote");
  QVERIFY(note->isVisible());
  // The note is rich text, so the refusal stands in it with its special characters escaped.
  QVERIFY2(note->text().contains(refusal.toHtmlEscaped()), qPrintable(note->text()));
  const auto* table = Child<QTableWidget>(dialog, "TicketTable");
  // Column 6 holds the marks. The item itself has to be absent; names and chances may stay, since
  // the forecast does not depend on the pools.
  for (int row = 0; row < table->rowCount(); ++row) QVERIFY(!table->item(row, 6));
  QVERIFY(Child<QLabel>(dialog, "Cost")->text().isEmpty());
  QVERIFY(Child<QLabel>(dialog, "ExpectedReturn")->text().isEmpty());
  QVERIFY(!Child<QPushButton>(dialog, "DrawOnSheetButton")->isEnabled());
  QVERIFY(log_.boxes.empty());
}

// A search longer than a moment greys the last ticket, shows a busy bar and
// キャンセル; the click ends it soon with the best ticket found and its
// bound.
void AnalysisDialogsTest::LongSearchShowsABusyBarAndCancels() {
  CopySamplePools();
  // The largest budget makes the search long enough to be seen and stopped.
  SaveChoices({.budget = 1000000});
  QPointer<RoundAnalysisDialog> dialog = Open(Kind::kTicket);
  QVERIFY(dialog);
  dialog->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  auto* busy = Child<QWidget>(dialog, "SearchBusy");
  QVERIFY(busy->isHidden());
  // The steps of ChooseObjective are repeated here by hand because that function waits for the
  // search to end, and this test has to look at the dialog while it runs.
  QTest::keyClick(dialog, Qt::Key_O, Qt::AltModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QVERIFY(dialog->busy());
  // The old ticket is greyed and the button disabled at once, while the bar comes only after a
  // moment; that is why these checks do not wait and the next one does.
  QVERIFY(!Child<QTableWidget>(dialog, "TicketTable")->isEnabled());
  QVERIFY(!Child<QPushButton>(dialog, "DrawOnSheetButton")->isEnabled());
  QTRY_VERIFY(busy->isVisible());
  QVERIFY(Child<QProgressBar>(dialog, "SearchProgress")->isVisible());
  // Still searching when the bar is up, so the cancel below stops a running search and not one
  // that has just finished.
  QVERIFY(dialog->busy());

  // Uncancelled, this search runs for minutes.
  QTest::mouseClick(Child<QPushButton>(dialog, "CancelSearchButton"), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), 60000);
  QVERIFY(busy->isHidden());
  QVERIFY(Child<QTableWidget>(dialog, "TicketTable")->isEnabled());
  QVERIFY(
      Child<QLabel>(dialog, "ValueNote")->text().contains(QStringLiteral("キャンセルしました")));
  QCOMPARE(Child<QLabel>(dialog, "SearchProof")->text(), QStringLiteral("打ち切り"));
  QVERIFY(Child<QLabel>(dialog, "ValueNote")
              ->text()
              .contains(QStringLiteral("どの買い目の期待収支も")));
  // A cancelled search still has to leave a usable ticket. An empty label would give NaN and fail
  // both comparisons.
  const double cost = YenOf(Child<QLabel>(dialog, "Cost")->text());
  QVERIFY(cost >= 100 && cost <= 1000000);
  QVERIFY(Child<QPushButton>(dialog, "DrawOnSheetButton")->isEnabled());
  QVERIFY(log_.boxes.empty());
}

// An amount the budget rule refuses, left by Tab or Return, is refused in
// words and gives way to the budget the ticket is for; the next amount it
// takes applies.
void AnalysisDialogsTest::BudgetTheRuleRefusesLeavesTheBudgetShown_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("key");
  // The amounts break the rule in different ways: 50 is too small, 2550 and 150 are not whole
  // hundreds, and 1000100 is whole hundreds but above the maximum. Tab and Return are both tried
  // because both apply a number.
  QTest::newRow("under 100 yen, Tab") << "50" << int(Qt::Key_Tab);
  QTest::newRow("under 100 yen, Return") << "50" << int(Qt::Key_Return);
  QTest::newRow("not whole hundreds, Tab") << "2550" << int(Qt::Key_Tab);
  QTest::newRow("not whole hundreds, Return") << "150" << int(Qt::Key_Return);
  QTest::newRow("over 1,000,000 yen, Tab") << "1000100" << int(Qt::Key_Tab);
}

void AnalysisDialogsTest::BudgetTheRuleRefusesLeavesTheBudgetShown() {
  QFETCH(QString, typed);
  QFETCH(int, key);
  SaveChoices({.budget = 3000});
  QPointer<RoundAnalysisDialog> dialog = Open(Kind::kTicket);
  QVERIFY(dialog);
  dialog->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  auto* box = Child<QSpinBox>(dialog, "BudgetBox");
  QTest::keyClick(dialog, Qt::Key_Y, Qt::AltModifier);
  QCOMPARE(QApplication::focusWidget(), box);
  QTest::keyClicks(box, typed);
  // The key goes to whatever has the focus, as it would from a real keyboard.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));

  // The guarded pointer would be null if Return had closed the dialog and deleted it.
  QVERIFY(dialog);
  // Text and value are checked separately, because the box could hold 3000 while the refused
  // digits still stood in it.
  QCOMPARE(box->text(), QStringLiteral("3,000 円"));
  QCOMPARE(box->value(), 3000);
  CheckFigures(dialog, std::nullopt, {}, 3000);
  QCOMPARE(LoadAnalysisSettings(settings_path_).budget, 3000);
  const auto* note = dialog->findChild<QLabel*>("BudgetNote");
  QVERIFY(note);
  QVERIFY2(note->text().contains(FromSjis(BudgetRefusal())), qPrintable(note->text()));

  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, QStringLiteral("2500"));
  // The refusal disappears as soon as a new amount is typed, before that amount is applied.
  QVERIFY(note->text().isEmpty());
  QTest::keyClick(box, Qt::Key_Return);
  QVERIFY(dialog && dialog->isVisible());
  QCOMPARE(box->value(), 2500);
  CheckFigures(dialog, std::nullopt, {}, 2500);
}

// Return in a box of numbers applies its number, as leaving it does, and
// leaves the dialog open.
void AnalysisDialogsTest::ReturnInTheBoxesAppliesWithoutClosing_data() {
  QTest::addColumn<Kind>("kind");
  QTest::addColumn<QString>("box");
  QTest::addColumn<int>("typed");
  QTest::newRow("予算で買い目, 予算") << Kind::kTicket << "BudgetBox" << 4000;
  QTest::newRow("予算で買い目, 直近の回数") << Kind::kTicket << "AnalysisRounds" << 12;
  QTest::newRow("勝敗の確率, 直近の回数") << Kind::kForecast << "AnalysisRounds" << 12;
}

void AnalysisDialogsTest::ReturnInTheBoxesAppliesWithoutClosing() {
  QFETCH(Kind, kind);
  QFETCH(QString, box);
  QFETCH(int, typed);
  // The recent period has to be chosen, as the box for the number of rounds takes no input
  // otherwise.
  SaveChoices({.window = 20, .budget = 1000});
  QPointer<RoundAnalysisDialog> dialog = Open(kind);
  QVERIFY(dialog);
  dialog->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  auto* spin = Child<QSpinBox>(dialog, qPrintable(box));
  spin->setFocus();
  spin->selectAll();
  QTest::keyClicks(spin, QString::number(typed));
  QTest::keyClick(spin, Qt::Key_Return);
  // Close is the dialog's default button, so a Return that the box let through would close the
  // dialog.
  QVERIFY(dialog && dialog->isVisible());
  QCOMPARE(spin->value(), typed);
  // The typed number replaces either the budget or the number of rounds; the other one has to stay
  // as it was saved, 1,000 yen or 20 rounds.
  const bool budget = box == QStringLiteral("BudgetBox");
  CheckFigures(dialog, std::nullopt, Options(false, budget ? 20 : typed), budget ? typed : 1000);
  const AnalysisSettings kept = LoadAnalysisSettings(settings_path_);
  QCOMPARE(budget ? kept.budget : kept.window, typed);
}

// The window draws the ticket on round `round`'s sheet, running that round
// first when the result screen shows another.
void AnalysisDialogsTest::DrawnTicketStandsOnTheResultScreenUntilTheNextRun() {
  SaveChoices({.budget = 10000});
  StartWindow();
  auto* panel = form_->findChild<QWidget*>("Panel1");
  // Lists the extra marks now in sight by name. Hidden labels are left out, as marks of an earlier
  // ticket may still exist without being shown.
  const auto ticket_marks = [panel] {
    QStringList shown;
    for (const QLabel* mark : panel->findChildren<QLabel*>()) {
      if (mark->objectName().startsWith("TicketMark") && mark->isVisible()) {
        shown << mark->objectName();
      }
    }
    return shown;
  };
  // Opened on round 79, where start-up stopped; then round 60 run and the
  // input screen in sight: the draw must run round 79 and show its sheet.
  form_->findChild<QAction*>("TicketDialog")->trigger();
  TicketDialog* dialog = nullptr;
  // The dialog appears some time after the menu entry is triggered, so the lookup is repeated
  // inside the wait and the pointer is set by the try that succeeds.
  QTRY_VERIFY((dialog = form_->findChild<TicketDialog*>("TicketDialog")) && dialog->isVisible());
  QTRY_VERIFY(!dialog->busy());
  QTest::mouseClick(form_->findChild<QWidget*>("Label92"), Qt::LeftButton);
  form_->findChild<QLineEdit*>("EditNum")->setText(QStringLiteral("60"));
  QTest::mouseClick(form_->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  QTest::mouseClick(form_->findChild<QWidget*>("Label92"), Qt::LeftButton);
  QVERIFY(!panel->isVisible());
  QTest::mouseClick(Child<QPushButton>(dialog, "DrawOnSheetButton"), Qt::LeftButton);

  QVERIFY(panel->isVisible());
  QCOMPARE(Child<QLabel>(panel, "Label1")->text(), QStringLiteral("79"));
  const std::optional<CoreRound> core = Core(79, {});
  QVERIFY(core);
  const Ticket ticket = *BestTicketFor(core->forecast, 10000);
  int extra_marks = 0;
  for (size_t k = 0; k < f::kMatches; ++k) {
    // The first mark of a match is the sheet's own label, Label79 for match 1 up to Label91 for
    // match 13. Each further mark has a label named for the match and its place, so three marks on
    // match 1 add TicketMark1_2 and TicketMark1_3, on the same line as the first.
    const std::vector<int> lefts = TicketMarkLefts(ticket.marks[k]);
    auto* first =
        Child<QLabel>(panel, QStringLiteral("Label%1").arg(79 + k).toLatin1().constData());
    QVERIFY(first->isVisible());
    QCOMPARE(first->x(), lefts[0]);
    for (size_t j = 1; j < lefts.size(); ++j) {
      const QByteArray name = QStringLiteral("TicketMark%1_%2").arg(k + 1).arg(j + 1).toLatin1();
      auto* mark = Child<QLabel>(panel, name.constData());
      QVERIFY(mark->isVisible());
      QCOMPARE(mark->x(), lefts[j]);
      QCOMPARE(mark->y(), first->y());
      ++extra_marks;
    }
  }
  // Equal counts show that no extra mark stands beyond those checked one by one.
  QCOMPARE(ticket_marks().size(), extra_marks);
  // A ticket with one mark for every match would leave the inner loop nothing to check; the budget
  // of 10,000 yen is there to avoid that.
  QVERIFY(extra_marks > 0);
  QVERIFY(form_->findChild<QAction*>("SaveSheet")->isEnabled());

  // The next run draws the level's picks again.
  QTest::mouseClick(form_->findChild<QWidget*>("Label92"), Qt::LeftButton);
  QTest::mouseClick(form_->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  QVERIFY(panel->isVisible());
  QCOMPARE(ticket_marks(), QStringList());
  QVERIFY(log_.boxes.empty());
}

// The dialog, active, draws on the sheet: the window that shows the sheet
// becomes the active one, and the dialog stays up.
void AnalysisDialogsTest::DrawnSheetComesInFrontOfTheDialog() {
  StartWindow();
  form_->findChild<QAction*>("TicketDialog")->trigger();
  TicketDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = form_->findChild<TicketDialog*>("TicketDialog")) && dialog->isVisible());
  QTRY_VERIFY(!dialog->busy());
  // The dialog has to be the active window first, or the main window's being active later would
  // prove nothing.
  dialog->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  QTest::keyClick(dialog, Qt::Key_M, Qt::AltModifier);
  // A button pressed by its mnemonic is released a moment later, and the change of the active
  // window takes time as well, so the result is waited for.
  QTRY_COMPARE(QApplication::activeWindow(), form_.get());
  QVERIFY(form_->findChild<QWidget*>("Panel1")->isVisible());
  QVERIFY(dialog->isVisible());
  QVERIFY(log_.boxes.empty());
}

void AnalysisDialogsTest::KeyboardReachesEveryControl_data() {
  QTest::addColumn<Kind>("kind");
  QTest::addColumn<QStringList>("tab_order");
  QTest::addColumn<Mnemonics>("mnemonics");
  const QStringList choices = {"AnalysisRatings", "AnalysisPeriod", "AnalysisRounds"};
  // Both dialogs share these two mnemonics, and each row adds those of its own controls.
  const Mnemonics choice_keys = {{Qt::Key_R, "AnalysisRatings"}, {Qt::Key_P, "AnalysisPeriod"}};
  QTest::newRow("勝敗の確率") << Kind::kForecast
                              << choices + QStringList{"ForecastTable", "CopyButton", "CloseButton"}
                              << choice_keys + Mnemonics{{Qt::Key_T, "ForecastTable"}};
  QTest::newRow("予算で買い目") << Kind::kTicket
                                << choices + QStringList{"TicketObjective",   "BudgetBox",
                                                         "Budget1000",        "Budget10000",
                                                         "Budget100000",      "TicketTable",
                                                         "DrawOnSheetButton", "CloseButton"}
                                << choice_keys + Mnemonics{{Qt::Key_O, "TicketObjective"},
                                                           {Qt::Key_Y, "BudgetBox"},
                                                           {Qt::Key_T, "TicketTable"}};
}

// Tab visits every control in the order shown, each with a name for screen
// readers; each caption's mnemonic leads to its control, and the buttons'
// mnemonics press them.
void AnalysisDialogsTest::KeyboardReachesEveryControl() {
  QFETCH(Kind, kind);
  QFETCH(QStringList, tab_order);
  QFETCH(Mnemonics, mnemonics);
  SaveChoices({.window = 20});  // 直近, so that the rounds box takes input
  RoundAnalysisDialog* dialog = Open(kind);
  QVERIFY(dialog);
  dialog->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  // The expected order begins with this control, and TabCycle starts from wherever the focus is.
  Child<QWidget>(dialog, "AnalysisRatings")->setFocus();
  QCOMPARE(TabCycle(), tab_order);
  for (const QString& name : tab_order) {
    QVERIFY2(!Child<QWidget>(dialog, qPrintable(name))->accessibleName().isEmpty(),
             qPrintable(name));
  }
  QCOMPARE(Child<QPushButton>(dialog, "CloseButton")->isDefault(), true);

  for (const auto& [key, name] : mnemonics) {
    // The focus is put elsewhere before each key, so a mnemonic that does nothing cannot pass
    // because its control already had the focus.
    Child<QWidget>(dialog, "CloseButton")->setFocus();
    QTest::keyClick(dialog, Qt::Key(key), Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), name);
  }
  if (kind == Kind::kForecast) {
    QApplication::clipboard()->clear();
    // A button's mnemonic presses it as a click would, after a moment.
    QTest::keyClick(dialog, Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("試合\t")));
  } else {
    int drawn = 0;
    connect(static_cast<TicketDialog*>(dialog), &TicketDialog::drawOnSheet, dialog,
            [&drawn] { ++drawn; });
    QTest::keyClick(dialog, Qt::Key_M, Qt::AltModifier);
    QTRY_COMPARE(drawn, 1);
    // The order starts away from the default of 1,000 yen, so each key has to change the amount to
    // pass.
    for (const auto& [key, yen] :
         {std::pair{Qt::Key_2, 10000}, std::pair{Qt::Key_3, 100000}, std::pair{Qt::Key_1, 1000}}) {
      QTest::keyClick(dialog, key, Qt::AltModifier);
      QTRY_COMPARE(Child<QSpinBox>(dialog, "BudgetBox")->value(), yen);
    }
  }
}

void AnalysisDialogsTest::ReturnAndEscapeClose_data() {
  QTest::addColumn<Kind>("kind");
  QTest::addColumn<int>("key");
  QTest::newRow("勝敗の確率, Return") << Kind::kForecast << int(Qt::Key_Return);
  QTest::newRow("勝敗の確率, Escape") << Kind::kForecast << int(Qt::Key_Escape);
  QTest::newRow("予算で買い目, Return") << Kind::kTicket << int(Qt::Key_Return);
  QTest::newRow("予算で買い目, Escape") << Kind::kTicket << int(Qt::Key_Escape);
}

// From the table, where the keyboard rests after reading the figures.
void AnalysisDialogsTest::ReturnAndEscapeClose() {
  QFETCH(Kind, kind);
  QFETCH(int, key);
  // The dialog deletes itself when it closes, so the pointer's turning null is the proof that it
  // closed and did not just hide.
  QPointer<RoundAnalysisDialog> dialog = Open(kind);
  QVERIFY(dialog);
  dialog->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  auto* table = dialog->findChild<QTableWidget*>();
  table->setFocus();
  QTest::keyClick(table, Qt::Key(key));
  // The deletion may wait for the event loop, so it is not expected right after the key.
  QTRY_VERIFY(dialog.isNull());
}

// Each dialog opens as large as its figures, within the smallest screen.
void AnalysisDialogsTest::EveryRowShowsWithoutScrolling() {
  for (Kind kind : {Kind::kForecast, Kind::kTicket}) {
    RoundAnalysisDialog* dialog = Open(kind);
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto* table = dialog->findChild<QTableWidget*>();
    // A header's length is the sum of its rows or columns, so a viewport at least that large shows
    // them all without a scroll bar.
    QVERIFY(table->viewport()->height() >= table->verticalHeader()->length());
    QVERIFY(table->viewport()->width() >= table->horizontalHeader()->length());
    const QSize size = dialog->frameGeometry().size();
    // The frame is measured, title bar and borders included, and has to fit 1024 by 728 pixels.
    QVERIFY2(size.width() <= 1024 && size.height() <= 768 - 40, dialog->objectName().toLatin1());
  }
}

// A file gone while a dialog is up: the error box, and no figures of files
// that are not there.
void AnalysisDialogsTest::FailedReadingLeavesTheFiguresEmpty() {
  for (Kind kind : {Kind::kForecast, Kind::kTicket}) {
    RoundAnalysisDialog* dialog = Open(kind);
    QVERIFY(dialog);
    // Renamed rather than removed, so the same contents can be put back for the second half of the
    // test.
    std::filesystem::rename(dir_->path() / "Kanaboshi.dat", dir_->path() / "Kanaboshi.away");
    log_.boxes.clear();
    // Showing a round makes the dialog read the files again, and that is where the missing one is
    // met. The dialog stays up, unlike one that fails on its first reading.
    dialog->ShowRound(60);
    QTRY_VERIFY(!dialog->busy());
    QCOMPARE(log_.boxes.size(), size_t{1});
    QCOMPARE(log_.boxes[0].icon, QMessageBox::Critical);
    QVERIFY(dialog->isVisible());
    QCOMPARE(Child<QLabel>(dialog, "AnalysisHeading")->text(), QString());
    QCOMPARE(Child<QLabel>(dialog, "SourceNote")->text(),
             QStringLiteral("データファイルを読めませんでした。"));
    for (const QStringList& row : Rows(*dialog->findChild<QTableWidget*>())) {
      QCOMPARE(row.join(QString()), QString());
    }
    // Back again, the round asked for shows.
    std::filesystem::rename(dir_->path() / "Kanaboshi.away", dir_->path() / "Kanaboshi.dat");
    dialog->ShowRound(60);
    CheckFigures(dialog, 60, {}, AnalysisSettings{}.budget);
  }
}

void AnalysisDialogsTest::RoundCardFileWithoutRoundsOpensNothing() {
  // The file exists but holds nothing, so reading it succeeds and the complaint is about the
  // rounds and not about a missing file.
  dir_->Write("Toto.dat", "");
  for (Kind kind : {Kind::kForecast, Kind::kTicket}) {
    log_.boxes.clear();
    QVERIFY(!Open(kind));
    QCOMPARE(log_.boxes.size(), size_t{1});
    QCOMPARE(log_.boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(
        log_.boxes[0].text,
        FromSjis(ErrorBoxText(ToSjis(QStringLiteral("Toto.dat に第32回からの回がありません。")))));
  }
  // Dialogs that refused to open must not stay behind under the parent; their deletion may come a
  // little later.
  QTRY_VERIFY(!host_->findChild<QDialog*>());
}

// A round no longer on file is refused with the core's message, the one the
// command line prints, and no other round is shown in its place.
void AnalysisDialogsTest::RoundNotOnFileIsRefusedAsTheCommandLineRefusesIt() {
  const QString refusal = FromSjis(RoundNotOnFile(90).message());
  QCOMPARE(refusal, QStringLiteral("第90回はファイルにありません。"));
  // The core has to refuse with this very exception type. The last handler exists so that any
  // other error is reported as a wrong refusal and does not end the test program.
  try {
    ForecastRoundOnFile(dir_->path(), 90, {});
    QFAIL("round 90 was not refused");
  } catch (const RoundNotOnFile& e) {
    QCOMPARE(FromSjis(e.message()), refusal);
  } catch (...) {
    QFAIL("round 90 was refused as another error");
  }
  for (Kind kind : {Kind::kForecast, Kind::kTicket}) {
    RoundAnalysisDialog* dialog = Open(kind, 60);
    QVERIFY(dialog);
    log_.boxes.clear();
    // Two ways lead to the refusal: a dialog already up loses its heading but stays, and a new
    // dialog asked for the same round never opens.
    dialog->ShowRound(90);
    QTRY_VERIFY(!dialog->busy());
    QCOMPARE(log_.boxes.size(), size_t{1});
    QCOMPARE(log_.boxes[0].text, FromSjis(ErrorBoxText(RoundNotOnFile(90).message())));
    QCOMPARE(Child<QLabel>(dialog, "AnalysisHeading")->text(), QString());
    log_.boxes.clear();
    QVERIFY(!Open(kind, 90));
    QCOMPARE(log_.boxes.size(), size_t{1});
    QCOMPARE(log_.boxes[0].text, FromSjis(ErrorBoxText(RoundNotOnFile(90).message())));
  }
}

void AnalysisDialogsTest::MissingDataFileShowsTheErrorBoxAndOpensNothing_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("file");
  for (const char* entry : {"ForecastDialog", "TicketDialog"}) {
    for (const char* file : {"Toto.dat", "Kanaboshi.dat"}) {
      QTest::addRow("%s without %s", entry, file) << QString(entry) << QString(file);
    }
  }
}

void AnalysisDialogsTest::MissingDataFileShowsTheErrorBoxAndOpensNothing() {
  QFETCH(QString, entry);
  QFETCH(QString, file);
  StartWindow();
  // Removed only now, so the window itself has started without an error and the single box
  // expected below is the dialog's.
  std::filesystem::remove(dir_->path() / file.toStdString());
  QString expected;
  try {
    // The expected message is whatever the core reports for these files, so the test does not
    // repeat its wording. Should nothing be thrown, the text stays empty and the check after the
    // handler fails.
    WalkForwardOnFile(dir_->path(), {});
  } catch (const Error& e) {
    expected = FromSjis(ErrorBoxText(e.message()));
  }
  QVERIFY(!expected.isEmpty());
  log_.boxes.clear();
  form_->findChild<QAction*>(entry)->trigger();
  QTRY_COMPARE(log_.boxes.size(), size_t{1});
  QCOMPARE(log_.boxes[0].icon, QMessageBox::Critical);
  QCOMPARE(log_.boxes[0].text, expected);
  // The menu's action and the dialog have the same object name; the type given to findChild tells
  // them apart.
  QTRY_VERIFY(!form_->findChild<QDialog*>(entry));
  // A dialog that never opened must not leave a settings file either.
  QVERIFY(!QFile::exists(QString::fromStdString(settings_path_)));
}

// Alt+A then F or B from the window, after a run that shows round 60: both
// dialogs open on round 60, and nothing of them was made before.
void AnalysisDialogsTest::MenuOpensTheDialogsOnTheRoundShown() {
  StartWindow();
  QVERIFY(!form_->findChild<RoundAnalysisDialog*>());
  QTest::mouseClick(form_->findChild<QWidget*>("Label92"), Qt::LeftButton);
  form_->findChild<QLineEdit*>("EditNum")->setText(QStringLiteral("60"));
  QTest::mouseClick(form_->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  QVERIFY(form_->findChild<QWidget*>("Panel1")->isVisible());

  for (const auto& [key, name] :
       {std::pair{Qt::Key_F, "ForecastDialog"}, std::pair{Qt::Key_B, "TicketDialog"}}) {
    // From the second turn on, the dialog opened before has taken the activation, and the menu's
    // keys work only in the active window.
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTest::keyClick(form_.get(), Qt::Key_A, Qt::AltModifier);
    auto* menu = form_->findChild<QMenu*>("AnalysisMenu");
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, key);
    RoundAnalysisDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = form_->findChild<RoundAnalysisDialog*>(name)) && dialog->isVisible());
    CheckFigures(dialog, 60, {}, AnalysisSettings{}.budget);
    QTest::keyClick(dialog, Qt::Key_Escape);
  }
  QVERIFY(log_.boxes.empty());
}

// A change saved through the data menu reaches the dialogs that are up:
// each shows the figures of the files as they now are.
void AnalysisDialogsTest::OpenDialogsFollowAChangedDataFile() {
  StartWindow();
  const std::optional<CoreRound> before = Core(std::nullopt, {});
  QVERIFY(before);
  form_->findChild<QAction*>("ForecastDialog")->trigger();
  form_->findChild<QAction*>("TicketDialog")->trigger();
  RoundAnalysisDialog* forecast = nullptr;
  RoundAnalysisDialog* ticket = nullptr;
  QTRY_VERIFY((forecast = form_->findChild<RoundAnalysisDialog*>("ForecastDialog")) &&
              forecast->isVisible());
  QTRY_VERIFY((ticket = form_->findChild<RoundAnalysisDialog*>("TicketDialog")) &&
              ticket->isVisible());

  // The first match's home side gains 40 points.
  form_->findChild<QAction*>("EditRatings")->trigger();
  auto* ratings = form_->findChild<RatingsDialog*>("RatingsDialog");
  auto* table = Child<QTableWidget>(ratings, "RatingsTable");
  const QString home = Name(before->card.home[0]);
  for (int row = 0; row < table->rowCount(); ++row) {
    // Both names are trimmed before they are compared, and only the row of this one team is
    // changed.
    if (table->item(row, 0)->text().trimmed() != home) continue;
    auto* base = qobject_cast<QSpinBox*>(table->cellWidget(row, 1));
    base->setValue(base->value() + 40);
  }
  QTest::mouseClick(Child<QPushButton>(ratings, "SaveButton"), Qt::LeftButton);

  const std::optional<CoreRound> after = Core(std::nullopt, {});
  QVERIFY(after);
  // The change has to move the chances; otherwise dialogs that ignored it would pass the two
  // checks that follow.
  QVERIFY(after->forecast.matches[0].p != before->forecast.matches[0].p);
  CheckFigures(forecast, std::nullopt, {}, AnalysisSettings{}.budget);
  CheckFigures(ticket, std::nullopt, {}, AnalysisSettings{}.budget);
  QVERIFY(log_.boxes.empty());
}

// Another writer sets round 59's results while both dialogs are up on round
// 60, refitting, and the window has run round 70 since: without a click each
// shows the core's figures of round 60 and those choices on the files as
// they now are.
void AnalysisDialogsTest::OpenDialogsFollowAChangeMadeElsewhere() {
  // Refitting makes the ratings depend on earlier results, so a change to round 59 reaches the
  // chances of round 60.
  SaveChoices({.ratings = RatingsInForce::kRefit});
  StartWindow();
  QTest::mouseClick(form_->findChild<QWidget*>("Label92"), Qt::LeftButton);
  form_->findChild<QLineEdit*>("EditNum")->setText(QStringLiteral("60"));
  QTest::mouseClick(form_->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  form_->findChild<QAction*>("ForecastDialog")->trigger();
  form_->findChild<QAction*>("TicketDialog")->trigger();
  RoundAnalysisDialog* forecast = nullptr;
  RoundAnalysisDialog* ticket = nullptr;
  QTRY_VERIFY((forecast = form_->findChild<RoundAnalysisDialog*>("ForecastDialog")) &&
              forecast->isVisible() && !forecast->busy());
  QTRY_VERIFY((ticket = form_->findChild<RoundAnalysisDialog*>("TicketDialog")) &&
              ticket->isVisible() && !ticket->busy());
  // The window moves on to round 70 so that a dialog which took its round from the window, and not
  // its own, would show the wrong one.
  QTest::mouseClick(form_->findChild<QWidget*>("Label92"), Qt::LeftButton);
  form_->findChild<QLineEdit*>("EditNum")->setText(QStringLiteral("70"));
  QTest::mouseClick(form_->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  const std::optional<CoreRound> before = Core(60, Options(true, 0));
  QVERIFY(before);

  // Written directly into the files, past the window and its dialogs, with the same result for all
  // 13 matches.
  SetRoundResults(dir_->path(), 59, {.marks = std::string(13, '0'), .prizes = {}});
  const std::optional<CoreRound> after = Core(60, Options(true, 0));
  QVERIFY(after);
  QVERIFY(after->forecast.matches[0].p != before->forecast.matches[0].p);
  // Waits for the rows themselves and not for the dialog to be idle: until it notices the change
  // it is idle with the old figures, and CheckFigures would compare those at once.
  QTRY_COMPARE(Rows(*Child<QTableWidget>(forecast, "ForecastTable")), ExpectedForecastRows(*after));
  CheckFigures(forecast, 60, Options(true, 0), AnalysisSettings{}.budget);
  CheckFigures(ticket, 60, Options(true, 0), AnalysisSettings{}.budget);
  QVERIFY(log_.boxes.empty());
}

}  // namespace kanaboshi

// Supplies the main function, which builds the QApplication and runs the slots. The class is
// declared in a source file, so its generated meta-object code has to be included below it.
QTEST_MAIN(kanaboshi::AnalysisDialogsTest)
#include "analysis_dialogs_test.moc"
