#include "app/window/main_form.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <utility>

#include "app/analysis/forecast_dialog.h"
#include "app/analysis/ticket_dialog.h"
#include "app/analysis/value_dialog.h"
#include "app/dialogs/card_editor_dialog.h"
#include "app/dialogs/data_check_dialog.h"
#include "app/dialogs/dialog_look.h"
#include "app/dialogs/league_results_dialog.h"
#include "app/dialogs/pools_dialog.h"
#include "app/dialogs/ratings_dialog.h"
#include "app/dialogs/results_dialog.h"
#include "app/dialogs/undo_change.h"
#include "app/output/picture_file.h"
#include "app/output/sheet_output.h"
#include "app/report/report_dialog.h"
#include "app/window/controls.h"
#include "app/window/data_folder_watcher.h"
#include "app/window/dialog_openers.h"
#include "app/window/error_box.h"
#include "app/window/fonts.h"
#include "app/window/logo_panel.h"
#include "app/window/menu_links.h"
#include "app/window/result_screen.h"
#include "app/window/round_box.h"
#include "app/window/shift_jis_text.h"
#include "app/window/team_box.h"
#include "app/window/update_menu.h"
#include "data/csv/data_folder_check.h"
#include "data/store/round_list.h"
#include "predict/ledger_report.h"
#include "screens/startup_sequence.h"
#include "screens/team_pick_list.h"

