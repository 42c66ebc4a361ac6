// The four menu commands that hand a page to the desktop: the support page,
// the local help and information pages, and the maker's home page.
#ifndef KANABOSHI_APP_MENU_LINKS_H_
#define KANABOSHI_APP_MENU_LINKS_H_

#include <QString>
#include <QUrl>

#include "app/window_services.h"
#include "settings/user_settings.h"

namespace kanaboshi {

enum class MenuLink { kSupportPage, kHelpPage, kInfoPage, kHomePage };

// The address a command opens. The local pages lie in `program_dir`, the
// directory of the program's own executable, whatever the current directory;
// the web pages are those of `addresses`.
QUrl MenuLinkTarget(MenuLink link, const QString& program_dir, const WebAddresses& addresses);

// Opens the command's target for the running program through `open`; the
// outcome is not looked at, as a missing page or browser is the desktop's to
// report.
void OpenMenuLink(const WindowServices& services, MenuLink link);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_MENU_LINKS_H_
