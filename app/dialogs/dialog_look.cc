#include "app/dialogs/dialog_look.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

#include "app/window/error_box.h"
#include "app/window/fonts.h"

namespace kanaboshi {
namespace {

const QColor kFaultBase(0xFF, 0xE0, 0xE0);
const QColor kFaultText(0xB0, 0x00, 0x00);

}  // namespace

void SetUpDialog(QDialog* dialog, const char* name, const QString& title) {
  dialog->setObjectName(QLatin1String(name));
  dialog->setWindowTitle(title);
  dialog->setFont(DefaultWindowFont());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
}

void OpenOverWindow(QDialog* dialog) { dialog->open(); }

void OpenBesideWindow(QDialog* dialog) { dialog->show(); }

bool MayDiscardEdits(const MessageBoxRunner& run, QDialog* dialog, const QString& question) {
  QMessageBox box(QMessageBox::Question, QString::fromUtf16(kApplicationTitle), question,
                  QMessageBox::Ok | QMessageBox::Cancel, dialog);
  box.setObjectName(QStringLiteral("DiscardQuestion"));
  box.button(QMessageBox::Ok)->setText(QStringLiteral("閉じる"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
  box.setDefaultButton(QMessageBox::Cancel);
  box.setEscapeButton(QMessageBox::Cancel);
  run(box);
  return box.clickedButton() == box.button(QMessageBox::Ok);
}

void MarkAtFault(QWidget* box, const QString& fault) {
  QPalette palette;
  if (!fault.isEmpty()) palette.setColor(QPalette::Base, kFaultBase);
  box->setPalette(palette);
  box->setToolTip(fault);
  box->setAccessibleDescription(fault);
}

void ShowAsFault(QWidget* label) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kFaultText);
  label->setPalette(palette);
}

}  // namespace kanaboshi
