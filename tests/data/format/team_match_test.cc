// Days of the calendar, and names from outside matched to the teams on file
// directly and through their aliases.
#include "data/format/team_match.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/format/calendar_date.h"
#include "data/text/shift_jis.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::Team;

TEST(CalendarDateTest, ReadsOnlyDaysTheCalendarHas) {
  const struct {
    std::string_view text;
    std::optional<CalendarDate> date;
  } cases[] = {
      {"2003-03-21", CalendarDate{2003, 3, 21}},
      {"2004-02-29", CalendarDate{2004, 2, 29}},  // a leap year
      {"2000-02-29", CalendarDate{2000, 2, 29}},
      {"2003-02-29", std::nullopt},
      {"1900-02-29", std::nullopt},  // a century is no leap year
      {"2003-02-30", std::nullopt},
      {"2003-04-31", std::nullopt},
      {"2003-13-01", std::nullopt},
      {"2003-00-10", std::nullopt},
      {"2003-01-00", std::nullopt},
      {"0000-01-01", std::nullopt},
      {"2003-3-21", std::nullopt},
      {"2003/03/21", std::nullopt},
      {"2003-03-21 ", std::nullopt},
      {"2003-03-+1", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(CalendarDate::Parse(c.text), c.date) << c.text;
  EXPECT_EQ((CalendarDate{2003, 3, 1}).Format(), "2003-03-01");
  EXPECT_LT((CalendarDate{2003, 12, 31}), (CalendarDate{2004, 1, 1}));
  EXPECT_LT((CalendarDate{2003, 2, 28}), (CalendarDate{2003, 3, 1}));
}

TEST(TeamMatchTest, NamesFindTheirTeamDirectlyThenThroughAnAlias) {
  const std::vector<std::string> filed = {Team("Ｆ東京"), Team("横浜Ｍ"), Team("Ｇ大阪")};
  TeamAliases aliases;
  ASSERT_TRUE(aliases.Add(Utf8ToSjis("FC東京"), Team("Ｆ東京")));
  ASSERT_TRUE(aliases.Add(Utf8ToSjis("横浜F・マリノス"), Team("横浜Ｍ")));
  // The same alias in another width for the same team is no conflict...
  EXPECT_TRUE(aliases.Add(Utf8ToSjis("ＦＣ東京"), Team("Ｆ東京")));
  // ...for another team it is, and the first stays.
  EXPECT_FALSE(aliases.Add(Utf8ToSjis("fc東京"), Team("Ｇ大阪")));
  const struct {
    std::string_view name;
    std::optional<std::string> team;
  } cases[] = {
      {"F東京", Team("Ｆ東京")},
      {"FC東京", Team("Ｆ東京")},
      {"ＦＣ東京", Team("Ｆ東京")},
      {" fc東京　", Team("Ｆ東京")},
      {"横浜F・マリノス", Team("横浜Ｍ")},
      {"横浜ｆ・マリノス", Team("横浜Ｍ")},
      {"G大阪", Team("Ｇ大阪")},
      {"ガンバ大阪", std::nullopt},
      {"東京", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchTeamName(Utf8ToSjis(c.name), filed, aliases), c.team) << c.name;
}

}  // namespace
}  // namespace kanaboshi
