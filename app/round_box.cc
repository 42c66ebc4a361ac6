#include "app/round_box.h"

#include <QKeyEvent>

#include "app/fonts.h"

namespace kanaboshi {
namespace {

constexpr int kTypedLimit = 2;

bool IsDigit(const QString& text) {
  return text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9');
}

}  // namespace

RoundBox::RoundBox(QWidget* parent) : QLineEdit(parent) {
  setObjectName(QStringLiteral("EditNum"));
  setFont(WindowFont(Face::kMsPGothic, 13));
  setGeometry(58, 356, 41, 21);
  setText(QStringLiteral("3"));
}

bool RoundBox::WouldExceedTypedLimit() const {
  return text().size() - selectedText().size() + 1 > kTypedLimit;
}

void RoundBox::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  const bool types_a_character = !typed.isEmpty() && event->key() != Qt::Key_Delete;
  if (event->key() == Qt::Key_Backspace || !types_a_character) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (IsDigit(typed) && !WouldExceedTypedLimit()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  event->accept();
}

}  // namespace kanaboshi
