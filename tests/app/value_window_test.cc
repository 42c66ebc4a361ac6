// The league models in the analysis dialogs' ratings choice, 分析 > 期待値
// and the level's ticket in 勝敗の確率, on a copy of the whole sample on the
// offscreen platform: every figure against the command line's JSON of the
// same files and choices, or the core's.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "app/analysis/analysis_choices.h"
#include "app/analysis/chance_bar_delegate.h"
#include "app/analysis/figure_table.h"
#include "app/analysis/forecast_dialog.h"
#include "app/analysis/ticket_dialog.h"
#include "app/analysis/value_dialog.h"
#include "app/window/dialog_openers.h"
#include "app/window/main_form.h"
#include "app/window/shift_jis_text.h"
#include "app/window/start_up.h"
#include "data/csv/pools_edit.h"
#include "forecast/strategy_backtest.h"
#include "forecast/walk_forward.h"
#include "settings/analysis_settings.h"
#include "tests/app/window_test_support.h"
#include "tests/support/cli_run.h"

namespace kanaboshi {
namespace {

using nlohmann::json;
using test_support::ServiceLog;

// Opens the analysis dialogs on a scratch copy of the sample files and compares their cells,
// labels and saved settings with the command line's JSON over the same folder, or with the core's
// walk forward. Services() hands the folder, the message log and the settings path to each dialog
// and window, so files and settings have to be prepared before one opens. The dialogs compute off
// the window's thread: a test waits until busy() or computing() is false before it reads a figure.
// Raw numbers are read from item roles, and the displayed text is checked separately.
const char* const kOutcomeKeys[] = {"1", "0", "2"};
// Pools.csv's columns: round, date, sales, carry-over, cap, then 13 x 3
// shares.
constexpr size_t kPoolsColumns = 5 + 13 * 3;
// Counted from 0. The shares of match m start at 5 + 3 * (m - 1), so match 5 has columns 17 to 19
// of the 44.
constexpr size_t kFirstShareColumn = 5;
// The matches table's first chance column, after 試合, ホーム and アウェイ.
constexpr int kFirstChanceColumn = 3;

// The command line's spellings, indexed by the enum's value, so their order has to follow
// RatingsInForce.
const char* RatingsName(RatingsInForce ratings) {
  static const char* const names[] = {"file", "refit", "elo", "goals"};
  return names[static_cast<int>(ratings)];
}

// Groups the digits as the dialogs do: 72900 becomes 72,900.
QString Grouped(int64_t n) { return QLocale(QLocale::Japanese).toString(qlonglong{n}); }

// Sets Pools.csv's fields from column `first` on in round `round`'s row to
// `values`.
void SetPoolsFields(const test_support::ScratchDir& dir, int round, size_t first,
                    const std::vector<std::string>& values) {
  // The whole file is read into memory before it is written back under the same name.
  std::istringstream in(dir.Read("Pools.csv"));
  std::string out;
  for (std::string line; std::getline(in, line);) {
    // The comma keeps round 7 from matching the row of round 78.
    if (line.starts_with(std::to_string(round) + ",")) {
      std::vector<std::string> fields;
      std::istringstream row(line);
      // getline gives no field after a trailing comma: "a,b," yields two fields, not three.
      for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
      // Brings back empty fields lost at the end of the row, up to 44, and keeps any beyond that.
      fields.resize(std::max(fields.size(), kPoolsColumns));
      // at() throws when the values would run past the row, instead of writing outside it.
      for (size_t k = 0; k < values.size(); ++k) fields.at(first + k) = values[k];
      line.clear();
      for (size_t k = 0; k < fields.size(); ++k) line += (k ? "," : "") + fields[k];
    }
    out += line + "\n";
  }
  dir.Write("Pools.csv", out);
}

// Empties the fields but keeps their commas, so the columns after them do not shift.
void EmptyPoolsFields(const test_support::ScratchDir& dir, int round, size_t first, size_t count) {
  SetPoolsFields(dir, round, first, std::vector<std::string>(count));
}

}  // namespace
}  // namespace kanaboshi

