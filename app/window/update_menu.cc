/*
 * Runs the player data update to its end before returning, and shows a box only for the
 * no-connection end. Window events are handled whenever the update calls back, so other window
 * code can run meanwhile.
 */
#include "app/window/update_menu.h"

#include <QCoreApplication>

#include "app/window/error_box.h"
#include "update/player_update.h"

namespace kanaboshi {

void RunUpdateFromMenu(QWidget* parent, const WindowServices& services) {
  UpdateJob settings;
  settings.team_page_host = services.addresses.team_page_host;
  settings.dir = services.data_folder.dir;
  const UpdateEnd end = RunPlayerDataUpdate(
      settings, [] { QCoreApplication::processEvents(); }, [](const PageReport&) {});
  if (end == UpdateEnd::kNoConnection) {
    ShowPlainMessage(services.run_message_box, parent, kNoConnectionMessage);
  }
}

}  // namespace kanaboshi
