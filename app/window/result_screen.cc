/*
 * Draws a run's result as labels laid over a picture of the mark sheet. The constructor creates
 * the fixed controls once, hidden and disabled; Fill then sets texts and moves marks for each
 * result, and ShowAndTakeFocus brings the screen up. DrawTicket replaces the match marks with a
 * ticket's and leaves names and round number alone, so it belongs after Fill, which hides the
 * ticket's extra marks again.
 */
#include "app/window/result_screen.h"

#include <QLabel>

#include "app/window/controls.h"
#include "app/window/fonts.h"
#include "app/window/picture.h"
#include "app/window/picture_data.h"
#include "app/window/shift_jis_text.h"

namespace kanaboshi {
namespace {

constexpr size_t kMatches = round_card_format::kMatches;
constexpr int kHomeNameLeft = 248;
constexpr int kAwayNameLeft = 292;
constexpr int kMatchMarkLeft = 340;
constexpr int kMarkTop = 100;  // where the digit marks stand at design
constexpr QSize kMarkSize(7, 12);

QString LeadsBackText() { return QStringLiteral("ここをクリックすると元の画面に戻ります。"); }

// The numbers used below leave room for 13 matches: 51 to 63 home, 64 to 76 away, 77 and 78 the
// round's digits, 79 to 91 the match marks, then Label92. A 14th home name would repeat Label64.
QString DesignName(int number) { return QStringLiteral("Label%1").arg(number); }

// A pencil mark: "X" in black on black, a solid 7 x 12 rectangle.
QLabel* AddMark(QWidget* parent, const QString& name, QPoint pos) {
  return AddFixedLabel(parent, name.toLatin1().constData(), QStringLiteral("X"),
                       QRect(pos, kMarkSize), {DefaultWindowFont(), Qt::black, QColor(Qt::black)});
}

}  // namespace

ResultScreen::ResultScreen(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("Panel1"));
  setAccessibleName(QStringLiteral("結果画面"));
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setGeometry(0, 0, 481, 411);
  FillBackground(this, ButtonFace());

  // Created before the labels, because later siblings stack on top; made after them, the opaque
  // picture would cover names and marks.
  sheet_ = new Picture(pictures::kMarkSheet, QRect(4, 4, 473, 373), this);
  sheet_->setObjectName(QStringLiteral("Image4"));
  sheet_->setAccessibleName(QStringLiteral("マークシート"));
  sheet_->setAccessibleDescription(LeadsBackText());
  AddNamesAndMarks();
  bar_ = AddFixedLabel(this, "Label92", LeadsBackText(), QRect(4, 377, 473, 29),
                       {WindowFont(Face::kHgpSoeiGothicUb, 19, Weight::kBold), Qt::white,
                        QColor(Qt::red), Qt::AlignCenter});
  // Both lead back on a click, and from the keyboard as well.
  for (QWidget* way_back : {sheet_, static_cast<QWidget*>(bar_)}) {
    way_back->setCursor(Qt::PointingHandCursor);
    way_back->setFocusPolicy(Qt::TabFocus);
  }

  // ShowAndTakeFocus reverses both.
  hide();
  setEnabled(false);
}

// Leaving is wholly the caller's `leave`; no method here hides the screen.
void ResultScreen::OnClickToLeave(const std::function<void()>& leave) {
  ConnectClick(sheet_, leave);
  ConnectClick(bar_, leave);
}

void ResultScreen::AddNamesAndMarks() {
  const LabelLook name_look{DefaultWindowFont()};
  for (size_t k = 0; k < kMatches; ++k) {
    const int top = ResultRowTop(k);
    const int n = static_cast<int>(k);
    // One array holds both sides: match k has its home name at k and its away name at kMatches +
    // k. Fill expects its `names` in the same order.
    names_[k] = AddLabel(this, DesignName(51 + n).toLatin1().constData(), QString(),
                         {kHomeNameLeft, top}, name_look);
    names_[kMatches + k] = AddLabel(this, DesignName(64 + n).toLatin1().constData(), QString(),
                                    {kAwayNameLeft, top}, name_look);
  }
  round_number_ = AddFixedLabel(this, "Label1", QStringLiteral("11"), QRect(24, 312, 53, 22),
                                {WindowFont(Face::kDhpVertical, 21, Weight::kBold), Qt::black,
                                 std::nullopt, Qt::AlignHCenter | Qt::AlignTop});
  tens_mark_ = AddMark(this, DesignName(77), {174, kMarkTop});
  units_mark_ = AddMark(this, DesignName(78), {188, kMarkTop});
  for (size_t k = 0; k < kMatches; ++k) {
    // The row's y set here is final: Fill and DrawTicket change only x, and DrawTicket reads the
    // top for its extra marks from this label.
    match_marks_[k] =
        AddMark(this, DesignName(79 + static_cast<int>(k)), {kMatchMarkLeft, ResultRowTop(k)});
  }
}

