#include "app/main_form.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <utility>

#include "app/card_editor_dialog.h"
#include "app/controls.h"
#include "app/data_check_dialog.h"
#include "app/dialog_look.h"
#include "app/error_box.h"
#include "app/fonts.h"
#include "app/forecast_dialog.h"
#include "app/logo_panel.h"
#include "app/menu_links.h"
#include "app/picture_file.h"
#include "app/ratings_dialog.h"
#include "app/report_module.h"
#include "app/result_screen.h"
#include "app/results_dialog.h"
#include "app/round_box.h"
#include "app/sheet_output.h"
#include "app/sjis_text.h"
#include "app/team_box.h"
#include "app/ticket_dialog.h"
#include "app/undo_change.h"
#include "app/update_menu.h"
#include "data/data_check.h"
#include "data/round_list.h"
#include "predict/ledger_report.h"
#include "predict/startup_sequence.h"
#include "predict/team_pick_list.h"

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

}  // namespace

TMainForm::TMainForm(WindowServices services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)) {
  setObjectName(QStringLiteral("MainForm"));
  // A fixed border with the close box only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFont(DefaultWindowFont());
  QWidget* client = MakeClientArea(this);
  setCentralWidget(client);
  // Back to front: each panel covers the ones made before it. The input
  // screen, made later, goes beneath the result screen.
  score_ = BuildScorePanel(client);
  BuildLogoPanel(client);
  result_ = new ResultScreen(client);
  menu_ = BuildMainMenu(this);
  data_menu_ = BuildDataMenu(menu_);
  for (QAction* entry : {menu_.forecast, menu_.ticket, menu_.evaluation, menu_.strategies}) {
    entry->setEnabled(true);
  }
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  layout()->activate();
  move(kDesignPosition);
  ConnectHandlers(this);
  AddKeys();
  emit created();
}

const InputScreen& TMainForm::Input() {
  MakeInputScreenIfMissing();
  return input_;
}

void TMainForm::MakeInputScreenIfMissing() {
  if (!input_.panel) MakeInputScreen();
}

void TMainForm::ChangeInput(std::function<void(const InputScreen&)> change) {
  if (input_.panel) {
    change(input_);
  } else {
    input_changes_.push_back(std::move(change));
  }
}

void TMainForm::MakeInputScreen() {
  input_ = BuildInputScreen(centralWidget());
  // Beneath the result screen, as if made before it.
  input_.panel->stackUnder(result_);
  result_->ChainKeyboardOrderAfter(input_.level_box);
  ConnectHandlers(input_.panel);
  for (const auto& change : std::exchange(input_changes_, {})) change(input_);
  // Made in a window already shown, a control stays hidden until shown.
  input_.panel->show();
  FitLabelsInSight();
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored. Neither they nor a later show() may start the first prediction again.
  if (shown_once_ || event->spontaneous()) return;
  shown_once_ = true;
  // The connection is direct, so the first prediction runs to its end before showEvent returns.
  emit firstShown();
}

void TMainForm::paintEvent(QPaintEvent* event) {
  QMainWindow::paintEvent(event);
  if (!input_.panel) {
    // Once this frame is out, the input screen that the result screen covers.
    QMetaObject::invokeMethod(this, &TMainForm::MakeInputScreenIfMissing, Qt::QueuedConnection);
  }
}

void TMainForm::SetTitleAndEnablePrediction(QObject*) {
  setWindowTitle(QStringLiteral("Kanaboshi Ver1.0"));
  ChangeInput([](const InputScreen& input) { input.button1->setEnabled(true); });
  menu_.n1->setEnabled(true);
}

// A failure shows the error box and the window comes up all the same.
void TMainForm::PredictLastRoundOnFile(QObject*) {
  // Only the first showing runs before the input screen is made, with the
  // round box's design text.
  const std::string round_text =
      input_.panel ? ToSjis(input_.round_box->text()) : std::string(kDesignRoundText);
  // The level is chosen before either file is read, so it shows even when
  // a file is missing.
  ChangeInput(
      [](const InputScreen& input) { input.level_box->setCurrentIndex(kStartUpLevelIndex); });
  StartUpResult start =
      RunStartUpSequence(services_.data_folder.dir, round_text, kStartUpLevelIndex);
  ratings_ = start.ratings;
  ChangeInput([text = FromSjis(start.round_text)](const InputScreen& input) {
    input.round_box->setText(text);
  });
  // Unless a round is shown over it, the input screen is in sight at once.
  if (!start.outcome || start.outcome->end != RunEnd::kRoundFound) Input();
  if (start.error_message) {
    ShowError(*start.error_message);
    return;
  }
  if (start.outcome) {
    RememberRun(start.round_text, kStartUpLevelIndex);
    ApplyRunOutcome(*start.outcome);
  }
}

