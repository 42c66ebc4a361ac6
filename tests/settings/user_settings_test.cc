/*
 * Checks how the three web addresses are read from the ini file: a value is taken only when it is
 * a usable http or https address, and otherwise the built-in one stays and a warning is added.
 * Keys are judged one by one, so a bad value does not spoil its neighbours.
 */
#include "settings/user_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::ScratchDir;

TEST(UserSettingsTest, MissingFileKeepsTheBuiltInValues) {
  ScratchDir dir;
  const LoadedSettings loaded = LoadUserSettings((dir.path() / "none.ini").string());
  const WebAddresses defaults = DefaultWebAddresses();
  EXPECT_EQ(loaded.addresses.team_page_host, defaults.team_page_host);
  EXPECT_EQ(loaded.addresses.support_page_address, defaults.support_page_address);
  EXPECT_EQ(loaded.addresses.home_page_address, defaults.home_page_address);
  // A file that is not there is a normal state, not a fault to warn about.
  EXPECT_TRUE(loaded.warnings.empty());
}

TEST(UserSettingsTest, TakesWebAddressesAndIgnoresAnythingElse) {
  struct Case {
    const char* value;
    bool taken;
  };
  const Case cases[] = {
      {"http://127.0.0.1:9090", true},
      {"https://pages.example/team/", true},
      {"  https://pages.example  ", true},  // the file's spaces around a value are not part of it
      {"ftp://pages.example", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"pages.example", false},
      {"http://", false},
      {"", false},
  };
  ScratchDir dir;
  int n = 0;
  for (const Case& c : cases) {
    // A fresh name for each case, so that no load sees an earlier case's file.
    const std::string name = "case" + std::to_string(n++) + ".ini";
    const std::string value = c.value;
    // The quotes carry the outer spaces of the padded case into the value itself; the same value
    // goes to all three keys.
    const auto path =
        dir.Write(name, "[General]\nTeamPageHost=\"" + value + "\"\nSupportPageAddress=\"" + value +
                            "\"\nHomePageAddress=\"" + value + "\"\n");
    const LoadedSettings loaded = LoadUserSettings(path.string());
    const WebAddresses defaults = DefaultWebAddresses();
    std::string trimmed = value;
    // For an empty value both searches give npos: the first erase then removes nothing from an
    // empty string, and npos + 1 wraps to 0, which is a valid start for the second.
    trimmed.erase(0, trimmed.find_first_not_of(' '));
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    EXPECT_EQ(loaded.addresses.team_page_host, c.taken ? trimmed : defaults.team_page_host)
        << c.value;
    EXPECT_EQ(loaded.addresses.support_page_address,
              c.taken ? trimmed : defaults.support_page_address)
        << c.value;
    EXPECT_EQ(loaded.addresses.home_page_address, c.taken ? trimmed : defaults.home_page_address)
        << c.value;
    // One warning for each refused key. The check is an ASSERT because warnings[0] is read next.
    ASSERT_EQ(loaded.warnings.size(), c.taken ? 0u : 3u) << c.value;
    if (!c.taken) {
      EXPECT_NE(loaded.warnings[0].find("TeamPageHost"), std::string::npos);
    }
  }
}

TEST(UserSettingsTest, EachKeyStandsAlone) {
  ScratchDir dir;
  const auto path = dir.Write(
      "one.ini", "[General]\nHomePageAddress=https://maker.example/\nTeamPageHost=nope\n");
  const LoadedSettings loaded = LoadUserSettings(path.string());
  EXPECT_EQ(loaded.addresses.home_page_address, "https://maker.example/");
  EXPECT_EQ(loaded.addresses.team_page_host, DefaultWebAddresses().team_page_host);
  EXPECT_EQ(loaded.addresses.support_page_address, DefaultWebAddresses().support_page_address);
  // The refused host warns; the support page address, which is merely absent, takes its default
  // silently.
  EXPECT_EQ(loaded.warnings.size(), 1u);
}

TEST(UserSettingsTest, TheFileLiesInTheConfigurationFolder) {
  const std::string path = UserSettingsPath();
  // Only the tail is compared, since the folder above it depends on the user's environment.
  EXPECT_NE(path.find("Kanaboshi/kanaboshi.ini"), std::string::npos) << path;
}

}  // namespace
}  // namespace kanaboshi
