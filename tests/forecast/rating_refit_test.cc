#include "forecast/rating_refit.h"

#include <gtest/gtest.h>

#include "data/io/error.h"
#include "data/store/journaled_change.h"
#include "data/store/rating_file_edit.h"
#include "data/text/shift_jis.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::RatingLine;
using test_support::RoundLines;
using test_support::ScratchDir;
using test_support::Team;

// Each round repeats one match 13 times.
const std::string kRounds = RoundLines(32, {{"鹿島", "柏", '1'}}) +    // 鹿島 wins at home
                            RoundLines(33, {{"柏", "鹿島", '0'}}) +    // a draw at 柏
                            RoundLines(34, {{"鹿島", "磐田", '2'}}) +  // 磐田 wins away
                            RoundLines(35, {{"鹿島", "柏", '-'}});
const std::string kSpaceLine = std::string(10, ' ') + "\r\n";

class RatingRefitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("Kanaboshi.dat", RatingLine("鹿島", "50", "05") + kSpaceLine +
                                    RatingLine("柏", "20", "00") + RatingLine("磐田", "30", "03") +
                                    RatingLine("浦和", " 7", "-1"));
    dir_.Write("Toto.dat", kRounds);
  }
  // "name old old -> new new" per slot, "=" for a field that stays.
  static std::string Dump(const Refit& refit) {
    std::string dump = std::to_string(refit.from) + "-" + std::to_string(refit.to);
    for (const RefitSlot& slot : refit.teams) {
      dump += " " + SjisToUtf8(slot.name) + ":" +
              (slot.new_base ? std::to_string(*slot.new_base) : "=") + "," +
              (slot.new_home ? std::to_string(*slot.new_home) : "=");
    }
    return dump;
  }
  std::string Refusal(std::optional<int32_t> from, std::optional<int32_t> to) {
    try {
      RefitRatings(dir_.path(), from, to);
      return "no refusal";
    } catch (const Error& e) {
      return SjisToUtf8(e.message());
    }
  }
  ScratchDir dir_;
};

TEST_F(RatingRefitTest, ComputesTheRuleOverTheDecidedRounds) {
  // Rounds 32-34. 鹿島: 26 home matches for 39 points, 13 away for 13:
  // base 30 x 52/39 = 40, bonus 15 x (1.5 - 1) = 7.5, rounded up to 8.
  // 柏: 13 home matches for 13 points, 13 away for none: base 15, bonus 15.
  // 磐田: 13 away wins: base 90, its bonus stays (no home match).
  // 浦和 plays in none and keeps its line.
  const Refit refit = RefitRatings(dir_.path(), std::nullopt, std::nullopt);
  EXPECT_EQ(Dump(refit), "32-34 鹿島　:40,8 柏　　:15,15 磐田　:90,= 浦和　:=,=");
  EXPECT_EQ(refit.teams[0].old_base, "50");
  EXPECT_EQ(refit.teams[0].home_matches, 26);
  EXPECT_EQ(refit.teams[0].away_matches, 13);

  // Rounds 32-33: 鹿島 takes 3 a match at home, 1 away: bonus 30, kept at 15.
  EXPECT_EQ(Dump(RefitRatings(dir_.path(), 32, 33)),
            "32-33 鹿島　:60,15 柏　　:15,15 磐田　:=,= 浦和　:=,=");
  // Rounds 33-34: 鹿島 takes nothing at home, 1 away: bonus -15, kept at 0.
  EXPECT_EQ(Dump(RefitRatings(dir_.path(), 33, std::nullopt)),
            "33-34 鹿島　:15,0 柏　　:30,= 磐田　:90,= 浦和　:=,=");
  // An undecided round within the range counts for nothing.
  EXPECT_EQ(Dump(RefitRatings(dir_.path(), 34, 40)),
            "34-40 鹿島　:0,= 柏　　:=,= 磐田　:90,= 浦和　:=,=");
}

TEST_F(RatingRefitTest, WritesOnlyTheNewNumbersInPlace) {
  WriteRefit(dir_.path(), RefitRatings(dir_.path(), std::nullopt, std::nullopt));
  EXPECT_EQ(dir_.Read("Kanaboshi.dat"),
            RatingLine("鹿島", "40", "08") + kSpaceLine + RatingLine("柏", "15", "15") +
                RatingLine("磐田", "90", "03") + RatingLine("浦和", " 7", "-1"));
  EXPECT_EQ(dir_.Read("Kanaboshi.dat.bak"),
            RatingLine("鹿島", "50", "05") + kSpaceLine + RatingLine("柏", "20", "00") +
                RatingLine("磐田", "30", "03") + RatingLine("浦和", " 7", "-1"));
}

TEST_F(RatingRefitTest, RefusesRangesWithoutResults) {
  EXPECT_EQ(Refusal(31, std::nullopt),
            "回の範囲は 32 から 999 まで、始めが終わりより後にならないように指定します。");
  EXPECT_EQ(Refusal(33, 32), Refusal(31, std::nullopt));
  EXPECT_EQ(Refusal(32, 1000), Refusal(31, std::nullopt));
  EXPECT_EQ(Refusal(35, std::nullopt), "第35回から後に、13 試合すべてに結果の出た回がありません。");
  EXPECT_EQ(Refusal(35, 36), "第35回から第36回までに、結果の出た試合がありません。");
  dir_.Write("Toto.dat", RoundLines(32, {{"鹿島", "柏", 'x'}}));
  EXPECT_EQ(Refusal(std::nullopt, std::nullopt), "'x' は数値ではありません");
}

TEST_F(RatingRefitTest, AWriteRefusesAFileThatChangedOrNumbersOutOfRange) {
  const Refit refit = RefitRatings(dir_.path(), std::nullopt, std::nullopt);
  const std::string changed = RatingLine("鹿島", "50", "05") + RatingLine("磐田", "30", "03");
  dir_.Write("Kanaboshi.dat", changed);
  try {
    WriteRefit(dir_.path(), refit);
    FAIL() << "no refusal";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), kChangedSinceRead);
  }
  try {
    WriteSlotPoints(dir_.path(), {{Team("鹿島"), 30, std::nullopt, std::nullopt, std::nullopt},
                                  {Team("柏"), 30, std::nullopt, std::nullopt, std::nullopt}});
    FAIL() << "no refusal";
  } catch (const Error& e) {
    EXPECT_EQ(SjisToUtf8(e.message()),
              "Kanaboshi.dat の 2 チーム目が「柏」ではありません。ファイルが読み込んだ後に変わって"
              "います。");
  }
  for (int32_t points : {-10, 100}) {
    EXPECT_THROW(WriteSlotPoints(dir_.path(), {{Team("鹿島"), points, std::nullopt, std::nullopt,
                                                std::nullopt}}),
                 Error);
  }
  EXPECT_EQ(dir_.Read("Kanaboshi.dat"), changed);
  EXPECT_FALSE(dir_.Exists("Kanaboshi.dat.bak"));
  WriteSlotPoints(dir_.path(), {{Team("鹿島"), -9, 99, std::nullopt, std::nullopt}});
  EXPECT_EQ(dir_.Read("Kanaboshi.dat"),
            RatingLine("鹿島", "-9", "99") + RatingLine("磐田", "30", "03"));
}

}  // namespace
}  // namespace kanaboshi