void TMainForm::RunPrediction(QObject*) {
  const InputScreen& input = Input();
  RememberRun(ToSjis(input.round_box->text()), input.level_box->currentIndex());
  ApplyRunOutcome(RunBacktest(ratings_, services_.data_folder.RoundCards(), last_run_->round_text,
                              last_run_->level_index));
}

void TMainForm::RememberRun(std::string round_text, int level_index) {
  last_run_ = RunAsked{std::move(round_text), level_index};
  // ShowLedgerReport reads last_run_ unchecked, so its entry may be enabled only once last_run_ is
  // set.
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
  ChangeInput([heading = outcome.heading, names = outcome.names](const InputScreen& input) {
    if (heading) input.heading->setText(FromSjis(*heading));
    if (names) {
      for (size_t i = 0; i < kTeamBoxes; ++i) input.team_boxes[i]->SetSjisText((*names)[i]);
    }
  });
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
  ChangeInput([column = sheet.pick_column](const InputScreen& input) {
    for (size_t k = 0; k < column.size(); ++k) ShowPick(input, k, FromSjis(column[k]));
  });
  // The names the team boxes show, or are about to.
  std::array<QString, kTeamBoxes> names;
  for (size_t i = 0; i < kTeamBoxes; ++i) {
    names[i] = outcome.names ? FromSjis((*outcome.names)[i]) : Input().team_boxes[i]->text();
  }
  result_->Fill(sheet, names);
  result_->ShowAndTakeFocus();
  EnableSheetOutput(true);
}

void TMainForm::ShowScorePanel(const RunOutcome& outcome) {
  ShowScoreTexts(score_, ComputeScorePanel(outcome.totals, last_run_->level_index));
}

void TMainForm::HideInputControls() {
  ChangeInput([](const InputScreen& input) {
    input.round_box->setEnabled(false);
    input.round_box->hide();
    input.round_caption->setEnabled(false);
    input.round_caption->hide();
    input.button1->hide();
  });
  menu_.n1->setVisible(false);
}

