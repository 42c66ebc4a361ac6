#include "app/dialogs/dialog_look.h"

#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>

#include "app/window/error_box.h"
#include "app/window/fonts.h"

namespace kanaboshi {

void SetUpDialog(QDialog* dialog, const char* name, const QString& title) {
  dialog->setObjectName(QLatin1String(name));
  dialog->setWindowTitle(title);
  dialog->setFont(DefaultWindowFont());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
}

void OpenOverWindow(QDialog* dialog) { dialog->open(); }

void OpenBesideWindow(QDialog* dialog) { dialog->show(); }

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
