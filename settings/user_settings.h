// The user's settings file: the three web addresses the program uses, read
// by both the window and the command line. INI format, in the standard
// configuration folder ($XDG_CONFIG_HOME/Kanaboshi/kanaboshi.ini, by default
// ~/.config/Kanaboshi/kanaboshi.ini). Only the analysis menu writes to it,
// its own group (analysis_settings.h).
#ifndef KANABOSHI_SETTINGS_USER_SETTINGS_H_
#define KANABOSHI_SETTINGS_USER_SETTINGS_H_

#include <string>
#include <vector>

namespace kanaboshi {

struct WebAddresses {
  std::string team_page_host;        // scheme, host and port of the team pages
  std::string support_page_address;  // opened by the support page's menu entry
  std::string home_page_address;     // opened by the home page's menu entry
};

// The built-in values, set when the program is built.
WebAddresses DefaultWebAddresses();

struct LoadedSettings {
  WebAddresses addresses;
  std::vector<std::string> warnings;  // UTF-8, one per value ignored
};

// The user's settings file in the standard configuration folder.
std::string UserSettingsPath();

// Reads `TeamPageHost`, `SupportPageAddress` and `HomePageAddress` from the
// INI file at `path`. A missing file or key keeps the built-in value; a value
// that is not an http or https address with a host is ignored with a warning.
LoadedSettings LoadUserSettings(const std::string& path = UserSettingsPath());

}  // namespace kanaboshi

#endif  // KANABOSHI_SETTINGS_USER_SETTINGS_H_
