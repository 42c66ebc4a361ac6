#include "data/format/team_index.h"

#include <gtest/gtest.h>

#include <set>

#include "data/text/shift_jis.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::Team;
using test_support::TeamNameOf;

TEST(TeamIndexTest, FindsEachNameOfTheTableWholeAtAPlaceOfItsOwn) {
  const TeamName ascii_filled(Utf8ToSjis("鹿島") + "  ");
  RatingTable table;
  table[0] = {TeamNameOf("鹿島"), "30", "05"};
  table[1] = {ascii_filled, "10", "00"};        // another name than 鹿島 filled with 0x81 0x40
  table[3] = {TeamNameOf("柏"), "20", "01"};    // after an empty slot
  table[5] = {TeamNameOf("鹿島"), "10", "00"};  // a name in two slots
  const TeamIndex index(table);
  EXPECT_EQ(index.size(), 3u);

  std::set<size_t> places;
  for (const TeamName& name : {TeamNameOf("鹿島"), ascii_filled, TeamNameOf("柏")}) {
    const std::optional<size_t> place = index.Find(name);
    ASSERT_TRUE(place.has_value()) << SjisToUtf8(name);
    EXPECT_LT(*place, index.size());
    places.insert(*place);
  }
  EXPECT_EQ(places.size(), 3u);
  // Whole names only: not the empty name of an empty slot, nor one alike in
  // all but its last byte.
  const TeamName others[] = {TeamName(), TeamName(Team("柏").substr(0, 5) + " "),
                             TeamName(Utf8ToSjis("鹿島") + " \x40"), TeamNameOf("磐田")};
  for (const TeamName& name : others)
    EXPECT_FALSE(index.Find(name).has_value()) << SjisToUtf8(name);
}

TEST(TeamIndexTest, ATableOfEmptySlotsHoldsNoName) {
  const TeamIndex index{RatingTable{}};
  EXPECT_EQ(index.size(), 0u);
  EXPECT_FALSE(index.Find(TeamName()).has_value());
  EXPECT_FALSE(index.Find(TeamNameOf("鹿島")).has_value());
}

}  // namespace
}  // namespace kanaboshi
