#include "predict/prediction.h"

#include <gtest/gtest.h>

#include <random>
#include <variant>

#include "data/format/str_to_int.h"
#include "data/io/error.h"
#include "data/text/shift_jis.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::TeamNameOf;

TEST(PredictMatchTest, CallsASideOnlyWhenItIsAheadByMoreThanTheMargin) {
  struct Case {
    int64_t home, away;
    int32_t margin;
    Pick pick;
  } cases[] = {
      {40, 30, 10, 9},
      {41, 30, 10, 1},
      {19, 30, 10, 2},
      {20, 30, 10, 9},
      {35, 28, 0, 1},
      {35, 28, 3, 1},
      {35, 28, 10, 9},
      {30, 30, 0, 9},
      {-3, -5, 0, 1},
      {-5, -3, 1, 2},
      {2147483647, -2147483647 - 1, 30, 1},  // no wrap at the 32-bit edges
      {2147483648, 2147483647, 0, 1},        // a home rating past the 32-bit range
      {-2147483648, 2147483647, 30, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PredictMatch(c.home, c.away, c.margin), c.pick)
        << c.home << " v " << c.away << " margin " << c.margin;
  }
}

TEST(PredictMatchTest, MarginsByLevel) {
  const int32_t margins[] = {0, 3, 10, 20, 30};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(RatingMargin(i), margins[i]);
  EXPECT_EQ(RatingMargin(-1), 0);
  EXPECT_EQ(RatingMargin(5), 0);
}

class LookUpRatingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table_[0] = {TeamNameOf("鹿島"), "30", "05"};
    table_[1] = {TeamNameOf("磐田"), "28", "02"};
    table_[2] = {TeamNameOf("柏"), "-5", " 2"};
  }
  void Play(size_t k, std::string_view home, std::string_view away) {
    home_[k] = TeamNameOf(home);
    away_[k] = TeamNameOf(away);
  }
  RatingTable table_;
  MatchNames home_, away_;
};

TEST_F(LookUpRatingsTest, RatesHomeSidesWithTheirBonusAndAwaySidesWithout) {
  Play(0, "鹿島", "磐田");
  Play(1, "磐田", "鹿島");
  Play(2, "柏", "鹿島");
  const MatchRatings r = RatingIndex(table_).LookUpRatings(home_, away_);
  EXPECT_EQ(r.home[0], 35);
  EXPECT_EQ(r.away[0], 28);
  EXPECT_EQ(r.home[1], 30);
  EXPECT_EQ(r.away[1], 30);
  EXPECT_EQ(r.home[2], -3);
  EXPECT_EQ(r.away[2], 30);  // a team in two matches is rated in both
  const Picks level1 = PredictRound(r, RatingMargin(0));
  const Picks level3 = PredictRound(r, RatingMargin(2));
  EXPECT_EQ(level1[0], 1);
  EXPECT_EQ(level3[0], 9);
  EXPECT_EQ(level1[1], 9);
  EXPECT_EQ(level3[2], 2);
}

TEST_F(LookUpRatingsTest, TheLaterSlotWinsAndUnknownTeamsGetAllThree) {
  table_[5] = {TeamNameOf("鹿島"), "10", "00"};
  Play(0, "鹿島", "磐田");
  home_[1] = TeamName(Utf8ToSjis("鹿島") + "  ");  // ASCII filling: another name
  away_[1] = TeamNameOf("磐田");
  const MatchRatings r = RatingIndex(table_).LookUpRatings(home_, away_);
  EXPECT_EQ(r.home[0], 10);
  EXPECT_FALSE(r.home[1].has_value());
  const Picks picks = PredictRound(r, 0);
  EXPECT_EQ(picks[0], 2);
  EXPECT_EQ(picks[1], 9);
  EXPECT_EQ(picks[12], 9);  // empty names match no slot, not even an empty one
}

