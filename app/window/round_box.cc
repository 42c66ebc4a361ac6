#include "app/window/round_box.h"

#include <QKeyEvent>

#include "app/window/fonts.h"
#include "data/format/round_card_format.h"

namespace kanaboshi {
namespace {

// As many characters as the round card file's number field holds, so that
// rounds past 99 can be typed and the blank start-up leaves before "80"
// takes no digit's place.
constexpr int kTypedLimit = static_cast<int>(round_card_format::kNumberBytes);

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
  return text().size() - selectedText().size() + 1 > kTypedLimit;
}

void RoundBox::keyPressEvent(QKeyEvent* event) {
  // Ctrl+A selects all, as in every other edit box: it types nothing.
  if (event->matches(QKeySequence::SelectAll)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const QString typed = event->text();
  const bool types_a_character = !typed.isEmpty() && event->key() != Qt::Key_Delete;
  const bool deletes = event->key() == Qt::Key_Backspace;
  if (!types_a_character || (PassesKeyFilter(typed) && (deletes || !WouldExceedTypedLimit()))) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  event->accept();
}

}  // namespace kanaboshi
