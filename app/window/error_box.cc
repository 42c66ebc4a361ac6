/*
 * Turns Shift-JIS messages into message boxes and hands them to the caller's runner; RunGuarded
 * feeds the exceptions it catches into the same path.
 */
#include "app/window/error_box.h"

#include <QMessageBox>
#include <exception>
#include <new>

#include "app/window/shift_jis_text.h"
#include "data/io/error.h"

namespace kanaboshi {
namespace {

void ShowBox(const MessageBoxRunner& run, QWidget* parent, QMessageBox::Icon icon,
             const QString& text) {
  // The box lives on the stack, so `run` must be finished with it by the time it returns.
  QMessageBox box(icon, QString::fromUtf16(kApplicationTitle), text, QMessageBox::Ok, parent);
  run(box);
}

}  // namespace

void ShowErrorBox(const MessageBoxRunner& run, QWidget* parent, std::string_view message) {
  ShowBox(run, parent, QMessageBox::Critical, FromSjis(ErrorBoxText(message)));
}

void ShowPlainMessage(const MessageBoxRunner& run, QWidget* parent, std::string_view message) {
  ShowBox(run, parent, QMessageBox::NoIcon, FromSjis(message));
}

void RunGuarded(const MessageBoxRunner& run, QWidget* parent,
                const std::function<void()>& handler) {
  try {
    handler();
  } catch (const Error& e) {
    ShowErrorBox(run, parent, e.message());
  } catch (const std::bad_alloc&) {
    // std::bad_alloc derives from std::exception, so this handler has to stand before the general
    // one, which would otherwise show what() instead.
    ShowErrorBox(run, parent, OutOfMemoryError().message());
  } catch (const std::exception& e) {
    // Not one of the core's messages; its text is plain ASCII.
    ShowErrorBox(run, parent, e.what());
  }
}

}  // namespace kanaboshi
