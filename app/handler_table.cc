// Which handler each control's event runs: the design's handler names on
// the left, the window's own on the right.
#include <QAbstractButton>
#include <QAction>
#include <QShortcut>

#include "app/controls.h"
#include "app/error_box.h"
#include "app/main_form.h"
#include "app/result_screen.h"
#include "app/round_box.h"
#include "app/team_box.h"

namespace kanaboshi {

// Each row holds the control's object name, the design's handler name, the event and the member
// function to run. That function is either a Handler or, for EditNum's key press, a KeyFilter, and
// its type decides which Connect overload is used. Several rows may share a function, as the team
// boxes do. A new row needs a control of exactly that object name, or ConnectHandlers stops the
// program.
const TMainForm::HandlerRow TMainForm::kHandlers[] = {
    {"MainForm", "FormCreate", kOnCreate, &TMainForm::SetTitleAndEnablePrediction},
    {"MainForm", "FormShow", kOnShow, &TMainForm::PredictLastRoundOnFile},
    {"Button1", "Button1Click", kOnClick, &TMainForm::RunPrediction},
    {"EditNum", "EditNumKeyPress", kOnKeyPress, &TMainForm::IsRoundNumberKey},
    {"ComboBox1", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox2", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox3", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox4", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox5", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox6", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox7", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox8", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox9", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox10", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox11", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox12", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox13", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox14", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox15", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox16", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox17", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox18", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox19", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox20", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox21", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox22", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox23", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox24", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox25", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"ComboBox26", "ComboBox1DropDown", kOnDropDown, &TMainForm::RebuildTeamList},
    {"Image4", "Image4Click", kOnClick, &TMainForm::ReturnToInputScreen},
    {"Label92", "Image4Click", kOnClick, &TMainForm::ReturnToInputScreen},
    {"N1", "N1Click", kOnClick, &TMainForm::RunPrediction},
    {"Exit1", "Exit1Click", kOnClick, &TMainForm::EndProgram},
    {"Saport", "SaportClick", kOnClick, &TMainForm::OpenSupportPage},
    {"Update", "UpdateClick", kOnClick, &TMainForm::UpdatePlayerData},
    {"Help", "HelpClick", kOnClick, &TMainForm::OpenHelpPage},
    {"N3", "N3Click", kOnClick, &TMainForm::OpenInfoPage},
    {"HP1", "HP1Click", kOnClick, &TMainForm::OpenHomePage},
    {"DataCheck", "DataCheckClick", kOnClick, &TMainForm::ShowDataCheck},
    {"RegisterRound", "RegisterRoundClick", kOnClick, &TMainForm::RegisterPairings},
    {"EnterResults", "EnterResultsClick", kOnClick, &TMainForm::EnterResults},
    {"EditRatings", "EditRatingsClick", kOnClick, &TMainForm::EditRatings},
    {"UndoChange", "UndoChangeClick", kOnClick, &TMainForm::UndoChange},
    {"LedgerReport", "LedgerReportClick", kOnClick, &TMainForm::ShowLedgerReport},
    {"SaveSheet", "SaveSheetClick", kOnClick, &TMainForm::SaveMarkSheet},
    {"PrintSheet", "PrintSheetClick", kOnClick, &TMainForm::PrintMarkSheet},
    {"ForecastDialog", "ForecastDialogClick", kOnClick, &TMainForm::ShowMatchProbabilities},
    {"TicketDialog", "TicketDialogClick", kOnClick, &TMainForm::ShowBudgetTicket},
    {"EvaluationDialog", "EvaluationDialogClick", kOnClick, &TMainForm::CheckForecasts},
    {"StrategyDialog", "StrategyDialogClick", kOnClick, &TMainForm::CompareStrategies},
};

// The names under which ConnectHandlers records the design's handler as a property on the control;
// they also serve in its failure message.
const char* TMainForm::PropertyName(DesignEvent event) {
  switch (event) {
    case kOnCreate:
      return "OnCreate";
    case kOnShow:
      return "OnShow";
    case kOnClick:
      return "OnClick";
    case kOnDropDown:
      return "OnDropDown";
    case kOnKeyPress:
      return "OnKeyPress";
  }
  return "";
}

// A row that names no control, or an event its control lacks, is a fault of
// the table: it stops the program at once, so that no test can miss it.
void TMainForm::ConnectHandlers(QWidget* scope) {
  // One flag for each row, at the same index. A later call finds the size unchanged and so keeps
  // the flags, which lets the function run again once more controls exist.
  rows_connected_.resize(std::size(kHandlers));
  for (size_t i = 0; i < std::size(kHandlers); ++i) {
    // Connecting a row twice would run its handler twice for each event.
    if (rows_connected_[i]) continue;
    const HandlerRow& row = kHandlers[i];
    QObject* control = FindControl(scope, row.control);
    // A missing control is passed over only while the input panel does not exist. From then on it
    // falls through to the fatal error below.
    if (!control && input_.panel == nullptr) continue;  // on the input screen, still to come
    // Generic so that std::visit can call it with either kind of function in the row; overload
    // resolution then picks the matching Connect.
    const auto connect_row = [&](auto handler) { return Connect(control, row.event, handler); };
    if (!control || !std::visit(connect_row, row.handler)) {
      qFatal("cannot connect %s of %s to %s", PropertyName(row.event), row.control,
             row.design_handler);
    }
    // Recorded only after the connection succeeded, so the property tells what is really
    // connected.
    control->setProperty(PropertyName(row.event), QLatin1String(row.design_handler));
    rows_connected_[i] = true;
  }
}

// The common way in for the table's plain handlers and the shortcuts. The labels are fitted after
// the handler whether it succeeded or ended in the error box, as RunGuarded returns in both cases.
void TMainForm::RunHandler(Handler handler, QObject* sender) {
  // The handler's edge: what the core raises ends in the error box here.
  RunGuarded(services_.run_message_box, this, [&] { (this->*handler)(sender); });
  FitLabelsInSight();
}

// These shortcuts are no controls of the design, so they are connected here and not through the
// table. They pass nullptr as the sender, so the two handlers they run must not depend on having
// one.
void TMainForm::AddKeys() {
  auto* help = new QShortcut(QKeySequence::HelpContents, this);
  connect(help, &QShortcut::activated, this,
          [this] { RunHandler(&TMainForm::OpenHelpPage, nullptr); });
  // A shortcut works only while its widget is visible and enabled: here,
  // while the result screen is up.
  auto* back = new QShortcut(Qt::Key_Escape, result_);
  connect(back, &QShortcut::activated, this,
          [this] { RunHandler(&TMainForm::ReturnToInputScreen, nullptr); });
}

QObject* TMainForm::FindControl(QWidget* scope, const char* name) {
  // findChild searches the descendants but not the object itself, so the "MainForm" rows would
  // find nothing without this test. It returns a QObject, as menu entries are actions and not
  // widgets.
  if (scope == this && objectName() == QLatin1String(name)) return this;
  return scope->findChild<QObject*>(QLatin1String(name));
}

// Returns false when the control cannot raise the event, which ConnectHandlers treats as fatal.
// The control is captured as the sender, so a handler shared by several controls, such as
// RebuildTeamList, can tell which one raised the event.
bool TMainForm::Connect(QObject* control, DesignEvent event, Handler handler) {
  const auto run = [this, control, handler] { RunHandler(handler, control); };
  switch (event) {
    case kOnCreate:
      // Only the form has this signal, so a row that names another control is refused.
      return control == this && connect(this, &TMainForm::created, this, run);
    case kOnShow:
      return control == this && connect(this, &TMainForm::firstShown, this, run);
    case kOnClick:
      // Must come before the general widget case: a button is a QWidget too, and its clicked
      // signal also covers the keyboard, which a bare mouse click would not.
      if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return connect(button, &QAbstractButton::clicked, this, run);
      }
      // Menu entries are QActions, which are not widgets, so they need a case of their own.
      if (auto* entry = qobject_cast<QAction*>(control)) {
        return connect(entry, &QAction::triggered, this, run);
      }
      // Any other widget has no click signal of its own to rely on here, so ConnectClick takes it
      // over.
      if (auto* widget = qobject_cast<QWidget*>(control)) {
        ConnectClick(widget, run);
        return true;
      }
      return false;
    case kOnDropDown:
      if (auto* box = qobject_cast<TeamBox*>(control)) {
        return connect(box, &TeamBox::aboutToOpen, this, run);
      }
      return false;
    case kOnKeyPress:
      // A key press needs an answer for the typed character, which a plain Handler does not give;
      // such a row belongs to the KeyFilter overload.
      return false;
  }
  return false;
}

// Takes only the key press of a RoundBox; any other pairing gives false and so stops the program
// in ConnectHandlers.
bool TMainForm::Connect(QObject* control, DesignEvent event, KeyFilter filter) {
  auto* box = dynamic_cast<RoundBox*>(control);
  if (event != kOnKeyPress || !box) return false;
  // The filter's answer goes straight back to the box for each typed character. It does not pass
  // through RunHandler, so neither the error box nor the fitting of labels applies to it.
  box->SetKeyFilter([this, filter](QChar typed) { return (this->*filter)(typed); });
  return true;
}

}  // namespace kanaboshi
