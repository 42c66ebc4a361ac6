#include "app/dialogs/dialog_look.h"

#include <QColor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <optional>

#include "app/window/error_box.h"
#include "app/window/fonts.h"

namespace kanaboshi {
namespace {

// Where a window of `frame` stands beside `window` within `screen`: to its
// right when there is room, else to its left, its top level with the
// window's as far as the screen allows; nothing when neither side has room.
std::optional<QPoint> PlaceBeside(const QRect& window, const QSize& frame, const QRect& screen) {
  const int top = std::clamp(window.top(), screen.top(),
                             std::max(screen.top(), screen.bottom() + 1 - frame.height()));
  if (window.right() + frame.width() <= screen.right()) return QPoint(window.right() + 1, top);
  if (window.left() - frame.width() >= screen.left()) {
    return QPoint(window.left() - frame.width(), top);
  }
  return std::nullopt;
}

// Moves `dialog`, not yet shown, beside its visible window so that it leaves
// the window in sight; where Qt would put it otherwise.
void MoveBesideWindow(QDialog* dialog) {
  const QWidget* window = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
  if (!window || !window->isVisible() || !window->screen()) return;
  // Shown unresized, a window takes its size hint; its frame is taken to be
  // as thick as the main window's.
  if (!dialog->testAttribute(Qt::WA_Resized)) dialog->adjustSize();
  const QSize frame = dialog->size() + window->frameGeometry().size() - window->size();
  const std::optional<QPoint> place =
      PlaceBeside(window->frameGeometry(), frame, window->screen()->availableGeometry());
  if (place) dialog->move(*place);
}

}  // namespace

void SetUpDialog(QDialog* dialog, const char* name, const QString& title) {
  dialog->setObjectName(QLatin1String(name));
  dialog->setWindowTitle(title);
  dialog->setFont(DefaultWindowFont());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
}

void OpenOverWindow(QDialog* dialog) { dialog->open(); }

void OpenBesideWindow(QDialog* dialog) {
  if (!dialog->isVisible()) MoveBesideWindow(dialog);
  dialog->show();
}

bool MayDiscardEdits(const MessageBoxRunner& run, QDialog* dialog, const QString& question,
                     const QString& discard) {
  QMessageBox box(QMessageBox::Question, QString::fromUtf16(kApplicationTitle), question,
                  QMessageBox::Ok | QMessageBox::Cancel, dialog);
  box.setObjectName(QStringLiteral("DiscardQuestion"));
  box.button(QMessageBox::Ok)->setText(discard);
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
  box.setDefaultButton(QMessageBox::Cancel);
  box.setEscapeButton(QMessageBox::Cancel);
  run(box);
  return box.clickedButton() == box.button(QMessageBox::Ok);
}

QDialogButtonBox* SaveAndCancelButtons(QDialog* dialog, ReturnSaves return_saves) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, dialog);
  QPushButton* save = buttons->button(QDialogButtonBox::Save);
  Named(save, "SaveButton", QStringLiteral("保存"))->setText(QStringLiteral("保存"));
  save->setDefault(return_saves == ReturnSaves::kYes);
  Named(buttons->button(QDialogButtonBox::Cancel), "CancelButton", QStringLiteral("キャンセル"))
      ->setText(QStringLiteral("キャンセル"));
  return buttons;
}

void ColourAsFault(QLabel* label) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
  label->setPalette(palette);
}

void MarkFault(QWidget* box, const QString& fault) {
  QPalette palette;
  if (!fault.isEmpty()) palette.setColor(QPalette::Base, QColor(0xFF, 0xE0, 0xE0));
  box->setPalette(palette);
  box->setAccessibleDescription(fault);
  box->setToolTip(fault);
}

}  // namespace kanaboshi
