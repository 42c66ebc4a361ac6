// The program's message boxes: the error box that every handler's failure
// ends in, and the plain box of a command's own message.
#ifndef KANABOSHI_APP_ERROR_BOX_H_
#define KANABOSHI_APP_ERROR_BOX_H_

#include <QString>
#include <functional>
#include <string_view>

class QMessageBox;
class QWidget;

namespace kanaboshi {

inline constexpr char16_t kApplicationTitle[] = u"Kanaboshi";

// Shows `message` (Shift-JIS, as the core raised it) with the full stop rule
// applied: caption "Kanaboshi", error icon, one OK button.
void ShowErrorBox(QWidget* parent, std::string_view message);

// A box with the application title as its caption, `message` (Shift-JIS) and
// one OK button, without an icon.
void ShowPlainMessage(QWidget* parent, std::string_view message);

// Runs a box that is ready to show; by default it waits for the user. Tests
// put their own in place so that they can read the box instead of blocking.
using MessageBoxRunner = std::function<void(QMessageBox&)>;
void SetMessageBoxRunner(MessageBoxRunner runner);

// Runs `handler`, turning any failure into the error box, so that no
// exception reaches the event loop. Every handler the loop calls comes here.
void RunGuarded(QWidget* parent, const std::function<void()>& handler);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_ERROR_BOX_H_
