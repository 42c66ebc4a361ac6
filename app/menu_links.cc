#include "app/menu_links.h"

#include <QCoreApplication>
#include <QDir>

namespace kanaboshi {
namespace {

QUrl LocalPage(const QString& program_dir, const char* file_name) {
  return QUrl::fromLocalFile(QDir(program_dir).absoluteFilePath(QString::fromLatin1(file_name)));
}

}  // namespace

QUrl MenuLinkTarget(MenuLink link, const QString& program_dir) {
  switch (link) {
    case MenuLink::kSupportPage:
      return QUrl(QStringLiteral(KANABOSHI_SUPPORT_PAGE_ADDRESS));
    case MenuLink::kHelpPage:
      return LocalPage(program_dir, "help.html");
    case MenuLink::kInfoPage:
      return LocalPage(program_dir, "info.html");
    case MenuLink::kHomePage:
      return QUrl(QStringLiteral(KANABOSHI_HOME_PAGE_ADDRESS));
  }
  return {};
}

void OpenMenuLink(const UrlOpener& open, MenuLink link) {
  open(MenuLinkTarget(link, QCoreApplication::applicationDirPath()));
}

}  // namespace kanaboshi
