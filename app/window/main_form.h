// TMainForm, the program's one window: a view over the core. Its handlers
// read the controls, call the core with plain values and apply the texts,
// positions and visibilities that come back.
#ifndef KANABOSHI_APP_WINDOW_MAIN_FORM_H_
#define KANABOSHI_APP_WINDOW_MAIN_FORM_H_

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/window/dialog_openers.h"
#include "app/window/input_screen.h"
#include "app/window/main_menu.h"
#include "app/window/score_panel.h"
#include "app/window/window_services.h"
#include "data/format/rating_table.h"
#include "forecast/ticket.h"
#include "predict/backtest.h"

namespace kanaboshi {

class DataFolderWatcher;
class ReportDialog;
class ResultScreen;
class TeamBox;
class RoundAnalysisDialog;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // Creates the controls with their design values and connects each
  // control's event to its handler. The data files are read from
  // `services.data_folder`, boxes run and addresses open through `services`.
  explicit TMainForm(WindowServices services, QWidget* parent = nullptr);

 signals:
  // The window's first showing, before it appears on the screen.
  void firstShown();
  // The window has read the data files again after one of them changed.
  void dataFilesReloaded();
  // Another writer (a window or the command line) has changed a data file:
  // what is open computes its figures again, keeping its own choices.
  void dataFilesChangedElsewhere();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // What the last run was asked for, which its report runs again.
  struct RunAsked {
    std::string round_text;  // Shift-JIS
    int level_index = 0;
  };

  // Connects each control's event to its handler through Guarded.
  void ConnectHandlers();
  void ConnectInputScreen();
  void ConnectMenus();
  // `handler` run at the handler's edge: what the core raises ends in the
  // error box; then the labels it changed are fitted.
  std::function<void()> Guarded(std::function<void()> handler);
  // The keys people expect beyond the design's: F1 opens the help page,
  // Escape leaves the result screen as a click on it does.
  void AddKeys();

  // Handlers, in the order they are connected.
  void SetTitleAndEnablePrediction();
  void PredictLastRoundOnFile();
  void RunPrediction();
  static bool IsRoundNumberKey(QChar typed);
  void RebuildTeamList(TeamBox* box);
  void ReturnToInputScreen();
  void EndProgram();
  void OpenSupportPage();
  void UpdatePlayerData();
  void OpenHelpPage();
  void OpenInfoPage();
  void OpenHomePage();
  void ShowDataCheck();
  void RegisterPairings();
  void EnterResults();
  void EditRatings();
  void UndoChange();
  void EditPoolsInfo();
  // プールの情報 on `round`, Pools.csv read again once it saves.
  void EditPoolsOf(std::optional<int32_t> round);
  void EnterLeagueResults();
  void ShowLedgerReport();
  // Makes the report of `asked` again from the files as they are now into
  // `dialog`; closes it, telling why, when the run no longer ends whole.
  void RemakeReport(ReportDialog* dialog, const RunAsked& asked);
  void SaveMarkSheet();
  void PrintMarkSheet();
  void ShowMatchProbabilities();
  void ShowBudgetTicket();
  // Shows the result screen of `round` with the ticket's marks in place of
  // the picks; the next run draws the picks again.
  void DrawTicketOnSheet(const TicketMarks& marks, int32_t round);
  void ShowRoundValue();

  // Lets an analysis dialog, which opens itself, follow the files as they
  // change while it is up.
  void FollowDataFiles(RoundAnalysisDialog* dialog);
  void CheckForecasts();
  void CompareStrategies();

  // Opens the analysis dialog of `opener` unless `open` holds one already,
  // which then comes to the front.
  void OpenAnalysis(QPointer<QDialog>* open, AnalysisDialogOpener opener);

  // After a data file has changed: the window-show sequence again, so both
  // screens show the files as they now are.
  void ReloadFromFiles();
  // Tells the open dialogs of a change that the window has just made.
  void TellOwnChange();

  void RememberRun(std::string round_text, int level_index);
  void EnableSheetOutput(bool enabled);
  void ApplyRunOutcome(const RunOutcome& outcome);
  void ShowResultSheet(const RunOutcome& outcome);
  void ShowScorePanel(const RunOutcome& outcome);
  void HideInputControls();
  void ShowInputControls();
  void ShowError(std::string_view message);
  // Fits the labels that a handler changed, once they can be seen.
  void FitLabelsInSight();

  const WindowServices services_;
  ScorePanel score_;
  InputScreen input_;
  ResultScreen* result_;
  MainMenu menu_;
  DataMenu data_menu_;
  RatingTable ratings_;  // filled once, at the first showing
  std::optional<RunAsked> last_run_;
  DataFolderWatcher* folder_watcher_;
  // The round the last run showed on the result screen, which the analysis
  // dialogs open on; nothing when it showed none.
  std::optional<int32_t> round_shown_;
  // The analysis dialogs up, or being computed before they open.
  QPointer<QDialog> evaluation_;
  QPointer<QDialog> strategies_;
  bool shown_once_ = false;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_WINDOW_MAIN_FORM_H_
