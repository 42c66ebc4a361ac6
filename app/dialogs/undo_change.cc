/*
 * Undoes the last data change with the user's consent taken through a callback. UndoLastDataChange
 * supplies the version, the callback words the question and returns the answer, and the end it
 * reports decides the message and the result.
 */
#include "app/dialogs/undo_change.h"

#include <QMessageBox>
#include <QPushButton>

#include "app/window/error_box.h"
#include "app/window/shift_jis_text.h"
#include "data/store/history.h"
#include "data/text/messages.h"

namespace kanaboshi {
namespace {

QString Question(const DataVersion& version) {
  // One arg call fills both places, so a "%1" inside the change's text stays as it is.
  return QStringLiteral(
             "%1 の「%2」を元に戻し、Kanaboshi.dat と Toto.dat をその前の状態にします。\n"
             "続けて「元に戻す」を選ぶと、さらに前の変更を元に戻します。\n\n"
             "元に戻してよろしいですか。")
      .arg(QString::fromLatin1(version.time), FromSjis(version.change));
}

bool UserSaysOk(const MessageBoxRunner& run, QWidget* parent, const QString& question) {
  QMessageBox box(QMessageBox::Question, QString::fromUtf16(kApplicationTitle), question,
                  QMessageBox::Ok | QMessageBox::Cancel, parent);
  box.setObjectName(QStringLiteral("UndoQuestion"));
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Cancel);
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
  run(box);
  // Escape counts as Cancel, and a runner that returns with no button clicked leaves null here;
  // both give false.
  return box.clickedButton() == box.button(QMessageBox::Ok);
}

}  // namespace

bool UndoLastChange(QWidget* parent, const WindowServices& services) {
  const Undo undo = UndoLastDataChange(services.data_folder.dir, [&](const DataVersion& version) {
    return UserSaysOk(services.run_message_box, parent, Question(version));
  });
  if (undo.end == UndoEnd::kNothingToUndo) {
    ShowPlainMessage(services.run_message_box, parent, messages::kUndoNothing);
  }
  // Any end but kUndone gives false, so the caller has nothing to reload.
  return undo.end == UndoEnd::kUndone;
}

}  // namespace kanaboshi
