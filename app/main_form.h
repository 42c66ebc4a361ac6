// TMainForm, the program's one window: a view over the core. Its handlers
// read the controls, call the core with plain values and apply the texts,
// positions and visibilities that come back.
#ifndef KANABOSHI_APP_MAIN_FORM_H_
#define KANABOSHI_APP_MAIN_FORM_H_

#include <QMainWindow>

#include "app/input_screen.h"
#include "app/main_menu.h"
#include "app/score_panel.h"
#include "data/rating_table.h"
#include "predict/backtest.h"

namespace kanaboshi {

class ResultScreen;
class TeamBox;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // Creates every control with its design values, then runs FormCreate.
  explicit TMainForm(QWidget* parent = nullptr);

 protected:
  // The first showing runs the window-show sequence before the window
  // appears; a failure shows the error box and the window comes up anyway.
  void showEvent(QShowEvent* event) override;

 private:
  void ConnectHandlers();
  // Every handler the event loop calls passes through here.
  void Guarded(void (TMainForm::*handler)());

  void FormCreate();
  void FormShow();
  void Button1Click();
  void N1Click();
  void Exit1Click();
  void Image4Click();
  void ComboBox1DropDown(TeamBox* box);
  void FillTeamList(TeamBox* box);
  void SaportClick();
  void HelpClick();
  void N3Click();
  void HP1Click();
  void UpdateClick();

  void ApplyRunOutcome(const RunOutcome& outcome);
  void ShowResultSheet(const RunOutcome& outcome);
  void ShowScorePanel(const RunOutcome& outcome);
  void HideInputControls();
  void ShowInputControls();

  InputScreen input_;
  ScorePanel score_;
  ResultScreen* result_;
  MainMenu menu_;
  RatingTable ratings_;  // filled once, at window show
  bool shown_once_ = false;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_MAIN_FORM_H_
