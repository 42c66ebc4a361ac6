/*
 * Sends both kinds of message box through one replaceable runner and turns exceptions thrown by a
 * handler into the error box.
 */
#include "app/error_box.h"

#include <QMessageBox>
#include <exception>

#include "app/sjis_text.h"
#include "data/error.h"

namespace kanaboshi {
namespace {

// Returned by reference so that SetMessageBoxRunner can assign to it; while it is empty, Run falls
// back to exec().
MessageBoxRunner& Runner() {
  static MessageBoxRunner runner;
  return runner;
}

void Run(QMessageBox& box) {
  if (Runner()) {
    Runner()(box);
  } else {
    box.exec();
  }
}

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, QString::fromUtf16(kApplicationTitle), text, QMessageBox::Ok, parent);
  Run(box);
}

}  // namespace

void ShowErrorBox(QWidget* parent, std::string_view message) {
  ShowBox(parent, QMessageBox::Critical, FromSjis(ErrorBoxText(message)));
}

void ShowPlainMessage(QWidget* parent, std::string_view message) {
  ShowBox(parent, QMessageBox::NoIcon, FromSjis(message));
}

void SetMessageBoxRunner(MessageBoxRunner runner) { Runner() = std::move(runner); }

// The handler's locals are already destroyed when the box appears, but what it changed elsewhere
// before throwing is not rolled back.
void RunGuarded(QWidget* parent, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const Error& e) {
    ShowErrorBox(parent, e.message());
  } catch (const std::exception& e) {
    // Not one of the core's messages; its text is plain ASCII.
    ShowErrorBox(parent, e.what());
  }
}

}  // namespace kanaboshi
