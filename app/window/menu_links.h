// The four menu commands that hand a page to the desktop: the support page,
// the local help and information pages, and the maker's home page.
#ifndef KANABOSHI_APP_WINDOW_MENU_LINKS_H_
#define KANABOSHI_APP_WINDOW_MENU_LINKS_H_

#include <QString>
#include <QUrl>

class QWidget;

#include "app/window/window_services.h"
#include "settings/user_settings.h"

namespace kanaboshi {

enum class MenuLink { kSupportPage, kHelpPage, kInfoPage, kHomePage };

// The address a command opens. The local pages lie in `program_dir`, the
// directory of the program's own executable, whatever the current directory;
// the web pages are those of `addresses`.
QUrl MenuLinkTarget(MenuLink link, const QString& program_dir, const WebAddresses& addresses);

// Opens the command's target for the running program through `open_url`.
// A page the desktop cannot open (no program to show it) is told in the
// error box over `parent`, naming the page.
void OpenMenuLink(QWidget* parent, const WindowServices& services, MenuLink link);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_WINDOW_MENU_LINKS_H_
