// What the data menu's dialogs share: the window's look and the way they
// are opened over it.
#ifndef KANABOSHI_APP_DIALOGS_DIALOG_LOOK_H_
#define KANABOSHI_APP_DIALOGS_DIALOG_LOOK_H_

#include <QString>
#include <QWidget>

#include "app/window/window_services.h"

class QDialog;
class QDialogButtonBox;
class QLabel;

namespace kanaboshi {

// Names `dialog`, gives it `title` and the window's font, and lets it delete
// itself once closed.
void SetUpDialog(QDialog* dialog, const char* name, const QString& title);

// Opens `dialog` over its window without waiting for it, so the event loop
// (and a test) goes on while it is up.
void OpenOverWindow(QDialog* dialog);

// Opens `dialog` beside its window, which stays in use: a view that follows
// the window's files while it is up. It stands to the window's right where
// the screen has room, else to its left, else where Qt puts a dialog, so that
// what the window shows stays in sight.
void OpenBesideWindow(QDialog* dialog);

// Asks through `run` whether to close `dialog` and lose the changes typed
// into it, `question` saying what would be lost; キャンセル is the default.
// True when it may close.
bool MayDiscardEdits(
    const MessageBoxRunner& run, QDialog* dialog,
    const QString& question = QStringLiteral("変更は保存されていません。保存せずに閉じますか？"),
    const QString& discard = QStringLiteral("閉じる"));

// The 保存 and キャンセル buttons of a data dialog, named for tests and
// screen readers: accepted saves, rejected closes. 保存 is the default button
// unless Return has a use of its own in the dialog.
enum class ReturnSaves { kYes, kNo };
QDialogButtonBox* SaveAndCancelButtons(QDialog* dialog,
                                       ReturnSaves return_saves = ReturnSaves::kYes);

// Gives `label` the red of the reasons that keep a dialog from saving.
void ColourAsFault(QLabel* label);

// Tints `box` when `fault` is not empty and tells why in its tooltip and to
// screen readers; an empty `fault` takes the mark away.
void MarkFault(QWidget* box, const QString& fault);

// Gives `widget` its objectName and the name that screen readers announce.
template <class W>
W* Named(W* widget, const char* name, const QString& accessible_name) {
  widget->setObjectName(QLatin1String(name));
  widget->setAccessibleName(accessible_name);
  return widget;
}

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_DIALOGS_DIALOG_LOOK_H_