void TMainForm::ShowInputControls() {
  const InputScreen& input = Input();
  input.round_box->setEnabled(true);
  input.round_box->show();
  input.round_caption->setEnabled(true);
  input.round_caption->show();
  input.button1->show();
  menu_.n1->setVisible(true);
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
bool TMainForm::IsRoundNumberKey(QChar typed) const {
  return (typed >= QLatin1Char('0') && typed <= QLatin1Char('9')) || typed == QLatin1Char('\b');
}

void TMainForm::RebuildTeamList(QObject* sender) {
  auto* box = static_cast<TeamBox*>(sender);
  box->SetTeamList({});
  box->clear();
  // Holding a text that equals no team, the box never excludes its own.
  box->SetSjisText(kBoxBeingRebuilt);
  box->SetTeamList(FillTeamList(ReadTeamBoxes(Input())));
  box->SetSjisText(kNoTeamChosen);
}

void TMainForm::ReturnToInputScreen(QObject*) {
  ShowInputControls();
  Input().button1->setFocus();
  result_->setEnabled(false);
  result_->hide();
  EnableSheetOutput(false);
}

void TMainForm::EndProgram(QObject*) { close(); }

void TMainForm::OpenSupportPage(QObject*) { OpenMenuLink(this, services_, MenuLink::kSupportPage); }

void TMainForm::UpdatePlayerData(QObject*) { RunUpdateFromMenu(this, services_); }

void TMainForm::OpenHelpPage(QObject*) { OpenMenuLink(this, services_, MenuLink::kHelpPage); }
void TMainForm::OpenInfoPage(QObject*) { OpenMenuLink(this, services_, MenuLink::kInfoPage); }
void TMainForm::OpenHomePage(QObject*) { OpenMenuLink(this, services_, MenuLink::kHomePage); }

void TMainForm::ShowDataCheck(QObject*) {
  OpenOverWindow(new DataCheckDialog(CheckDataFiles(services_.data_folder.dir), this));
}

void TMainForm::RegisterPairings(QObject*) {
  auto* dialog = new CardEditorDialog(services_, ReadTeamBoxes(Input()), this);
  connect(dialog, &CardEditorDialog::registered, this, &TMainForm::ReloadFromFiles);
  OpenOverWindow(dialog);
}

void TMainForm::EnterResults(QObject*) {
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

void TMainForm::EditRatings(QObject*) {
  auto* dialog = new RatingsDialog(services_.data_folder.dir, services_.run_message_box, this);
  connect(dialog, &RatingsDialog::saved, this, &TMainForm::ReloadFromFiles);
  OpenOverWindow(dialog);
}

void TMainForm::UndoChange(QObject*) {
  if (UndoLastChange(this, services_)) ReloadFromFiles();
}

void TMainForm::ReloadFromFiles() {
  // The run reads the round box, which holds its design text until made.
  MakeInputScreenIfMissing();
  RunGuarded(services_.run_message_box, this, [this] { PredictLastRoundOnFile(this); });
  emit dataFilesReloaded();
}

// The report runs the last run again; one that does not end whole is told
// in the error box, never shown half made.
void TMainForm::ShowLedgerReport(QObject*) {
  const LedgerReport report = MakeLedgerReport(ratings_, services_.data_folder.RoundCards(),
                                               last_run_->round_text, last_run_->level_index);
  if (report.error_message) {
    ShowError(*report.error_message);
    return;
  }
  if (const ReportModule* module = LoadReportModuleOrTell()) {
    module->open_report(report, services_, this);
  }
}

void TMainForm::SaveMarkSheet(QObject*) {
  const QString path =
      services_.ask_save_path(this, QStringLiteral("マークシートを保存"), PictureFileFilters());
  if (!path.isEmpty()) SaveSheet(result_, path);
}

void TMainForm::PrintMarkSheet(QObject*) {
  if (const ReportModule* module = LoadReportModuleOrTell()) {
    module->print_sheet(services_, this, result_);
  }
}

void TMainForm::ShowMatchProbabilities(QObject*) {
  FollowDataFiles(new ForecastDialog(services_, round_shown_, this));
}

void TMainForm::ShowBudgetTicket(QObject*) {
  auto* dialog = new TicketDialog(services_, round_shown_, this);
  connect(dialog, &TicketDialog::drawOnSheet, this, &TMainForm::DrawTicketOnSheet);
  FollowDataFiles(dialog);
}

void TMainForm::DrawTicketOnSheet(const TicketMarks& marks, int32_t round) {
  if (round_shown_ != round) {
    // The sheet shows another round or none: the run of that round first.
    ChangeInput(
        [round](const InputScreen& input) { input.round_box->setText(QString::number(round)); });
    RunGuarded(services_.run_message_box, this, [this] { RunPrediction(this); });
    if (round_shown_ != round) return;  // the run has told why
  }
  HideInputControls();
  result_->DrawTicket(marks);
  result_->ShowAndTakeFocus();
  EnableSheetOutput(true);
}

void TMainForm::FollowDataFiles(RoundAnalysisDialog* dialog) {
  // round_shown_ is read when the signal arrives, so the dialog moves to the newest round. With
  // the dialog as context, the connection ends when it is destroyed.
  connect(this, &TMainForm::dataFilesReloaded, dialog,
          [this, dialog] { dialog->ShowRound(round_shown_); });
}

void TMainForm::CheckForecasts(QObject*) {
  OpenAnalysis(&evaluation_, &ReportModule::open_evaluation);
}

void TMainForm::CompareStrategies(QObject*) {
  OpenAnalysis(&strategies_, &ReportModule::open_strategies);
}

void TMainForm::OpenAnalysis(QPointer<QDialog>* open, AnalysisDialogOpener ReportModule::*opener) {
  if (*open) {
    (*open)->raise();
    (*open)->activateWindow();
    return;
  }
  const ReportModule* module = LoadReportModuleOrTell();
  if (!module) return;
  QDialog* dialog = (module->*opener)(services_, this);
  // Up beside the window, the dialog follows the data files as the window
  // changes them.
  connect(this, &TMainForm::dataFilesReloaded, dialog,
          [module, dialog] { module->recompute_analysis(dialog); });
  *open = dialog;
}

// The report module, or null after the error box has told that it is
// missing or does not fit.
const ReportModule* TMainForm::LoadReportModuleOrTell() {
  QString error;
  const ReportModule* module = LoadReportModule(&error);
  if (!module) {
    ShowError(ToSjis(QStringLiteral("成績表と印刷の部品を読み込めません: ") + error));
  }
  return module;
}

}  // namespace kanaboshi