void ResultScreen::Fill(const ResultSheet& sheet, const std::array<QString, kTeamBoxes>& names) {
  const QString round = QString::fromStdString(sheet.round_number);
  round_number_->setText(round);
  round_number_->setAccessibleName(QStringLiteral("開催回：") + round);
  // A digit's mark slides along its own column, so x stays and only the top comes from the sheet.
  tens_mark_->move(tens_mark_->x(), sheet.tens_top);
  units_mark_->move(units_mark_->x(), sheet.units_top);
  // The marks are blank rectangles; their names say what they mark.
  const int number = round.toInt();
  // Round "42" gives 4 and 2, "07" gives 0 and 7. Text that is no number reads as 0 for both.
  tens_mark_->setAccessibleName(QStringLiteral("開催回 十の位：%1").arg(number / 10));
  units_mark_->setAccessibleName(QStringLiteral("開催回 一の位：%1").arg(number % 10));
  for (size_t i = 0; i < kTeamBoxes; ++i) names_[i]->SetText(names[i]);
  for (size_t k = 0; k < kMatches; ++k) {
    // A match without a mark position hides its mark, which keeps its old x until a later call
    // moves it.
    match_marks_[k]->setVisible(sheet.mark_left[k].has_value());
    if (sheet.mark_left[k]) match_marks_[k]->move(*sheet.mark_left[k], match_marks_[k]->y());
    match_marks_[k]->setAccessibleName(QStringLiteral("マーク %1：").arg(k + 1) +
                                       FromSjis(sheet.pick_column[k]));
    // Slots stay null until DrawTicket first needs them. Hiding the filled ones removes what an
    // earlier ticket left on the sheet.
    for (QLabel* extra : ticket_marks_[k]) {
      if (extra) extra->hide();
    }
  }
  FitLabelsToText(this);
}

void ResultScreen::DrawTicket(const TicketMarks& marks) {
  for (size_t k = 0; k < kMatches; ++k) {
    const std::vector<int> lefts = TicketMarkLefts(marks[k]);
    const int top = match_marks_[k]->y();
    // Needs at least one position for each match, as front() of an empty vector is undefined. The
    // mark is shown explicitly because Fill may have hidden it.
    match_marks_[k]->move(lefts.front(), top);
    match_marks_[k]->show();
    match_marks_[k]->setAccessibleName(QStringLiteral("マーク %1：").arg(k + 1) +
                                       QString::fromStdString(marks[k]));
    for (size_t j = 0; j < ticket_marks_[k].size(); ++j) {
      QLabel*& extra = ticket_marks_[k][j];
      // The match's own mark took lefts[0], so slot j takes lefts[j + 1]. With three positions
      // slots 0 and 1 are marked; with one, none is.
      const bool marked = j + 1 < lefts.size();
      if (!marked) {
        if (extra) extra->hide();
        continue;
      }
      // The reference stores the new label in its slot, so later tickets reuse it. Names count
      // from the second mark: slot 0 of the first match is TicketMark1_2.
      if (!extra)
        extra = AddMark(this, QStringLiteral("TicketMark%1_%2").arg(k + 1).arg(j + 2), {});
      extra->move(lefts[j + 1], top);
      extra->show();
    }
  }
}

void ResultScreen::ChainKeyboardOrderAfter(QWidget* previous) {
  QWidget::setTabOrder(previous, sheet_);
  QWidget::setTabOrder(sheet_, bar_);
}

void ResultScreen::ShowAndTakeFocus() {
  // Enabled first, since a widget inside a disabled parent cannot take the focus.
  setEnabled(true);
  show();
  bar_->setFocus();
}

}  // namespace kanaboshi
