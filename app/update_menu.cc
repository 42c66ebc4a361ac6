/*
 * Runs the player data update in the current directory, handing it one callback that processes
 * pending Qt events and one that ignores page reports, and shows a message only for kNoConnection.
 */
#include "app/update_menu.h"

#include <QCoreApplication>

#include "app/error_box.h"
#include "update/update_command.h"

namespace kanaboshi {

void RunUpdateFromMenu(QWidget* parent) {
  UpdateSettings settings;
  settings.team_page_host = KANABOSHI_TEAM_PAGE_HOST;
  settings.dir = ".";
  const UpdateEnd end = RunPlayerDataUpdate(
      settings, [] { QCoreApplication::processEvents(); }, [](const PageReport&) {});
  if (end == UpdateEnd::kNoConnection) ShowPlainMessage(parent, kNoConnectionMessage);
}

}  // namespace kanaboshi
