/*
 * Turns a menu command into a URL and hands it to the desktop through `services.open_url`.
 * MenuLinkTarget only computes the address, from its arguments alone; OpenMenuLink supplies the
 * running program's directory and reports a failed opening.
 */
#include "app/window/menu_links.h"

#include <QCoreApplication>
#include <QDir>

#include "app/window/error_box.h"
#include "app/window/shift_jis_text.h"

namespace kanaboshi {
namespace {

QUrl LocalPage(const QString& program_dir, const char* file_name) {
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
  // Reached only by a value outside the four enumerators; the result is an empty URL.
  return {};
}

void OpenMenuLink(QWidget* parent, const WindowServices& services, MenuLink link) {
  const QUrl target =
      MenuLinkTarget(link, QCoreApplication::applicationDirPath(), services.addresses);
  if (services.open_url(target)) return;
  const QString page = target.isLocalFile() ? target.toLocalFile() : target.toString();
  ShowErrorBox(services.run_message_box, parent,
               ToSjis(QStringLiteral("ページ %1 を開けませんでした。"
                                     "ページを表示するブラウザがないか、起動できません。")
                          .arg(page)));
}

}  // namespace kanaboshi
