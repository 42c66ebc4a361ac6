// The player data update as the menu entry Update runs it.
#ifndef KANABOSHI_APP_UPDATE_MENU_H_
#define KANABOSHI_APP_UPDATE_MENU_H_

class QWidget;

namespace kanaboshi {

// UpdateClick: downloads the team pages into the player file in the current
// directory, letting the window handle its messages meanwhile. A failed
// connectivity probe is told in a plain box; an input/output error throws.
void RunUpdateFromMenu(QWidget* parent);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_UPDATE_MENU_H_
