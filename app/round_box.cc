/*
 * Decides at each key press whether a character may be typed, handing permitted keys to QLineEdit
 * and swallowing the rest. The limit is checked only here, so text set by code may be longer.
 */
#include "app/round_box.h"

#include <QKeyEvent>

#include "app/fonts.h"

namespace kanaboshi {
namespace {

constexpr int kTypedLimit = 2;

}  // namespace

RoundBox::RoundBox(QWidget* parent) : QLineEdit(parent) {
  setObjectName(QStringLiteral("EditNum"));
  setFont(WindowFont(Face::kMsPGothic, 13));
  setGeometry(58, 356, 41, 21);
  setText(QStringLiteral("3"));
}

bool RoundBox::PassesKeyFilter(const QString& typed) const {
  if (!key_filter_) return true;
  // A key that types several characters at once cannot be filtered one by one.
  return typed.size() == 1 && key_filter_(typed[0]);
}

bool RoundBox::WouldExceedTypedLimit() const {
  // Typing replaces the selection: "12" with "2" selected gives 2 - 1 + 1 = 2 and passes, while
  // unselected it gives 3.
  return text().size() - selectedText().size() + 1 > kTypedLimit;
}

void RoundBox::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  const bool types_a_character = !typed.isEmpty() && event->key() != Qt::Key_Delete;
  const bool deletes = event->key() == Qt::Key_Backspace;
  if (!types_a_character || (PassesKeyFilter(typed) && (deletes || !WouldExceedTypedLimit()))) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // Accepting keeps a dropped key from travelling on to the parent widget.
  event->accept();
}

}  // namespace kanaboshi
