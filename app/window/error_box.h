// The program's message boxes: the error box that every handler's failure
// ends in, and the plain box of a command's own message. Each is shown
// through the window's MessageBoxRunner.
#ifndef KANABOSHI_APP_WINDOW_ERROR_BOX_H_
#define KANABOSHI_APP_WINDOW_ERROR_BOX_H_

#include <QString>
#include <functional>
#include <string_view>

#include "app/window/window_services.h"

class QWidget;

namespace kanaboshi {

inline constexpr char16_t kApplicationTitle[] = u"Kanaboshi";

// Shows `message` (Shift-JIS, as the core gave it) with the full stop rule
// applied: caption "Kanaboshi", error icon, one OK button.
void ShowErrorBox(const MessageBoxRunner& run, QWidget* parent, std::string_view message);

// A box with the application title as its caption, `message` (Shift-JIS) and
// one OK button, without an icon.
void ShowPlainMessage(const MessageBoxRunner& run, QWidget* parent, std::string_view message);

// Runs `handler` at a handler's edge: a failure raised by the core is shown
// in the error box, so that no exception reaches the event loop.
void RunGuarded(const MessageBoxRunner& run, QWidget* parent, const std::function<void()>& handler);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_WINDOW_ERROR_BOX_H_
