/*
 * Turns a menu command into a URL and hands it to the services' open_url. MenuLinkTarget depends
 * on its arguments alone, while OpenMenuLink supplies the running program's directory, which needs
 * an existing application object.
 */
#include "app/menu_links.h"

#include <QCoreApplication>
#include <QDir>

namespace kanaboshi {
namespace {

QUrl LocalPage(const QString& program_dir, const char* file_name) {
  // fromLocalFile keeps characters such as '#' part of the path.
  return QUrl::fromLocalFile(QDir(program_dir).absoluteFilePath(QString::fromLatin1(file_name)));
}

}  // namespace

QUrl MenuLinkTarget(MenuLink link, const QString& program_dir, const WebAddresses& addresses) {
  switch (link) {
    case MenuLink::kSupportPage:
      return QUrl(QString::fromStdString(addresses.support_page_address));
    case MenuLink::kHelpPage:
      return LocalPage(program_dir, "help.html");
    case MenuLink::kInfoPage:
      return LocalPage(program_dir, "info.html");
    case MenuLink::kHomePage:
      return QUrl(QString::fromStdString(addresses.home_page_address));
  }
  // Reached only by a value outside the enumerators; yields an empty URL.
  return {};
}

void OpenMenuLink(const WindowServices& services, MenuLink link) {
  services.open_url(
      MenuLinkTarget(link, QCoreApplication::applicationDirPath(), services.addresses));
}

}  // namespace kanaboshi