namespace kanaboshi {
namespace {

constexpr QSize kClientArea(483, 411);
constexpr QPoint kDesignPosition(373, 106);

QWidget* MakeClientArea(QWidget* parent) {
  auto* client = new QWidget(parent);
  client->setFixedSize(kClientArea);
  FillBackground(client, ButtonFace());
  return client;
}

// The report of the run of `round_text` at `level_index` on the files of `dir`
// as they are now: the ratings are read again with the round card file, as
// another writer may have changed either. Only the error message when the
// files cannot be read or the run does not end whole.
LedgerReport ReportOnFilesNow(const std::filesystem::path& dir, const std::string& round_text,
                              int level_index) {
  LedgerReport failed;
  const std::unique_ptr<DataFolderLock> lock = LockForRun(dir, &failed.error_message);
  if (!lock) return failed;
  const StartUpResult data = LoadRunData(*lock, round_text);
  if (data.error_message) {
    failed.error_message = data.error_message;
    return failed;
  }
  return MakeLedgerReport(data.ratings, dir / round_card_format::kFileName, round_text,
                          level_index);
}

}  // namespace

TMainForm::TMainForm(WindowServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(std::move(services)),
      folder_watcher_(new DataFolderWatcher(services_.data_folder.dir, this)) {
  setObjectName(QStringLiteral("MainForm"));
  // A fixed border with the close box only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFont(DefaultWindowFont());
  QWidget* client = MakeClientArea(this);
  setCentralWidget(client);
  // Back to front: each panel covers the ones made before it.
  score_ = BuildScorePanel(client);
  BuildLogoPanel(client);
  input_ = BuildInputScreen(client);
  result_ = new ResultScreen(client);
  result_->ChainKeyboardOrderAfter(input_.level_box);
  menu_ = BuildMainMenu(this);
  data_menu_ = BuildDataMenu(menu_);
  for (QAction* entry :
       {menu_.forecast, menu_.ticket, menu_.evaluation, menu_.strategies, menu_.value}) {
    entry->setEnabled(true);
  }
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  layout()->activate();
  move(kDesignPosition);
  ConnectHandlers();
  AddKeys();
  SetTitleAndEnablePrediction();  // FormCreate
}

std::function<void()> TMainForm::Guarded(std::function<void()> handler) {
  return [this, handler = std::move(handler)] {
    RunGuarded(services_.run_message_box, this, handler);
    FitLabelsInSight();
  };
}

void TMainForm::ConnectHandlers() {
  connect(this, &TMainForm::firstShown, this,
          Guarded([this] { PredictLastRoundOnFile(); }));  // FormShow
  ConnectInputScreen();
  result_->OnClickToLeave(Guarded([this] { ReturnToInputScreen(); }));  // Image4Click
  ConnectMenus();
  connect(folder_watcher_, &DataFolderWatcher::changed, this,
          &TMainForm::dataFilesChangedElsewhere);
}

void TMainForm::ConnectInputScreen() {
  connect(input_.predict_button, &QPushButton::clicked, this,
          Guarded([this] { RunPrediction(); }));                 // Button1Click
  input_.round_box->SetKeyFilter(&TMainForm::IsRoundNumberKey);  // EditNumKeyPress
  for (TeamBox* box : input_.team_boxes) {
    connect(box, &TeamBox::aboutToOpen, this,
            Guarded([this, box] { RebuildTeamList(box); }));  // ComboBox1DropDown
  }
}

void TMainForm::ConnectMenus() {
  const auto on_click = [this](QAction* entry, void (TMainForm::*handler)()) {
    connect(entry, &QAction::triggered, this, Guarded([this, handler] { (this->*handler)(); }));
  };
  on_click(menu_.predict, &TMainForm::RunPrediction);    // N1Click
  on_click(menu_.exit, &TMainForm::EndProgram);          // Exit1Click
  on_click(menu_.support, &TMainForm::OpenSupportPage);  // SaportClick
  on_click(menu_.update, &TMainForm::UpdatePlayerData);  // UpdateClick
  on_click(menu_.help, &TMainForm::OpenHelpPage);        // HelpClick
  on_click(menu_.info, &TMainForm::OpenInfoPage);        // N3Click
  on_click(menu_.home_page, &TMainForm::OpenHomePage);   // HP1Click
  on_click(data_menu_.check, &TMainForm::ShowDataCheck);
  on_click(data_menu_.register_round, &TMainForm::RegisterPairings);
  on_click(data_menu_.enter_results, &TMainForm::EnterResults);
  on_click(data_menu_.edit_ratings, &TMainForm::EditRatings);
  on_click(data_menu_.undo, &TMainForm::UndoChange);
  on_click(data_menu_.pools_info, &TMainForm::EditPoolsInfo);
  on_click(data_menu_.league_results, &TMainForm::EnterLeagueResults);
  on_click(menu_.ledger_report, &TMainForm::ShowLedgerReport);
  on_click(menu_.save_sheet, &TMainForm::SaveMarkSheet);
  on_click(menu_.print_sheet, &TMainForm::PrintMarkSheet);
  on_click(menu_.forecast, &TMainForm::ShowMatchProbabilities);
  on_click(menu_.ticket, &TMainForm::ShowBudgetTicket);
  on_click(menu_.evaluation, &TMainForm::CheckForecasts);
  on_click(menu_.strategies, &TMainForm::CompareStrategies);
  on_click(menu_.value, &TMainForm::ShowRoundValue);
}

void TMainForm::AddKeys() {
  auto* help = new QShortcut(QKeySequence::HelpContents, this);
  connect(help, &QShortcut::activated, this, Guarded([this] { OpenHelpPage(); }));
  // A shortcut works only while its widget is visible and enabled: here,
  // while the result screen is up.
  auto* back = new QShortcut(Qt::Key_Escape, result_);
  connect(back, &QShortcut::activated, this, Guarded([this] { ReturnToInputScreen(); }));
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_once_ || event->spontaneous()) return;
  shown_once_ = true;
  emit firstShown();
}

void TMainForm::SetTitleAndEnablePrediction() {
  setWindowTitle(QStringLiteral("Kanaboshi Ver1.0"));
  input_.predict_button->setEnabled(true);
  menu_.predict->setEnabled(true);
}

// A failure shows the error box and the window comes up all the same.
void TMainForm::PredictLastRoundOnFile() {
  const std::string round_text = ToSjis(input_.round_box->text());
  // The level is chosen before either file is read, so it shows even when
  // a file is missing.
  input_.level_box->setCurrentIndex(kStartUpLevelIndex);
  StartUpResult start =
      RunStartUpSequence(services_.data_folder.dir, round_text, kStartUpLevelIndex);
  ratings_ = start.ratings;
  input_.round_box->setText(FromSjis(start.round_text));
  if (start.error_message) {
    ShowError(*start.error_message);
    return;
  }
  if (start.outcome) {
    RememberRun(start.round_text, kStartUpLevelIndex);
    ApplyRunOutcome(*start.outcome);
  }
}

void TMainForm::RunPrediction() {
  RememberRun(ToSjis(input_.round_box->text()), input_.level_box->currentIndex());
  ApplyRunOutcome(RunBacktest(ratings_, services_.data_folder.RoundCards(), last_run_->round_text,
                              last_run_->level_index));
}

void TMainForm::RememberRun(std::string round_text, int level_index) {
  last_run_ = RunAsked{std::move(round_text), level_index};
  menu_.ledger_report->setEnabled(true);
}

void TMainForm::EnableSheetOutput(bool enabled) {
  menu_.save_sheet->setEnabled(enabled);
  menu_.print_sheet->setEnabled(enabled);
}

void TMainForm::ApplyRunOutcome(const RunOutcome& outcome) {
  round_shown_ =
      outcome.end == RunEnd::kRoundFound ? std::optional(outcome.round_counter) : std::nullopt;
  // The run disabled メイン at its start; it does not yield, so doing it now
  // looks the same.
  menu_.main->menuAction()->setEnabled(false);
  if (outcome.heading) input_.heading->setText(FromSjis(*outcome.heading));
  if (outcome.names) {
    for (size_t i = 0; i < kTeamBoxes; ++i) input_.team_boxes[i]->SetSjisText((*outcome.names)[i]);
  }
  if (outcome.input_hidden) HideInputControls();
  switch (outcome.end) {
    case RunEnd::kRoundFound:
      ShowResultSheet(outcome);
      ShowScorePanel(outcome);
      return;
    case RunEnd::kFileEnd:
      ShowScorePanel(outcome);
      // Left locked, the window could not run again; the user may correct
      // the round box instead.
      ShowInputControls();
      return;
    case RunEnd::kError:
      ShowInputControls();
      ShowError(outcome.error_message);
      return;
  }
}

void TMainForm::ShowResultSheet(const RunOutcome& outcome) {
  const ResultSheet sheet = ComputeResultSheet(outcome.picks, outcome.round_counter);
  for (size_t k = 0; k < sheet.pick_column.size(); ++k) {
    ShowPick(input_, k, FromSjis(sheet.pick_column[k]));
  }
  std::array<QString, kTeamBoxes> names;
  for (size_t i = 0; i < kTeamBoxes; ++i) names[i] = input_.team_boxes[i]->text();
  result_->Fill(sheet, names);
  result_->ShowAndTakeFocus();
  EnableSheetOutput(true);
}

void TMainForm::ShowScorePanel(const RunOutcome& outcome) {
  ShowScoreTexts(score_, ComputeScorePanel(outcome.totals, last_run_->level_index));
}

void TMainForm::HideInputControls() {
  input_.round_box->setEnabled(false);
  input_.round_box->hide();
  input_.round_caption->setEnabled(false);
  input_.round_caption->hide();
  input_.predict_button->hide();
  menu_.predict->setVisible(false);
}

void TMainForm::ShowInputControls() {
  input_.round_box->setEnabled(true);
  input_.round_box->show();
  input_.round_caption->setEnabled(true);
  input_.round_caption->show();
  input_.predict_button->show();
  menu_.predict->setVisible(true);
  menu_.main->menuAction()->setEnabled(true);
}

// The input screen and the score panel can be seen whenever the window is
// and the result screen is not up. Their labels are not measured while it
// covers them, which spares the first frame the fonts that only they use.
void TMainForm::FitLabelsInSight() {
  if (isVisible() && !result_->isVisible()) FitLabelsToText(centralWidget());
}

void TMainForm::ShowError(std::string_view message) {
  ShowErrorBox(services_.run_message_box, this, message);
}

// Typed digits and backspace pass; every other character is dropped.
bool TMainForm::IsRoundNumberKey(QChar typed) {
  return (typed >= QLatin1Char('0') && typed <= QLatin1Char('9')) || typed == QLatin1Char('\b');
}

void TMainForm::RebuildTeamList(TeamBox* box) {
  box->SetTeamList({});
  box->clear();
  // Holding a text that equals no team, the box never excludes its own.
  box->SetSjisText(kBoxBeingRebuilt);
  box->SetTeamList(FillTeamList(ReadTeamBoxes(input_)));
  box->SetSjisText(kNoTeamChosen);
}

void TMainForm::ReturnToInputScreen() {
  ShowInputControls();
  input_.predict_button->setFocus();
  result_->setEnabled(false);
  result_->hide();
  EnableSheetOutput(false);
}

void TMainForm::EndProgram() { close(); }

void TMainForm::OpenSupportPage() { OpenMenuLink(this, services_, MenuLink::kSupportPage); }

void TMainForm::UpdatePlayerData() { RunUpdateFromMenu(this, services_); }

void TMainForm::OpenHelpPage() { OpenMenuLink(this, services_, MenuLink::kHelpPage); }
void TMainForm::OpenInfoPage() { OpenMenuLink(this, services_, MenuLink::kInfoPage); }
void TMainForm::OpenHomePage() { OpenMenuLink(this, services_, MenuLink::kHomePage); }

void TMainForm::ShowDataCheck() {
  OpenOverWindow(new DataCheckDialog(CheckFolder(services_.data_folder.dir), this));
}

void TMainForm::RegisterPairings() {
  auto* dialog = new CardEditorDialog(services_, ReadTeamBoxes(input_), this);
  connect(dialog, &CardEditorDialog::registered, this, &TMainForm::ReloadFromFiles);
  OpenOverWindow(dialog);
}

void TMainForm::EnterResults() {
  std::vector<RoundOnFile> rounds = ReadRoundsOnFile(services_.data_folder.dir);
  if (rounds.empty()) {
    ShowPlainMessage(services_.run_message_box, this,
                     ToSjis(QStringLiteral("Toto.dat に結果を入力できる回がありません。")));
    return;
  }
  auto* dialog = new ResultsDialog(std::move(rounds), services_.data_folder.dir,
                                   services_.run_message_box, this);
  connect(dialog, &ResultsDialog::saved, this, &TMainForm::ReloadFromFiles);
  OpenOverWindow(dialog);
}

void TMainForm::EditRatings() {
  auto* dialog = new RatingsDialog(services_.data_folder.dir, services_.run_message_box, this);
  connect(dialog, &RatingsDialog::saved, this, &TMainForm::ReloadFromFiles);
  OpenOverWindow(dialog);
}

void TMainForm::UndoChange() {
  if (UndoLastChange(this, services_)) ReloadFromFiles();
}

void TMainForm::EditPoolsInfo() { EditPoolsOf(round_shown_); }

// Pools.csv is not read by the sheet: a save keeps the round and level shown
// and recomputes only the dialogs.
void TMainForm::EditPoolsOf(std::optional<int32_t> round) {
  if (PoolsDialog* dialog = OpenPoolsInfo(services_, round, this))
    connect(dialog, &PoolsDialog::saved, this, &TMainForm::TellOwnChange);
}

void TMainForm::EnterLeagueResults() {
  if (LeagueResultsDialog* dialog = OpenLeagueResults(services_, round_shown_, this))
    connect(dialog, &LeagueResultsDialog::saved, this, &TMainForm::ReloadFromFiles);
}

void TMainForm::ReloadFromFiles() {
  RunGuarded(services_.run_message_box, this, [this] { PredictLastRoundOnFile(); });
  TellOwnChange();
}

// The dialogs follow the window's own change here, not once more when the
// watcher sees it.
void TMainForm::TellOwnChange() {
  folder_watcher_->Acknowledge();
  emit dataFilesReloaded();
}

// The report runs the last run again; one that does not end whole is told
// in the error box, never shown half made.
void TMainForm::ShowLedgerReport() {
  const LedgerReport report = MakeLedgerReport(ratings_, services_.data_folder.RoundCards(),
                                               last_run_->round_text, last_run_->level_index);
  if (report.error_message) {
    ShowError(*report.error_message);
    return;
  }
  ReportDialog* dialog = OpenReport(report, services_, this);
  const auto remake = [this, dialog, asked = *last_run_] { RemakeReport(dialog, asked); };
  connect(this, &TMainForm::dataFilesReloaded, dialog, remake);
  connect(this, &TMainForm::dataFilesChangedElsewhere, dialog, remake);
}

void TMainForm::RemakeReport(ReportDialog* dialog, const RunAsked& asked) {
  const LedgerReport report =
      ReportOnFilesNow(services_.data_folder.dir, asked.round_text, asked.level_index);
  if (report.error_message) {
    // Figures of files that cannot be read now would mislead.
    dialog->close();
    ShowError(*report.error_message);
    return;
  }
  dialog->ShowReport(report);
}

void TMainForm::SaveMarkSheet() {
  const QString path =
      services_.ask_save_path(this, QStringLiteral("マークシートを保存"), PictureFileFilters());
  if (!path.isEmpty()) SaveSheet(result_, path);
}

void TMainForm::PrintMarkSheet() { PrintSheetThroughDialog(services_, this, result_); }

void TMainForm::ShowMatchProbabilities() {
  // The level of the picks on the sheet, else the one the box shows.
  const int level_index = last_run_ ? last_run_->level_index : input_.level_box->currentIndex();
  FollowDataFiles(new ForecastDialog(services_, round_shown_, level_index + 1, this));
}

void TMainForm::ShowBudgetTicket() {
  auto* dialog = new TicketDialog(services_, round_shown_, this);
  connect(dialog, &TicketDialog::drawOnSheet, this, &TMainForm::DrawTicketOnSheet);
  FollowDataFiles(dialog);
}

void TMainForm::ShowRoundValue() {
  FollowDataFiles(new ValueDialog(
      services_, round_shown_, [this](int32_t round) { EditPoolsOf(round); }, this));
}

void TMainForm::DrawTicketOnSheet(const TicketMarks& marks, int32_t round) {
  if (round_shown_ != round) {
    // The sheet shows another round or none: the run of that round first.
    input_.round_box->setText(QString::number(round));
    RunGuarded(services_.run_message_box, this, [this] { RunPrediction(); });
    if (round_shown_ != round) return;  // the run has told why
  }
  HideInputControls();
  result_->DrawTicket(marks);
  result_->ShowAndTakeFocus();
  EnableSheetOutput(true);
  // The dialog stays up; the sheet it drew on comes in front of it.
  raise();
  activateWindow();
}

void TMainForm::FollowDataFiles(RoundAnalysisDialog* dialog) {
  connect(this, &TMainForm::dataFilesReloaded, dialog,
          [this, dialog] { dialog->ShowRound(round_shown_); });
  connect(this, &TMainForm::dataFilesChangedElsewhere, dialog,
          [dialog] { dialog->ReadFilesAgain(); });
}

void TMainForm::CheckForecasts() { OpenAnalysis(&evaluation_, OpenEvaluation); }

void TMainForm::CompareStrategies() { OpenAnalysis(&strategies_, OpenStrategies); }

void TMainForm::OpenAnalysis(QPointer<QDialog>* open, AnalysisDialogOpener opener) {
  if (*open) {
    (*open)->raise();
    (*open)->activateWindow();
    return;
  }
  QDialog* dialog = opener(services_, this);
  // Up beside the window, the dialog follows the data files as the window
  // changes them.
  connect(this, &TMainForm::dataFilesReloaded, dialog, [dialog] { RecomputeAnalysis(dialog); });
  connect(this, &TMainForm::dataFilesChangedElsewhere, dialog,
          [dialog] { RecomputeAnalysis(dialog); });
  *open = dialog;
}

}  // namespace kanaboshi
