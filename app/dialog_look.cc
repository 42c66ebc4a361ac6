/*
 * Gives dialogs a common set-up, including deletion on close, and opens them window-modal or
 * modeless; neither way of opening waits for the dialog to close.
 */
#include "app/dialog_look.h"

#include <QDialog>

#include "app/fonts.h"

namespace kanaboshi {

void SetUpDialog(QDialog* dialog, const char* name, const QString& title) {
  dialog->setObjectName(QLatin1String(name));
  dialog->setWindowTitle(title);
  dialog->setFont(DefaultWindowFont());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
}

void OpenOverWindow(QDialog* dialog) { dialog->open(); }

void OpenBesideWindow(QDialog* dialog) { dialog->show(); }

}  // namespace kanaboshi
