// TMainForm, the program's one window: a view over the core. Its handlers
// read the controls, call the core with plain values and apply the texts,
// positions and visibilities that come back.
#ifndef KANABOSHI_APP_MAIN_FORM_H_
#define KANABOSHI_APP_MAIN_FORM_H_

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/input_screen.h"
#include "app/main_menu.h"
#include "app/report_module.h"
#include "app/score_panel.h"
#include "app/window_services.h"
#include "data/rating_table.h"
#include "predict/backtest.h"
#include "predict/ticket.h"

namespace kanaboshi {

class ResultScreen;
class RoundAnalysisDialog;
struct ReportModule;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // Creates the controls with their design values, connects each control's
  // event to its handler and signals `created`. The data files are read
  // from `services.data_folder`, boxes run and addresses open through
  // `services`.
  //
  // The input screen is made when it is first needed: at once when the
  // start-up run leaves it in sight, else just after the window's first
  // frame, which the result screen covers it in.
  explicit TMainForm(WindowServices services, QWidget* parent = nullptr);

 signals:
  // The window's own events: the end of its creation, and its first
  // showing, before it appears on the screen.
  void created();
  void firstShown();
  // The window has read the data files again after one of them changed.
  void dataFilesReloaded();

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The design's events, each connected by the kind of control it comes
  // from. Each connected control carries a property named after its event
  // ("OnClick") whose value is the design's handler name.
  enum DesignEvent { kOnCreate, kOnShow, kOnClick, kOnDropDown, kOnKeyPress };
  // A handler of an event; `sender` is the control the event came from.
  using Handler = void (TMainForm::*)(QObject* sender);
  // A handler of typed characters: true lets `typed` into the box.
  using KeyFilter = bool (TMainForm::*)(QChar typed) const;
  struct HandlerRow {
    const char* control;         // the control's design name, its objectName
    const char* design_handler;  // the design's name for the handler
    DesignEvent event;
    std::variant<Handler, KeyFilter> handler;
  };
  static const HandlerRow kHandlers[];

  static const char* PropertyName(DesignEvent event);
  // Connects the rows of the controls found in `scope`, the window itself
  // included when it is the scope. Once the input screen is made, a row
  // still unconnected is a fault of the table.
  void ConnectHandlers(QWidget* scope);
  QObject* FindControl(QWidget* scope, const char* name);
  bool Connect(QObject* control, DesignEvent event, Handler handler);
  bool Connect(QObject* control, DesignEvent event, KeyFilter filter);
  // Runs `handler` at the handler's edge, then fits the labels it changed.
  void RunHandler(Handler handler, QObject* sender);
  // The keys people expect beyond the design's: F1 opens the help page,
  // Escape leaves the result screen as a click on it does.
  void AddKeys();

  // Handlers, in the order of the table.
  void SetTitleAndEnablePrediction(QObject* sender);
  void PredictLastRoundOnFile(QObject* sender);
  void RunPrediction(QObject* sender);
  bool IsRoundNumberKey(QChar typed) const;
  void RebuildTeamList(QObject* sender);
  void ReturnToInputScreen(QObject* sender);
  void EndProgram(QObject* sender);
  void OpenSupportPage(QObject* sender);
  void UpdatePlayerData(QObject* sender);
  void OpenHelpPage(QObject* sender);
  void OpenInfoPage(QObject* sender);
  void OpenHomePage(QObject* sender);
  void ShowDataCheck(QObject* sender);
  void RegisterPairings(QObject* sender);
  void EnterResults(QObject* sender);
  void EditRatings(QObject* sender);
  void UndoChange(QObject* sender);
  void ShowLedgerReport(QObject* sender);
  void SaveMarkSheet(QObject* sender);
  void PrintMarkSheet(QObject* sender);
  void ShowMatchProbabilities(QObject* sender);
  void ShowBudgetTicket(QObject* sender);
  // Shows the result screen of `round` with the ticket's marks in place of
  // the picks; the next run draws the picks again.
  void DrawTicketOnSheet(const TicketMarks& marks, int32_t round);

  // Lets an analysis dialog, which opens itself, follow the files as they
  // change while it is up.
  void FollowDataFiles(RoundAnalysisDialog* dialog);
  void CheckForecasts(QObject* sender);
  void CompareStrategies(QObject* sender);

  // Opens the report module's analysis dialog of `opener` unless `open`
  // holds one already, which then comes to the front.
  void OpenAnalysis(QPointer<QDialog>* open, AnalysisDialogOpener ReportModule::*opener);

  // After a data file has changed: the window-show sequence again, so both
  // screens show the files as they now are.
  void ReloadFromFiles();

  // The input screen, made now if it was not yet.
  const InputScreen& Input();
  // Runs `change` on the input screen: now if it is made, else once it is.
  void ChangeInput(std::function<void(const InputScreen&)> change);
  void MakeInputScreenIfMissing();
  void MakeInputScreen();

  void RememberRun(std::string round_text, int level_index);
  void EnableSheetOutput(bool enabled);
  void ApplyRunOutcome(const RunOutcome& outcome);
  void ShowResultSheet(const RunOutcome& outcome);
  void ShowScorePanel(const RunOutcome& outcome);
  void HideInputControls();
  void ShowInputControls();
  void ShowError(std::string_view message);
  const ReportModule* LoadReportModuleOrTell();
  // Fits the labels that a handler changed, once they can be seen.
  void FitLabelsInSight();

  const WindowServices services_;
  InputScreen input_;  // its panel is null until it is made
  std::vector<std::function<void(const InputScreen&)>> input_changes_;
  std::vector<bool> rows_connected_;  // by row of kHandlers
  ScorePanel score_;
  ResultScreen* result_;
  MainMenu menu_;
  DataMenu data_menu_;
  RatingTable ratings_;  // filled once, at the first showing
  // What the last run was asked for, which its report runs again.
  struct RunAsked {
    std::string round_text;  // Shift-JIS
    int level_index = 0;
  };
  std::optional<RunAsked> last_run_;
  // The round the last run showed on the result screen, which the analysis
  // dialogs open on; nothing when it showed none.
  std::optional<int32_t> round_shown_;
  // The analysis dialogs up, or being computed before they open.
  QPointer<QDialog> evaluation_;
  QPointer<QDialog> strategies_;
  bool shown_once_ = false;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_MAIN_FORM_H_
