#include "app/main_form.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>

#include "app/controls.h"
#include "app/error_box.h"
#include "app/fonts.h"
#include "app/logo_panel.h"
#include "app/menu_links.h"
#include "app/result_screen.h"
#include "app/round_box.h"
#include "app/sjis_text.h"
#include "app/team_box.h"
#include "app/update_menu.h"
#include "data/error.h"
#include "data/round_card_format.h"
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

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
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
  menu_ = BuildMainMenu(this);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  layout()->activate();
  move(kDesignPosition);
  ConnectHandlers();
  FormCreate();
}

void TMainForm::ConnectHandlers() {
  connect(input_.button1, &QPushButton::clicked, this,
          [this] { Guarded(&TMainForm::Button1Click); });
  connect(menu_.n1, &QAction::triggered, this, [this] { Guarded(&TMainForm::N1Click); });
  connect(menu_.exit1, &QAction::triggered, this, [this] { Guarded(&TMainForm::Exit1Click); });
  connect(result_, &ResultScreen::clicked, this, [this] { Guarded(&TMainForm::Image4Click); });
  connect(menu_.saport, &QAction::triggered, this, [this] { Guarded(&TMainForm::SaportClick); });
  connect(menu_.help, &QAction::triggered, this, [this] { Guarded(&TMainForm::HelpClick); });
  connect(menu_.n3, &QAction::triggered, this, [this] { Guarded(&TMainForm::N3Click); });
  connect(menu_.hp1, &QAction::triggered, this, [this] { Guarded(&TMainForm::HP1Click); });
  connect(menu_.update, &QAction::triggered, this, [this] { Guarded(&TMainForm::UpdateClick); });
  for (TeamBox* box : input_.team_boxes) {
    connect(box, &TeamBox::aboutToOpen, this,
            [this, box] { RunGuarded(this, [this, box] { ComboBox1DropDown(box); }); });
  }
}

void TMainForm::Guarded(void (TMainForm::*handler)()) {
  RunGuarded(this, [this, handler] { (this->*handler)(); });
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_once_ || event->spontaneous()) return;
  shown_once_ = true;
  Guarded(&TMainForm::FormShow);
}

void TMainForm::FormCreate() {
  setWindowTitle(QStringLiteral("Kanaboshi Ver1.0"));
  input_.button1->setEnabled(true);
  menu_.n1->setEnabled(true);
}

void TMainForm::FormShow() {
  // The level is chosen before either file is read, so it shows even when
  // a file is missing.
  input_.level_box->setCurrentIndex(kStartUpLevelIndex);
  StartUpResult start =
      RunStartUpSequence(".", ToSjis(input_.round_box->text()), kStartUpLevelIndex);
  ratings_ = start.ratings;
  input_.round_box->setText(FromSjis(start.round_text));
  if (start.error_message) throw Error(*start.error_message);
  if (start.outcome) ApplyRunOutcome(*start.outcome);
}

void TMainForm::Button1Click() {
  ApplyRunOutcome(RunBacktest(ratings_, round_card_format::kFileName,
                              ToSjis(input_.round_box->text()), input_.level_box->currentIndex()));
}

void TMainForm::N1Click() { Button1Click(); }

void TMainForm::Exit1Click() { close(); }

void TMainForm::ApplyRunOutcome(const RunOutcome& outcome) {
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
      throw Error(outcome.error_message);
  }
}

void TMainForm::ShowResultSheet(const RunOutcome& outcome) {
  const ResultSheet sheet = ComputeResultSheet(outcome.picks, outcome.round_counter);
  for (size_t k = 0; k < sheet.pick_column.size(); ++k) {
    SetAutoSizedText(input_.pick_column[k], FromSjis(sheet.pick_column[k]));
  }
  std::array<QString, kTeamBoxes> names;
  for (size_t i = 0; i < kTeamBoxes; ++i) names[i] = input_.team_boxes[i]->text();
  result_->Fill(sheet, names);
  result_->setEnabled(true);
  result_->show();
}

void TMainForm::ShowScorePanel(const RunOutcome& outcome) {
  ShowScoreTexts(score_, ComputeScorePanel(outcome.totals, input_.level_box->currentIndex()));
}

void TMainForm::HideInputControls() {
  input_.round_box->setEnabled(false);
  input_.round_box->hide();
  input_.round_caption->setEnabled(false);
  input_.round_caption->hide();
  input_.button1->hide();
  menu_.n1->setVisible(false);
}

void TMainForm::ShowInputControls() {
  input_.round_box->setEnabled(true);
  input_.round_box->show();
  input_.round_caption->setEnabled(true);
  input_.round_caption->show();
  input_.button1->show();
  menu_.n1->setVisible(true);
  menu_.main->menuAction()->setEnabled(true);
}

void TMainForm::Image4Click() {
  ShowInputControls();
  input_.button1->setFocus();
  result_->setEnabled(false);
  result_->hide();
}

void TMainForm::ComboBox1DropDown(TeamBox* box) { FillTeamList(box); }

void TMainForm::FillTeamList(TeamBox* box) {
  box->SetTeamList({});
  box->clear();
  // Holding a text that equals no team, the box never excludes its own.
  box->SetSjisText(kBoxBeingRebuilt);
  box->SetTeamList(kanaboshi::FillTeamList(ReadTeamBoxes(input_)));
  box->SetSjisText(kNoTeamChosen);
}

void TMainForm::SaportClick() { OpenMenuLink(MenuLink::kSupportPage); }
void TMainForm::HelpClick() { OpenMenuLink(MenuLink::kHelpPage); }
void TMainForm::N3Click() { OpenMenuLink(MenuLink::kInfoPage); }
void TMainForm::HP1Click() { OpenMenuLink(MenuLink::kHomePage); }

void TMainForm::UpdateClick() { RunUpdateFromMenu(this); }

}  // namespace kanaboshi