namespace kanaboshi {

// Forecasts and values run off the window's thread; the sanitized build
// takes many times longer over them.
constexpr int kComputing = 120000;

// Each test works on its own copy of the data and its own settings file, made in init(). Dialogs
// opened directly belong to host_, those opened from the menu to form_.
class ValueWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpApplication(); }
  void init();
  void cleanup();

  void LeagueKindsForecastAsTheCommandLine_data();
  void LeagueKindsForecastAsTheCommandLine();
  void KeysChooseALeagueKindAndTheSettingsFileKeepsIt();
  void LeagueKindsWaitForTheirFiles_data();
  void LeagueKindsWaitForTheirFiles();
  void ValueShowsWhatTheCommandLinePrints_data();
  void ValueShowsWhatTheCommandLinePrints();
  void RoundWithoutSharesOrSalesSaysWhatIsMissing_data();
  void RoundWithoutSharesOrSalesSaysWhatIsMissing();
  void MenuOpensTheValueOfTheRoundShown();
  void MissingSalesAreTypedInThePoolsDialogItOpens();
  void ForecastShowsTheTicketOfTheLevelShown_data();
  void ForecastShowsTheTicketOfTheLevelShown();

 private:
  // Built anew for each dialog or window, all with the same log, data folder and settings file.
  WindowServices Services() {
    WindowServices services = test_support::RecordingServices(&log_, dir_->path());
    services.settings_path = settings_path_;
    return services;
  }
  // Writes default settings apart from the ratings. It has to run before a dialog opens, since the
  // dialog takes its first choice from the file.
  void SaveRatings(RatingsInForce ratings) {
    AnalysisSettings settings;
    settings.ratings = ratings;
    QVERIFY(SaveAnalysisSettings(settings, settings_path_));
  }
  // Runs the command on the files as they are now, so edits to the data have to come first. A
  // failing command ends the whole test program, as there would be nothing to compare with.
  json CliJson(const std::string& command) {
    const test_support::CliResult cli =
        test_support::RunCli(command + " --json --dir " + dir_->path().string());
    if (cli.status != 0) qFatal("%s: exit %d", command.c_str(), cli.status);
    return json::parse(cli.out);
  }
  // The arguments go on to the constructor with the types they are given, which is why callers
  // write out std::optional<int32_t>(70).
  template <class Dialog, class... Args>
  Dialog* Open(Args... args) {
    // A QPointer, because a dialog may delete itself instead of opening; the pointer then turns
    // null and the wait ends early.
    QPointer<Dialog> dialog = new Dialog(Services(), args..., host_.get());
    const bool opened =
        QTest::qWaitFor([&dialog] { return !dialog || dialog->isVisible(); }, kComputing);
    // Null when the dialog went away or did not show in time, so callers check it before use.
    return opened && dialog ? dialog.data() : nullptr;
  }
  // Opens the dialog and waits for its first figures. The opener passed in only records the round,
  // so a click on the button can be checked without a pools dialog.
  ValueDialog* OpenValue(std::optional<int32_t> round) {
    ValueDialog* dialog = Open<ValueDialog>(
        round, ValueDialog::PoolsOpener([this](int32_t r) { pools_opened_.push_back(r); }));
    if (dialog && !QTest::qWaitFor([dialog] { return !dialog->computing(); }, kComputing))
      return nullptr;
    return dialog;
  }
  void StartWindow() {
    form_ = std::make_unique<TMainForm>(Services());
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }
  // Each chance of the matches table from `first` on against `forecast`'s.
  static void CheckChances(const QTableWidget* table, int first, const json& matches);
  // Finds a control at any depth by its object name. It ends the program when there is none, so
  // callers can use the result without a check.
  template <class T>
  static T* Child(QObject* parent, const char* name) {
    T* child = parent->findChild<T*>(QLatin1String(name));
    if (!child) qFatal("no control %s", name);
    return child;
  }

  std::unique_ptr<test_support::ScratchDir> dir_;
  // Kept apart from the data folder, so the settings file does not lie among the data files.
  std::unique_ptr<test_support::ScratchDir> settings_dir_;
  std::string settings_path_;
  ServiceLog log_;
  std::unique_ptr<QWidget> host_;
  std::unique_ptr<TMainForm> form_;
  std::vector<int32_t> pools_opened_;
};

// Starts each data row with an empty log, the five sample files and no settings file, so nothing
// chosen in one row reaches the next.
void ValueWindowTest::init() {
  log_ = {};
  pools_opened_.clear();
  dir_ = std::make_unique<test_support::ScratchDir>();
  for (const char* name : {"Kanaboshi.dat", "Toto.dat", "League.csv", "Pools.csv", "Aliases.csv"}) {
    const std::filesystem::path from = std::filesystem::path(KANABOSHI_SAMPLE_DIR) / name;
    dir_->Write(name, test_support::FileBytes(QString::fromStdString(from.string())));
  }
  settings_dir_ = std::make_unique<test_support::ScratchDir>();
  settings_path_ = (settings_dir_->path() / "kanaboshi.ini").string();
  // Never shown; it is there to own the dialogs a test opens.
  host_ = std::make_unique<QWidget>();
}

// Windows and dialogs go first, as they were given paths into the two folders. Destroying host_
// deletes the dialogs still open under it.
void ValueWindowTest::cleanup() {
  form_.reset();
  host_.reset();
  settings_dir_.reset();
  dir_.reset();
}

