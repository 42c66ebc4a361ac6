#include "data/format/team_index.h"

#include <gtest/gtest.h>

#include <set>

#include "data/text/shift_jis.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::Team;

TEST(TeamIndexTest, FindsEachNameOfTheTableWholeAtAPlaceOfItsOwn) {
  const std::string ascii_filled = Utf8ToSjis("鹿島") + "  ";
  RatingTable table;
  table[0] = {Team("鹿島"), "30", "05"};
  table[1] = {ascii_filled, "10", "00"};  // another name than 鹿島 filled with 0x81 0x40
  table[3] = {Team("柏"), "20", "01"};    // after an empty slot
  table[5] = {Team("鹿島"), "10", "00"};  // a name in two slots
  const TeamIndex index(table);
  EXPECT_EQ(index.size(), 3u);

  std::set<size_t> places;
  for (const std::string& name : {Team("鹿島"), ascii_filled, Team("柏")}) {
    const std::optional<size_t> place = index.Find(name);
    ASSERT_TRUE(place.has_value()) << SjisToUtf8(name);
    EXPECT_LT(*place, index.size());
    places.insert(*place);
  }
  EXPECT_EQ(places.size(), 3u);
  // Whole names only: not the empty name of an empty slot, nor one cut short or longer.
  const std::string others[] = {"", Utf8ToSjis("柏"), Team("柏") + " ", Team("磐田")};
  for (const std::string& name : others)
    EXPECT_FALSE(index.Find(name).has_value()) << SjisToUtf8(name);
}

TEST(TeamIndexTest, ATableOfEmptySlotsHoldsNoName) {
  const TeamIndex index{RatingTable{}};
  EXPECT_EQ(index.size(), 0u);
  EXPECT_FALSE(index.Find("").has_value());
  EXPECT_FALSE(index.Find(Team("鹿島")).has_value());
}

}  // namespace
}  // namespace kanaboshi
