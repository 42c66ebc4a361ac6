/*
 * Builds the input panel and its child controls, and hands back plain pointers to those that
 * change or are read later. BuildInputScreen makes the panel first, since the helpers parent their
 * controls to it, and sets the tab order last, when the widgets it links exist. Afterwards
 * ShowPick writes into the pick column and ReadTeamBoxes collects the box texts. Qt's parent
 * ownership keeps the widgets alive, so an InputScreen can be copied freely but must not be used
 * after its panel is destroyed.
 */
#include "app/window/input_screen.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "app/window/controls.h"
#include "app/window/fonts.h"
#include "app/window/round_box.h"
#include "app/window/shift_jis_text.h"
#include "app/window/team_box.h"

namespace kanaboshi {
namespace {

constexpr size_t kMatches = round_card_format::kMatches;

// Design names of each match row's controls, match 1 first.
struct RowNames {
  const char* number;
  const char* home;
  const char* dash;
  const char* away;
  const char* pick;
};
// Home boxes are ComboBox1-13 and away boxes ComboBox14-26, but the dash labels jump from Label9
// to Label17 after match 8, so one offset from the match number would not give their names.
constexpr std::array<RowNames, kMatches> kRows = {{
    {"Label22", "ComboBox1", "Label2", "ComboBox14", "Label37"},
    {"Label23", "ComboBox2", "Label3", "ComboBox15", "Label38"},
    {"Label24", "ComboBox3", "Label4", "ComboBox16", "Label39"},
    {"Label25", "ComboBox4", "Label5", "ComboBox17", "Label40"},
    {"Label26", "ComboBox5", "Label6", "ComboBox18", "Label41"},
    {"Label27", "ComboBox6", "Label7", "ComboBox19", "Label42"},
    {"Label28", "ComboBox7", "Label8", "ComboBox20", "Label43"},
    {"Label29", "ComboBox8", "Label9", "ComboBox21", "Label44"},
    {"Label30", "ComboBox9", "Label17", "ComboBox22", "Label45"},
    {"Label31", "ComboBox10", "Label18", "ComboBox23", "Label46"},
    {"Label32", "ComboBox11", "Label19", "ComboBox24", "Label47"},
    {"Label33", "ComboBox12", "Label20", "ComboBox25", "Label48"},
    {"Label34", "ComboBox13", "Label21", "ComboBox26", "Label49"},
}};

// Rows lie 24 pixels apart from 40 down.
int RowTop(size_t k) { return 40 + 24 * static_cast<int>(k); }

// Names that tell a screen reader the side or column and the match, which
// the design shows only by position.
QString HomeBoxName(size_t k) { return QStringLiteral("ホーム %1").arg(k + 1); }
QString AwayBoxName(size_t k) { return QStringLiteral("アウェイ %1").arg(k + 1); }
QString PickCaption(size_t k) { return QStringLiteral("予想 %1").arg(k + 1); }

LabelLook WindowFontLook() { return {DefaultWindowFont()}; }
LabelLook RowLook(Weight weight) { return {WindowFont(Face::kDfExtraBoldGothic, 13, weight)}; }
LabelLook CaptionLook() { return {WindowFont(Face::kDhpExtraBoldGothic, 13)}; }

// Only the heading is kept in `s`, because a run replaces its text; the three column captions stay
// as built.
void AddHeadings(InputScreen* s) {
  s->heading = AddFixedLabel(s->panel, "LabelKumi", FromSjis(kDesignHeading), QRect(1, 1, 267, 21),
                             {WindowFont(Face::kDfHeiseiGothicW5, 21, Weight::kBold), Qt::white,
                              QColor(Qt::darkBlue), Qt::AlignCenter});
  AddLabel(s->panel, "Label35", QStringLiteral("Home"), {48, 24}, WindowFontLook());
  AddLabel(s->panel, "Label36", QStringLiteral("Away"), {148, 24}, WindowFontLook());
  AddLabel(s->panel, "Label50", QStringLiteral("勝敗予想"), {216, 24}, WindowFontLook());
}

void AddRow(InputScreen* s, size_t k) {
  const RowNames& names = kRows[k];
  // For the last match, k = 12, this gives 40 + 24 * 12 = 328; its boxes, 20 pixels high, end at
  // 348, above the level box at 355.
  const int top = RowTop(k);
  LabelLook number_look = RowLook(Weight::kNormal);
  // Right alignment in the fixed width makes 1 to 9 end at the same edge as 10 to 13.
  number_look.alignment = Qt::AlignRight | Qt::AlignTop;
  AddFixedLabel(s->panel, names.number, QString::number(k + 1), QRect(8, top + 4, 14, 13),
                number_look);
  s->team_boxes[k] = new TeamBox(names.home, HomeBoxName(k), QRect(28, top, 80, 20), s->panel);
  AddLabel(s->panel, names.dash, QStringLiteral("-"), {116, top + 4}, RowLook(Weight::kBold));
  // Away boxes follow all the home boxes: match 1 has its home team in slot 0 and its away team in
  // slot 13. ReadTeamBoxes and the tab order depend on this layout.
  s->team_boxes[kMatches + k] =
      new TeamBox(names.away, AwayBoxName(k), QRect(129, top, 80, 20), s->panel);
  s->pick_column[k] =
      AddLabel(s->panel, names.pick, FromSjis(kDesignPick), {232, top + 4}, RowLook(Weight::kBold));
  NameByCaption(s->pick_column[k], PickCaption(k));
}

void AddRoundAndLevel(InputScreen* s) {
  s->round_caption =
      AddLabel(s->panel, "Label15", QStringLiteral("予想回："), {11, 360}, CaptionLook());
  s->round_box = new RoundBox(s->panel);
  s->round_box->setAccessibleName(QStringLiteral("予想回"));
  QLabel* level_caption =
      AddLabel(s->panel, "Label98", QStringLiteral("絞込みレベル："), {116, 360}, CaptionLook());
  s->level_box = new QComboBox(s->panel);
  s->level_box->setObjectName(QStringLiteral("ShiBoriLebelBox"));
  s->level_box->setAccessibleName(QStringLiteral("絞込みレベル"));
  s->level_box->setFont(WindowFont(Face::kMsPGothic, 13, Weight::kBold));
  s->level_box->setGeometry(200, 355, 51, 21);
  s->level_box->addItems({"1", "2", "3", "4", "5"});
  // Adding items to an empty combo box selects the first one, so the selection is cleared here and
  // the box stays blank until a level is set. From then on the index is the level less one: index
  // 2 is level 3.
  s->level_box->setCurrentIndex(-1);
  // The captions label their boxes for screen readers too: on Linux a
  // drop-down list is named by its label alone.
  s->round_caption->setBuddy(s->round_box);
  level_caption->setBuddy(s->level_box);
}

void AddButton(InputScreen* s) {
  s->predict_button = new QPushButton(QStringLiteral("ｔｏｔｏ　予想"), s->panel);
  s->predict_button->setObjectName(QStringLiteral("Button1"));
  s->predict_button->setFont(WindowFont(Face::kHgSoeiPop, 16, Weight::kBold));
  s->predict_button->setGeometry(11, 382, 240, 25);
  ClickOnReturn(s->predict_button);
  // Shown only once the first result screen has been clicked away.
  s->predict_button->hide();
}

// ComboBox1-26, then Button1, EditNum and ShiBoriLebelBox.
void SetKeyboardOrder(const InputScreen& s) {
  // Each call of `chain` links the widget before it to the next and then moves on, so the loop
  // starts at box 1 with box 0 already as `previous`. A control inserted in the middle needs only
  // its own call at the right place.
  QWidget* previous = s.team_boxes[0];
  auto chain = [&previous](QWidget* next) {
    QWidget::setTabOrder(previous, next);
    previous = next;
  };
  for (size_t i = 1; i < kTeamBoxes; ++i) chain(s.team_boxes[i]);
  chain(s.predict_button);
  chain(s.round_box);
  chain(s.level_box);
}

}  // namespace

InputScreen BuildInputScreen(QWidget* parent) {
  InputScreen s;
  // The panel begins 4 pixels left of `parent`, so a control at x = 28 in the panel appears at x =
  // 24 in the window.
  s.panel =
      AddPanel(parent, "Panel4", QStringLiteral("入力画面"), QRect(-4, 0, 269, 411), Qt::white);
  AddHeadings(&s);
  for (size_t k = 0; k < kMatches; ++k) AddRow(&s, k);
  for (TeamBox* box : s.team_boxes) box->SetSjisText(kNoTeamChosen);
  AddRoundAndLevel(&s);
  AddButton(&s);
  // Must follow AddRoundAndLevel and AddButton, whose pointers it passes to setTabOrder; before
  // them they are still null.
  SetKeyboardOrder(s);
  return s;
}

void ShowPick(const InputScreen& screen, size_t k, const QString& text) {
  screen.pick_column[k]->SetText(text);
  // Repeated after SetText, as in AddRow, so that the name is made while the label already holds
  // the new pick.
  NameByCaption(screen.pick_column[k], PickCaption(k));
}

TeamBoxTexts ReadTeamBoxes(const InputScreen& screen) {
  TeamBoxTexts texts;
  // The index is carried over unchanged, so texts[k] and texts[kMatches + k] are the two sides of
  // match k.
  for (size_t i = 0; i < kTeamBoxes; ++i) texts[i] = screen.team_boxes[i]->SjisText();
  return texts;
}

}  // namespace kanaboshi