TEST_F(LookUpRatingsTest, AddsHomePointsWithoutWrappingAtThe32BitLimit) {
  // Only a table made in code holds numbers this long; the file's are two
  // characters.
  table_[3] = {TeamNameOf("浦和"), "2147483647", "1"};
  table_[4] = {TeamNameOf("清水"), "-2147483648", "-1"};
  Play(0, "浦和", "浦和");
  Play(1, "清水", "浦和");
  const MatchRatings r = RatingIndex(table_).LookUpRatings(home_, away_);
  EXPECT_EQ(r.home[0], 2147483648);
  EXPECT_EQ(r.away[0], 2147483647);
  EXPECT_EQ(r.home[1], -2147483649);
  EXPECT_EQ(PredictRound(r, 0)[0], kHomeWin);
  EXPECT_EQ(PredictRound(r, 0)[1], kAwayWin);
}

TEST_F(LookUpRatingsTest, BadNumbersFailOnlyWhenAPlayingTeamNeedsThem) {
  table_[3] = {TeamNameOf("浦和"), "1 ", "xx"};
  table_[4] = {TeamNameOf("清水"), "20", "zz"};
  Play(0, "鹿島", "清水");  // 清水 plays away only: its home points are never read
  EXPECT_NO_THROW(RatingIndex(table_).LookUpRatings(home_, away_));
  Play(1, "浦和", "鹿島");
  try {
    RatingIndex(table_).LookUpRatings(home_, away_);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(SjisToUtf8(e.message()), "'1 ' は数値ではありません");
  }
}

// The lookup as the slots meet the matches, one by one: slow and plainly
// right. Returns the ratings, or the message of the error it raises.
std::variant<MatchRatings, std::string> ReferenceLookUp(const RatingTable& table,
                                                        const MatchNames& home,
                                                        const MatchNames& away) {
  MatchRatings r;
  try {
    for (const TeamRating& slot : table) {
      if (slot.name.empty()) continue;
      for (size_t k = 0; k < 13; ++k) {
        if (home[k] != slot.name) continue;
        // The base points first: of two bad numbers, theirs is the error.
        const int64_t base = StrToInt(slot.base_points);
        r.home[k] = base + StrToInt(slot.home_points);
      }
      for (size_t k = 0; k < 13; ++k) {
        if (away[k] == slot.name) r.away[k] = StrToInt(slot.base_points);
      }
    }
  } catch (const Error& e) {
    return e.message();
  }
  return r;
}

TEST(RatingIndexTest, AgreesWithTheSlotBySlotLookup) {
  // Besides team names, the empty name and names alike in all but one byte,
  // the last or the first.
  const TeamName names[] = {TeamNameOf("鹿島"), TeamNameOf("柏"),   TeamNameOf("磐田"),
                            TeamNameOf("浦和"), TeamName(),         TeamName("ABCDEF"),
                            TeamName("ABCDEG"), TeamName("BBCDEF"), TeamName("ABCDE ")};
  const std::string numbers[] = {"10",          "05", " 7", "-5", "2147483647",
                                 "-2147483648", "$F", "1 ", "xx", "  "};
  std::mt19937 random(20261215);
  auto pick = [&](const auto& pool) { return pool[random() % std::size(pool)]; };
  for (int trial = 0; trial < 3000; ++trial) {
    RatingTable table;
    for (TeamRating& slot : table) {
      // Mostly good numbers, so that lookups that succeed are common too.
      const bool bad = random() % 8 == 0;
      slot = {pick(names), bad ? pick(numbers) : numbers[random() % 6],
              bad ? pick(numbers) : numbers[random() % 6]};
    }
    MatchNames home, away;
    for (size_t k = 0; k < 13; ++k) {
      home[k] = pick(names);
      away[k] = pick(names);
    }
    const auto expected = ReferenceLookUp(table, home, away);
    try {
      const MatchRatings got = RatingIndex(table).LookUpRatings(home, away);
      ASSERT_TRUE(std::holds_alternative<MatchRatings>(expected)) << "trial " << trial;
      EXPECT_EQ(got.home, std::get<MatchRatings>(expected).home) << "trial " << trial;
      EXPECT_EQ(got.away, std::get<MatchRatings>(expected).away) << "trial " << trial;
    } catch (const Error& e) {
      ASSERT_TRUE(std::holds_alternative<std::string>(expected)) << "trial " << trial;
      EXPECT_EQ(e.message(), std::get<std::string>(expected)) << "trial " << trial;
    }
  }
}

}  // namespace
}  // namespace kanaboshi
