// The player data update as the menu entry Update runs it.
#ifndef KANABOSHI_APP_WINDOW_UPDATE_MENU_H_
#define KANABOSHI_APP_WINDOW_UPDATE_MENU_H_

#include "app/window/window_services.h"

class QWidget;

namespace kanaboshi {

// Downloads the team pages into the player file of the data folder, letting
// the window handle its messages meanwhile. A failed connectivity probe is
// told in a plain box; an input/output error throws kanaboshi::Error.
void RunUpdateFromMenu(QWidget* parent, const WindowServices& services);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_WINDOW_UPDATE_MENU_H_