// A failed check returns from this helper only, so callers look at currentTestFailed() before they
// go on.
void ValueWindowTest::CheckChances(const QTableWidget* table, int first, const json& matches) {
  QCOMPARE(table->rowCount(), 13);
  for (int row = 0; row < 13; ++row) {
    for (int outcome = 0; outcome < 3; ++outcome) {
      const QTableWidgetItem* cell = table->item(row, first + outcome);
      QVERIFY(cell);
      // Reads the number behind the cell and not its rounded text. The three columns follow
      // kOutcomeKeys: 1, 0, 2. QCOMPARE allows doubles a tiny relative difference.
      QCOMPARE(cell->data(kChanceRole).toDouble(),
               matches[static_cast<size_t>(row)]["p"][kOutcomeKeys[outcome]].get<double>());
    }
  }
}

// The league kinds kept in the settings file: 勝敗の確率 and 予算で買い目
// show the chances `forecast --ratings` prints, 予想の検証 the RPS that
// `evaluate --ratings` scores.
void ValueWindowTest::LeagueKindsForecastAsTheCommandLine_data() {
  QTest::addColumn<int>("ratings");
  QTest::newRow("リーグ戦から（Elo）") << int(RatingsInForce::kElo);
  QTest::newRow("リーグ戦から（得点）") << int(RatingsInForce::kGoals);
}

// Prints the expected chances once and holds two dialogs against them, then runs the evaluation
// and compares its score.
void ValueWindowTest::LeagueKindsForecastAsTheCommandLine() {
  QFETCH(int, ratings);
  const auto kind = static_cast<RatingsInForce>(ratings);
  SaveRatings(kind);
  // Starts with a space because it is appended to a command.
  const std::string option = std::string(" --ratings ") + RatingsName(kind);
  const json forecast = CliJson("forecast --round 70" + option);

  ForecastDialog* chances = Open<ForecastDialog>(std::optional<int32_t>(70), 3);
  QVERIFY(chances);
  QTRY_VERIFY_WITH_TIMEOUT(!chances->busy(), kComputing);
  // The entries of the box stand in the order of the enum, so its index is compared with the
  // enum's value.
  QCOMPARE(Child<QComboBox>(chances, "AnalysisRatings")->currentIndex(), ratings);
  // The chances start one column further right here than in the ticket table: column 4 instead of
  // 3.
  CheckChances(Child<QTableWidget>(chances, "ForecastTable"), kFirstChanceColumn + 1,
               forecast["matches"]);
  if (QTest::currentTestFailed()) return;

  TicketDialog* ticket = Open<TicketDialog>(std::optional<int32_t>(70));
  QVERIFY(ticket);
  QTRY_VERIFY_WITH_TIMEOUT(!ticket->busy(), kComputing);
  CheckChances(Child<QTableWidget>(ticket, "TicketTable"), kFirstChanceColumn, forecast["matches"]);
  if (QTest::currentTestFailed()) return;

  const json evaluation = CliJson("evaluate" + option);
  QPointer<QDialog> scores = OpenEvaluation(Services(), host_.get());
  // The table is enabled again once the scoring is done. The pointer is tested first, since the
  // dialog may be gone.
  QTRY_VERIFY_WITH_TIMEOUT(
      scores && scores->isVisible() && Child<QWidget>(scores, "EvaluationTable")->isEnabled(),
      kComputing);
  QCOMPARE(Child<QTableWidget>(scores, "EvaluationTable")->item(0, 0)->data(kFigureRole).toDouble(),
           evaluation["summary"]["rps"].get<double>());
}

// Down from 結果から再計算 reaches the two league kinds in turn; each is
// forecast at once and written into the settings file, and the next dialog
// opens with it.
void ValueWindowTest::KeysChooseALeagueKindAndTheSettingsFileKeepsIt() {
  // Refit is entry 1, so one Down reaches Elo at 2 and the next the goals model at 3.
  SaveRatings(RatingsInForce::kRefit);
  ForecastDialog* dialog = Open<ForecastDialog>(std::optional<int32_t>(79), 3);
  QVERIFY(dialog);
  auto* box = Child<QComboBox>(dialog, "AnalysisRatings");
  QCOMPARE(box->currentIndex(), 1);
  for (const RatingsInForce kind : {RatingsInForce::kElo, RatingsInForce::kGoals}) {
    // Set again on each turn, so the key press goes to the box whatever had the focus after the
    // last forecast.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentIndex(), int(kind));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), kComputing);
    CheckChances(
        Child<QTableWidget>(dialog, "ForecastTable"), kFirstChanceColumn + 1,
        CliJson(std::string("forecast --round 79 --ratings ") + RatingsName(kind))["matches"]);
    if (QTest::currentTestFailed()) return;
    // Read back from the file while the dialog is still open, so the choice is saved when it is
    // made and not on closing.
    QCOMPARE(LoadAnalysisSettings(settings_path_).ratings, kind);
  }
  dialog->close();
  ForecastDialog* next = Open<ForecastDialog>(std::optional<int32_t>(79), 3);
  QVERIFY(next);
  QCOMPARE(Child<QComboBox>(next, "AnalysisRatings")->currentIndex(), int(RatingsInForce::kGoals));
}

