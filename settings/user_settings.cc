/*
 * Provides the three web addresses, starting from the built-in values and replacing them key by
 * key from the settings file. A rejected entry leaves its built-in value in place and adds a
 * warning, so a partly wrong file still yields a full set.
 */
#include "settings/user_settings.h"

#include <QSettings>
#include <QString>
#include <QUrl>

namespace kanaboshi {
namespace {

bool IsWebAddress(const QString& text) {
  // Strict mode refuses malformed text that the default mode would try to repair.
  const QUrl url(text, QUrl::StrictMode);
  return url.isValid() &&
         (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
         !url.host().isEmpty();
}

// Replaces `*value` with the file's value of `key` when that is a web address.
void ReadAddress(const QSettings& file, const char* key, std::string* value,
                 std::vector<std::string>* warnings) {
  const QString name = QString::fromLatin1(key);
  // An absent key passes silently, while a key with an empty value fails the check below and is
  // reported.
  if (!file.contains(name)) return;
  const QString text = file.value(name).toString().trimmed();
  if (IsWebAddress(text)) {
    *value = text.toStdString();
    return;
  }
  warnings->push_back(file.fileName().toStdString() + ": " + key + " '" + text.toStdString() +
                      "' is not an http or https address; using " + *value);
}

}  // namespace

WebAddresses DefaultWebAddresses() {
  // Follows the field order of WebAddresses; swapped strings would still compile.
  return {KANABOSHI_TEAM_PAGE_HOST, KANABOSHI_SUPPORT_PAGE_ADDRESS, KANABOSHI_HOME_PAGE_ADDRESS};
}

std::string UserSettingsPath() {
  // Built just to learn the path; nothing is set, so nothing is written.
  const QSettings file(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kanaboshi"),
                       QStringLiteral("kanaboshi"));
  return file.fileName().toStdString();
}

LoadedSettings LoadUserSettings(const std::string& path) {
  LoadedSettings loaded{DefaultWebAddresses(), {}};
  const QSettings file(QString::fromStdString(path), QSettings::IniFormat);
  ReadAddress(file, "TeamPageHost", &loaded.addresses.team_page_host, &loaded.warnings);
  ReadAddress(file, "SupportPageAddress", &loaded.addresses.support_page_address, &loaded.warnings);
  ReadAddress(file, "HomePageAddress", &loaded.addresses.home_page_address, &loaded.warnings);
  return loaded;
}

}  // namespace kanaboshi
