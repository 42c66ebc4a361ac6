// Showing the program's window in a test as a user sees it come up.
#ifndef KANABOSHI_TESTS_APP_SHOW_WINDOW_H_
#define KANABOSHI_TESTS_APP_SHOW_WINDOW_H_

#include <QTest>
#include <QWidget>

namespace kanaboshi::testing {

// Shows `window` and waits until its start is over: the first frame, and
// then the input screen, which the window makes once that frame is out
// when the result screen covers it. False when that does not come.
inline bool ShowAndSettle(QWidget* window) {
  window->show();
  return QTest::qWaitFor(
      [window] { return window->findChild<QWidget*>(QStringLiteral("Panel4")) != nullptr; });
}

}  // namespace kanaboshi::testing

#endif  // KANABOSHI_TESTS_APP_SHOW_WINDOW_H_