// Without League.csv, or without the round's date in Pools.csv, the league
// kinds are disabled with the reason as their tooltip; one kept in the
// settings file shows as ファイルのまま and stays kept there.
void ValueWindowTest::LeagueKindsWaitForTheirFiles_data() {
  QTest::addColumn<bool>("no_league");
  QTest::addColumn<QString>("reason");
  QTest::newRow("no League.csv") << true << QStringLiteral("League.csv がありません。");
  QTest::newRow("round 79 undated")
      << false << QStringLiteral("第79回の日付が Pools.csv にありません。");
}

void ValueWindowTest::LeagueKindsWaitForTheirFiles() {
  QFETCH(bool, no_league);
  QFETCH(QString, reason);
  if (no_league) {
    std::filesystem::remove(dir_->path() / "League.csv");
  } else {
    // Column 1 is the date; the round's row and its other fields stay.
    EmptyPoolsFields(*dir_, 79, 1, 1);
  }
  SaveRatings(RatingsInForce::kElo);
  ForecastDialog* dialog = Open<ForecastDialog>(std::optional<int32_t>(79), 3);
  QVERIFY(dialog);
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), kComputing);
  auto* box = Child<QComboBox>(dialog, "AnalysisRatings");
  // The box falls back to the file's ratings although the settings file says Elo.
  QCOMPARE(box->currentIndex(), int(RatingsInForce::kFile));
  const auto* entries = qobject_cast<QStandardItemModel*>(box->model());
  for (int entry = 0; entry < 4; ++entry) {
    // Entries 2 and 3 are the league kinds. The others have to stay enabled and carry no tooltip.
    const bool league = entry >= int(RatingsInForce::kElo);
    QCOMPARE(entries->item(entry)->isEnabled(), !league);
    QCOMPARE(entries->item(entry)->toolTip(), league ? reason : QString());
  }
  // The figures have to be those of the choice displayed, not of the one kept in the settings
  // file.
  CheckChances(Child<QTableWidget>(dialog, "ForecastTable"), kFirstChanceColumn + 1,
               CliJson("forecast --round 79 --ratings file")["matches"]);
  // Only a missing date depends on the round; without League.csv no round could bring the league
  // kinds back.
  if (!no_league) {
    // Round 78 has its date: there the kept kind forecasts, and back on 79
    // it waits again.
    dialog->ShowRound(78);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), kComputing);
    QVERIFY(entries->item(int(RatingsInForce::kElo))->isEnabled());
    QCOMPARE(box->currentIndex(), int(RatingsInForce::kElo));
    CheckChances(Child<QTableWidget>(dialog, "ForecastTable"), kFirstChanceColumn + 1,
                 CliJson("forecast --round 78 --ratings elo")["matches"]);
    dialog->ShowRound(79);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), kComputing);
    QCOMPARE(box->currentIndex(), int(RatingsInForce::kFile));
  }
  // Another choice saved keeps the league kind for when it can forecast.
  auto* period = Child<QComboBox>(dialog, "AnalysisPeriod");
  period->setFocus();
  // Changing the period saves the settings while the box displays the file's ratings. The kept Elo
  // has to survive that and not be overwritten by what is displayed.
  QTest::keyClick(period, Qt::Key_Down);
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), kComputing);
  QCOMPARE(LoadAnalysisSettings(settings_path_).ratings, RatingsInForce::kElo);
  // The keys pass the disabled kinds by.
  box->setFocus();
  // The first Down goes from entry 0 to refit at 1; the second finds only disabled entries below
  // and stays there.
  QTest::keyClick(box, Qt::Key_Down);
  QTest::keyClick(box, Qt::Key_Down);
  QCOMPARE(box->currentIndex(), int(RatingsInForce::kRefit));
  // A choice the user makes does replace the kept league kind.
  QCOMPARE(LoadAnalysisSettings(settings_path_).ratings, RatingsInForce::kRefit);
}

// The figures of `value --json` for the round: each match's chances, shares
// and p/s (those above 1 set apart), the expected other winners, the two
// lines and the verdict.
void ValueWindowTest::ValueShowsWhatTheCommandLinePrints_data() {
  QTest::addColumn<int>("round");
  QTest::addColumn<int>("ratings");
  // The public marks as the forecast does, with no carry-over: no line is
  // worth its 100 yen.
  QTest::addColumn<bool>("public_as_forecast");
  QTest::newRow("round 79, file") << 79 << int(RatingsInForce::kFile) << false;
  QTest::newRow("round 43 (carry-over), elo") << 43 << int(RatingsInForce::kElo) << false;
  QTest::newRow("round 60, refit") << 60 << int(RatingsInForce::kRefit) << false;
  // Same round and ratings as the first row, so only the edited shares and carry-over can turn the
  // verdict.
  QTest::newRow("round 79, the public as the forecast") << 79 << int(RatingsInForce::kFile) << true;
}

