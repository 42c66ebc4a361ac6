// The program's start-up order, shared by the program and its start-up probe.
#ifndef KANABOSHI_APP_WINDOW_START_UP_H_
#define KANABOSHI_APP_WINDOW_START_UP_H_

class QWidget;

namespace kanaboshi {

// Sets the application title "Kanaboshi", the program's icon and its style,
// and loads Qt's own Japanese texts. The title is no display name, so Qt
// appends nothing to the window's title.
void SetUpApplication();

// Loads Qt's Japanese translation (its dialogs' buttons and labels) into the
// application, whatever the system's locale: the program speaks Japanese
// only. Without the translation installed, Qt's English stays.
void LoadQtJapanese();

// Makes `window` visible as the event loop's first act.
void ShowWhenLoopStarts(QWidget* window);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_WINDOW_START_UP_H_
