// 元に戻す: the last change of the data files undone, once the user has
// said yes, by making the version before it the current files; undo after
// undo walks further back (VersionToUndo in data/store/history.h).
#ifndef KANABOSHI_APP_DIALOGS_UNDO_CHANGE_H_
#define KANABOSHI_APP_DIALOGS_UNDO_CHANGE_H_

#include "app/window/window_services.h"

class QWidget;

namespace kanaboshi {

// Asks whether to undo the change that VersionToUndo picks, naming it and
// its time, and restores the files it replaced on OK. With no version to go back to it
// says so and changes nothing. Returns whether the files changed. A
// refusal or a write error throws kanaboshi::Error with the files as they
// were.
bool UndoLastChange(QWidget* parent, const WindowServices& services);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_DIALOGS_UNDO_CHANGE_H_