void ValueWindowTest::ValueShowsWhatTheCommandLinePrints() {
  QFETCH(int, round);
  QFETCH(int, ratings);
  QFETCH(bool, public_as_forecast);
  const auto kind = static_cast<RatingsInForce>(ratings);
  SaveRatings(kind);
  // Writes the forecast's own chances into Pools.csv as the public's shares, so p/s comes out near
  // 1 for each outcome.
  if (public_as_forecast) {
    const json forecast = CliJson("forecast --round " + std::to_string(round));
    std::vector<std::string> shares;
    for (const json& match : forecast["matches"]) {
      for (const char* outcome : kOutcomeKeys) {
        // The file holds percentages and the JSON fractions: 0.4537 is written as 45.37.
        shares.push_back(
            QString::number(100 * match["p"][outcome].get<double>(), 'f', 2).toStdString());
      }
    }
    SetPoolsFields(*dir_, round, kFirstShareColumn, shares);
    // Column 3 is the carry-over; left in, it could make a line worth its price.
    SetPoolsFields(*dir_, round, 3, {""});
  }
  // Run after the edits, so the command and the dialog read the same file.
  const json value =
      CliJson("value --round " + std::to_string(round) + " --ratings " + RatingsName(kind));
  ValueDialog* dialog = OpenValue(round);
  QVERIFY(dialog);
  QCOMPARE(Child<QLabel>(dialog, "AnalysisHeading")->text(), QStringLiteral("第%1回").arg(round));
  // Nothing is missing for these rounds, so neither the message nor the button to the pools dialog
  // may show.
  QVERIFY(!Child<QLabel>(dialog, "ValueMissing")->isVisible());
  QVERIFY(!Child<QPushButton>(dialog, "PoolsButton")->isVisible());

  const auto* table = Child<QTableWidget>(dialog, "ValueTable");
  // The matches table has the chances in columns 3 to 5, the shares in 6 to 8 and p/s in 9 to 11.
  CheckChances(table, kFirstChanceColumn, value["matches"]);
  if (QTest::currentTestFailed()) return;
  for (int row = 0; row < 13; ++row) {
    const json& match = value["matches"][static_cast<size_t>(row)];
    // The names are compared without the blanks around them, which the JSON may carry.
    QCOMPARE(table->item(row, 1)->text(), QString::fromStdString(match["home"]).trimmed());
    for (int outcome = 0; outcome < 3; ++outcome) {
      const double share = match["shares"][kOutcomeKeys[outcome]];
      const double ratio = match["value"][kOutcomeKeys[outcome]];
      const QTableWidgetItem* share_cell = table->item(row, kFirstChanceColumn + 3 + outcome);
      QCOMPARE(share_cell->data(kShareOrValueRole).toDouble(), share);
      // The share is a fraction: 0.453 is displayed as 45.3%.
      QCOMPARE(share_cell->text(), QString::asprintf("%.1f%%", 100 * share));
      const QTableWidgetItem* cell = table->item(row, kFirstChanceColumn + 6 + outcome);
      QCOMPARE(cell->data(kShareOrValueRole).toDouble(), ratio);
      QCOMPARE(cell->text(), QString::asprintf("%.2f", ratio));
      // Decided on the unrounded ratio: 1.004 reads 1.00 and is still bold, while exactly 1 is
      // not.
      QCOMPARE(cell->font().bold(), ratio > 1);
      QCOMPARE(cell->toolTip().isEmpty(), ratio <= 1);
    }
  }
  const json& winners = value["expected_winners"];
  // The three figures stand in the order of the prizes, the first with two decimals because it is
  // the smallest.
  QCOMPARE(Child<QLabel>(dialog, "ExpectedWinners")->text(),
           QString::asprintf("1等 %.2f 口　2等 %.1f 口　3等 %.1f 口", winners[0].get<double>(),
                             winners[1].get<double>(), winners[2].get<double>()));
  // A null cap means the first prize has no upper limit and is displayed as なし.
  QCOMPARE(
      Child<QLabel>(dialog, "PoolsFigures")->text(),
      QStringLiteral("売上 %1 円　繰越 %2 円　1等の上限 %3")
          .arg(Grouped(value["sales"].get<int64_t>()), Grouped(value["carryover"].get<int64_t>()),
               value["cap"].is_null()
                   ? QStringLiteral("なし")
                   : Grouped(value["cap"].get<int64_t>()) + QStringLiteral(" 円")));

  const auto* lines = Child<QTableWidget>(dialog, "ValueLines");
  int row = 0;
  // The best line is row 0 and the public's line row 1.
  for (const char* key : {"best_line", "public_line"}) {
    const json& line = value[key];
    QString marks;
    for (const auto& mark : line["marks"]) marks += QString::fromStdString(mark);
    QCOMPARE(lines->item(row, 0)->text(), marks);
    // Columns 1 to 3 hold the chances of 13, 12 and 11 right, 4 and 5 the return per 100 yen with
    // and without the carry-over.
    int column = 1;
    for (const char* figure : {"p13", "p12", "p11"}) {
      QCOMPARE(lines->item(row, column)->data(kFigureRole).toDouble(), line[figure].get<double>());
      // Three significant digits, so small chances keep their figures: 0.000123 is displayed as
      // 0.0123%.
      QCOMPARE(lines->item(row, column)->text(),
               QString::number(100 * line[figure].get<double>(), 'g', 3) + u'%');
      ++column;
    }
    for (const char* figure : {"return_per_100", "return_per_100_without_carryover"}) {
      QCOMPARE(lines->item(row, column)->data(kFigureRole).toDouble(), line[figure].get<double>());
      QCOMPARE(lines->item(row, column)->text(),
               QString::asprintf("%.1f 円", line[figure].get<double>()));
      ++column;
    }
    ++row;
  }
  // Fixes the verdict itself as well, so the dialog and the command line cannot both be wrong in
  // the same way.
  QCOMPARE(value["play"].get<bool>(), !public_as_forecast);
  QCOMPARE(Child<QLabel>(dialog, "Verdict")->text(),
           value["play"].get<bool>() ? QStringLiteral("買う価値あり")
                                     : QStringLiteral("期待値はマイナス（買わないのが得）"));
  QVERIFY(log_.boxes.empty());
}

