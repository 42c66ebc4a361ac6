#include "screens/analysis_request.h"

#include <gtest/gtest.h>

#include "data/text/shift_jis.h"
#include "forecast/strategy_backtest.h"

namespace kanaboshi {
namespace {

// One table for every place a budget is read: the rule itself and the
// strategy text that carries a budget.
TEST(AnalysisRequestTest, BudgetIsAWholeNumberOfCombinationsUpToAMillionYen) {
  const struct {
    int64_t yen;
    bool taken;
  } cases[] = {
      {-100, false},      {0, false},
      {99, false},        {100, true},
      {150, false},       {199, false},
      {200, true},        {1'000, true},
      {999'900, true},    {999'950, false},
      {1'000'000, true},  {1'000'050, false},
      {1'000'100, false}, {1'000'000'000'000, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsTicketBudget(c.yen), c.taken) << c.yen;
    EXPECT_EQ(Strategy::Parse("budget:" + std::to_string(c.yen)).has_value(), c.taken) << c.yen;
  }
  EXPECT_EQ(SjisToUtf8(BudgetRefusal()), "予算は 100～1,000,000 円、100 円単位です。");
}

TEST(AnalysisRequestTest, TrainingWindowIsEveryRoundOrFiveToTwoHundred) {
  const struct {
    int64_t rounds;
    bool taken;
  } cases[] = {
      {-1, false}, {0, true},   {1, false},   {4, false},   {5, true},
      {20, true},  {200, true}, {201, false}, {999, false}, {1'000, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTrainingWindow(c.rounds), c.taken) << c.rounds;
  EXPECT_EQ(SjisToUtf8(TrainingWindowRefusal()), "学習期間は 0（全期間）か 5～200 回です。");
}

// Rounds 32 to 34, as a walk over a short round card file holds them.
WalkForward ThreeRounds() {
  WalkForward walk;
  for (int32_t round = 32; round <= 34; ++round) {
    walk.rounds.emplace_back().round = round;
    walk.forecasts.emplace_back().round = round;
  }
  return walk;
}

// The message of what ForecastRoundIndex throws, "-" when it throws nothing,
// with "(not on file)" after it when it is a RoundNotOnFile.
std::string Refusal(const WalkForward& walk, std::optional<int32_t> asked) {
  try {
    ForecastRoundIndex(walk, asked);
    return "-";
  } catch (const RoundNotOnFile& e) {
    return SjisToUtf8(e.message()) + " (not on file)";
  } catch (const Error& e) {
    return SjisToUtf8(e.message());
  }
}

TEST(AnalysisRequestTest, RoundIsTheOneAskedOrTheLastAndNeverAnother) {
  const WalkForward walk = ThreeRounds();
  EXPECT_EQ(ForecastRoundIndex(walk, std::nullopt), 2u);
  EXPECT_EQ(ForecastRoundIndex(walk, 32), 0u);
  EXPECT_EQ(ForecastRoundIndex(walk, 33), 1u);
  EXPECT_EQ(ForecastRoundIndex(walk, 34), 2u);
  EXPECT_EQ(Refusal(walk, 35), "第35回はファイルにありません。 (not on file)");
  EXPECT_EQ(Refusal(walk, 31), "第31回はファイルにありません。 (not on file)");
  const WalkForward empty;
  EXPECT_EQ(Refusal(empty, std::nullopt), "Toto.dat に第32回からの回がありません。");
  EXPECT_EQ(Refusal(empty, 32), "第32回はファイルにありません。 (not on file)");
}

}  // namespace
}  // namespace kanaboshi