// The core's message of what the round lacks, the figures empty, and the
// button that opens the pools dialog of the round.
void ValueWindowTest::RoundWithoutSharesOrSalesSaysWhatIsMissing_data() {
  // The fields emptied in round 78's row of Pools.csv; none: no Pools.csv.
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("count");
  QTest::addColumn<QString>("missing");
  // Match 5 comes after four matches of three columns: 5 + 12 = 17.
  QTest::newRow("match 5's shares")
      << 5 + 3 * 4 << 3 << QStringLiteral("第5試合の投票率がありません。");
  // Column 2 is the sales.
  QTest::newRow("no sales") << 2 << 1 << QStringLiteral("売上がありません。");
  // A count of 0 tells the test to remove the file. The message is then the same as for an empty
  // sales field.
  QTest::newRow("no Pools.csv") << 0 << 0 << QStringLiteral("売上がありません。");
}

void ValueWindowTest::RoundWithoutSharesOrSalesSaysWhatIsMissing() {
  QFETCH(int, first);
  QFETCH(int, count);
  QFETCH(QString, missing);
  // From round 79's figures to round 78, as when the window shows another.
  ValueDialog* dialog = OpenValue(79);
  QVERIFY(dialog);
  // Makes sure there are figures to begin with; otherwise the check for an empty table below would
  // prove nothing.
  QVERIFY(Child<QTableWidget>(dialog, "ValueTable")->item(0, kFirstChanceColumn));
  if (count == 0) {
    // The file changes while the dialog is open, so ShowRound has to work from the file as it is
    // now.
    std::filesystem::remove(dir_->path() / "Pools.csv");
  } else {
    EmptyPoolsFields(*dir_, 78, static_cast<size_t>(first), static_cast<size_t>(count));
  }
  dialog->ShowRound(78);
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->computing(), kComputing);
  // The shortage is told inside the dialog and not in a message box.
  QVERIFY(log_.boxes.empty());
  auto* label = Child<QLabel>(dialog, "ValueMissing");
  QVERIFY(label->isVisible());
  QVERIFY2(label->text().startsWith(missing + u'。'), qPrintable(label->text()));
  // The figure cells are gone altogether, while the table of the lines below keeps its cells and
  // displays a dash.
  QVERIFY(!Child<QTableWidget>(dialog, "ValueTable")->item(0, kFirstChanceColumn));
  QCOMPARE(Child<QLabel>(dialog, "Verdict")->text(), QString());
  QCOMPARE(Child<QLabel>(dialog, "ExpectedWinners")->text(), QString());
  QCOMPARE(Child<QTableWidget>(dialog, "ValueLines")->item(0, 0)->text(), QStringLiteral("－"));
  QTest::mouseClick(Child<QPushButton>(dialog, "PoolsButton"), Qt::LeftButton);
  // Exactly one request, and for the round now displayed, not for round 79 with which the dialog
  // was opened.
  QCOMPARE(pools_opened_, std::vector<int32_t>{78});
}

// Round 78 shown, without its sales: the button opens プールの情報 on round
// 78; the sales typed there and saved, 期待値 shows what the command line
// prints for the file as saved.
void ValueWindowTest::MissingSalesAreTypedInThePoolsDialogItOpens() {
  // Emptied before the window starts, so the window and its dialogs find the round without sales.
  EmptyPoolsFields(*dir_, 78, 2, 1);
  StartWindow();
  QTest::mouseClick(form_->findChild<QWidget*>("Label92"), Qt::LeftButton);
  // The round is run in the window first, because the dialog opened from the menu takes the round
  // the window shows.
  form_->findChild<QLineEdit*>("EditNum")->setText(QStringLiteral("78"));
  QTest::mouseClick(form_->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  // The action and the dialog have the same object name; the type given to findChild tells them
  // apart.
  form_->findChild<QAction*>("ValueDialog")->trigger();
  ValueDialog* dialog = nullptr;
  // The lookup is repeated until the dialog exists and is visible, and the assignment keeps the
  // pointer for the steps below.
  QTRY_VERIFY_WITH_TIMEOUT(
      (dialog = form_->findChild<ValueDialog*>("ValueDialog")) && dialog->isVisible(), kComputing);
  QTRY_VERIFY_WITH_TIMEOUT(Child<QLabel>(dialog, "ValueMissing")->isVisible(), kComputing);
  QTest::mouseClick(Child<QPushButton>(dialog, "PoolsButton"), Qt::LeftButton);
  QDialog* pools = nullptr;
  QTRY_VERIFY_WITH_TIMEOUT(
      (pools = form_->findChild<QDialog*>("PoolsDialog")) && pools->isVisible(), kComputing);
  QCOMPARE(Child<QComboBox>(pools, "RoundChoice")->currentText(), QStringLiteral("第78回"));
  auto* sales = Child<QLineEdit>(pools, "SalesBox");
  sales->setFocus();
  QTest::keyClicks(sales, QStringLiteral("700000000"));
  QTest::mouseClick(Child<QPushButton>(pools, "SaveButton"), Qt::LeftButton);
  // Waits until the dialog is destroyed and not merely hidden, since findChild also finds hidden
  // ones.
  QTRY_VERIFY_WITH_TIMEOUT(!form_->findChild<QDialog*>("PoolsDialog"), kComputing);
  // The test does not ask for a refresh: the value dialog has to pick up the saved sales by
  // itself.
  QTRY_VERIFY_WITH_TIMEOUT(
      !Child<QLabel>(dialog, "ValueMissing")->isVisible() && !dialog->computing(), kComputing);
  QCOMPARE(Child<QLabel>(dialog, "AnalysisHeading")->text(), QStringLiteral("第78回"));
  const json value = CliJson("value --round 78");
  // Shows that the typed sales reached the file, since the command line reads nothing else.
  QCOMPARE(value["sales"].get<int64_t>(), 700000000);
  QCOMPARE(Child<QTableWidget>(dialog, "ValueLines")->item(0, 4)->data(kFigureRole).toDouble(),
           value["best_line"]["return_per_100"].get<double>());
  QVERIFY(log_.boxes.empty());
}

// Alt+A then E after a run of round 60: 期待値 on round 60, the last
// entry of 分析.
void ValueWindowTest::MenuOpensTheValueOfTheRoundShown() {
  StartWindow();
  auto* menu = form_->findChild<QMenu*>("AnalysisMenu");
  // Checked by position, so an entry added after it fails here.
  QCOMPARE(menu->actions().last()->objectName(), QStringLiteral("ValueDialog"));
  QTest::mouseClick(form_->findChild<QWidget*>("Label92"), Qt::LeftButton);
  form_->findChild<QLineEdit*>("EditNum")->setText(QStringLiteral("60"));
  QTest::mouseClick(form_->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  form_->activateWindow();
  // Alt+A opens the menu by its shortcut, which needs the window to be active.
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  QTest::keyClick(form_.get(), Qt::Key_A, Qt::AltModifier);
  QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), kComputing);
  // Sent to the menu itself, which takes the keys once it is open.
  QTest::keyClick(menu, Qt::Key_E);
  ValueDialog* dialog = nullptr;
  QTRY_VERIFY_WITH_TIMEOUT(
      (dialog = form_->findChild<ValueDialog*>("ValueDialog")) && dialog->isVisible(), kComputing);
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->computing(), kComputing);
  QCOMPARE(Child<QLabel>(dialog, "AnalysisHeading")->text(), QStringLiteral("第60回"));
  // No settings were saved and no option is given, so the dialog and the command line both work
  // with their defaults.
  const json value = CliJson("value --round 60");
  QCOMPARE(Child<QTableWidget>(dialog, "ValueLines")->item(0, 4)->data(kFigureRole).toDouble(),
           value["best_line"]["return_per_100"].get<double>());
  QVERIFY(log_.boxes.empty());

  // Ctrl+C: both tables, headings first, tab-separated.
  QTest::keyClick(dialog, Qt::Key_C, Qt::ControlModifier);
  const QStringList lines = QApplication::clipboard()->text().split(u'\n');
  // 19 pieces: the headings, 13 matches, a blank line, the headings of the second table, its two
  // lines, and the empty piece after the last line break.
  QCOMPARE(lines.size(), 1 + 13 + 1 + 1 + 2 + 1);
  QVERIFY(lines[0].endsWith(QStringLiteral("\tp/s 1\tp/s 0\tp/s 2")));
  for (size_t k = 0; k < 13; ++k) {
    const json& match = value["matches"][k];
    QStringList expected = {QString::number(k + 1)};
    expected << QString::fromStdString(match["home"]).trimmed()
             << QString::fromStdString(match["away"]).trimmed();
    // Chances first and then shares, in the order of the table's columns.
    for (const char* figure : {"p", "shares"}) {
      for (const char* outcome : kOutcomeKeys) {
        expected << QString::asprintf("%.1f%%", 100 * match[figure][outcome].get<double>());
      }
    }
    for (const char* outcome : kOutcomeKeys) {
      expected << QString::asprintf("%.2f", match["value"][outcome].get<double>());
    }
    QCOMPARE(lines[static_cast<int>(k) + 1], expected.join(u'\t'));
  }
  QString best;
  for (const auto& mark : value["best_line"]["marks"]) best += QString::fromStdString(mark);
  QVERIFY(lines[16].startsWith(best + u'\t'));
}

// 勝敗の確率 from the window: the lines, cost and chance of 13 right of the
// picks of the level the window ran, as the core's level ticket has them.
void ValueWindowTest::ForecastShowsTheTicketOfTheLevelShown_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("cost");  // "" : the core's
  // 729 lines are what six triples make, 3 to the sixth, and at 100 yen each they cost 72,900 yen.
  QTest::newRow("level 3, the sample's 729") << 3 << QStringLiteral("729 通り　72,900 円");
  QTest::newRow("level 1") << 1 << QString();
  QTest::newRow("level 5") << 5 << QString();
}

void ValueWindowTest::ForecastShowsTheTicketOfTheLevelShown() {
  QFETCH(int, level);
  QFETCH(QString, cost);
  StartWindow();
  QTest::mouseClick(form_->findChild<QWidget*>("Label92"), Qt::LeftButton);
  auto* level_box = form_->findChild<QComboBox*>("ShiBoriLebelBox");
  // The box counts from 0, so level 3 is index 2.
  level_box->setCurrentIndex(level - 1);
  form_->findChild<QLineEdit*>("EditNum")->setText(QStringLiteral("79"));
  QTest::mouseClick(form_->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  // A level chosen after the run does not change the picks on the sheet.
  level_box->setCurrentIndex(level == 1 ? 4 : 0);
  form_->findChild<QAction*>("ForecastDialog")->trigger();
  ForecastDialog* dialog = nullptr;
  QTRY_VERIFY_WITH_TIMEOUT(
      (dialog = form_->findChild<ForecastDialog*>("ForecastDialog")) && dialog->isVisible(),
      kComputing);
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), kComputing);

  // Default choices, as the dialog has none saved either.
  const WalkForward walk = WalkForwardOnFile(dir_->path(), {});
  // The first forecast of the walk is for round 32, so round 79 is at index 47.
  const Ticket ticket = LevelTicket(walk.forecasts[79 - 32], level);
  // The chance is given as a percentage with three significant digits, like those in the value
  // dialog.
  const QString expected = QStringLiteral("%1 通り　%2 円　13 的中 %3")
                               .arg(Grouped(ticket.combinations), Grouped(ticket.cost),
                                    QString::number(100 * ticket.p13, 'g', 3) + u'%');
  auto* figure = Child<QLabel>(dialog, "LevelTicket");
  QCOMPARE(figure->text(), expected);
  if (!cost.isEmpty()) QVERIFY(figure->text().startsWith(cost));
  const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
  // The caption is found through its buddy, the figure. It has to name the level that was run,
  // although the box in the window now has another.
  QVERIFY(std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) {
    return label->buddy() == figure &&
           label->text() == QStringLiteral("絞込みレベル %1 の買い目:").arg(level);
  }));
}

}  // namespace kanaboshi

QTEST_MAIN(kanaboshi::ValueWindowTest)
#include "value_window_test.moc"
