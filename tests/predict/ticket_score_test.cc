#include "predict/ticket_score.h"

#include <gtest/gtest.h>

#include <random>

namespace kanaboshi {
namespace {

constexpr int32_t kUndecided = 99;

TEST(MatchMarksTest, PicksAndTextsMarkTheSameOutcomes) {
  struct Case {
    MatchMarks marks;
    const char* text;
    int count;
    std::array<bool, 4> covers;  // results 1, 0, 2 and undecided
  };
  const Case cases[] = {
      {MatchMarks(kHomeWin), "1", 1, {true, false, false, false}},
      {MatchMarks(kDraw), "0", 1, {false, true, false, false}},
      {MatchMarks(kAwayWin), "2", 1, {false, false, true, false}},
      {MatchMarks(kAllThree), "102", 3, {true, true, true, true}},
      {MatchMarks("10"), "10", 2, {true, true, false, false}},
      {MatchMarks("12"), "12", 2, {true, false, true, false}},
      {MatchMarks("02"), "02", 2, {false, true, true, false}},
      {MatchMarks("201"), "102", 3, {true, true, true, true}},
      {MatchMarks(""), "", 0, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.marks.Text(), c.text) << c.text;
    EXPECT_EQ(c.marks.count(), c.count) << c.text;
    EXPECT_EQ(MatchMarks(c.marks.Text()), c.marks) << c.text;
    const int32_t results[] = {1, 0, 2, kUndecided};
    for (size_t r = 0; r < 4; ++r) EXPECT_EQ(c.marks.Covers(results[r]), c.covers[r]) << c.text;
  }
}

// Every match decided 1, singles on the results unless a case says otherwise;
// prizes far enough apart that each class's lines can be read off the sum.
RoundFigures HomeWinsCard() {
  RoundFigures card;
  card.round = 40;
  card.result.fill(1);
  card.first_prize = 1'000'000;
  card.second_prize = 10'000;
  card.third_prize = 100;
  return card;
}

TEST(ScoreMarksTest, PaysTheBestLineOnceAndEveryWinningLine) {
  struct Case {
    const char* what;
    std::vector<std::pair<size_t, const char*>> marks;  // match 0-12, its marks
    std::vector<std::pair<size_t, int32_t>> results;    // against the 1s
    int32_t hits, prize_class;
    int64_t combinations, payout, payout_all;
  };
  const Case cases[] = {
      {"13 right", {}, {}, 13, 1, 1, 1'000'000, 1'000'000},
      {"a right double", {{0, "10"}}, {}, 13, 1, 2, 1'000'000, 1'010'000},
      {"a right triple", {{0, "102"}}, {}, 13, 1, 3, 1'000'000, 1'020'000},
      {"two right triples", {{0, "102"}, {5, "102"}}, {}, 13, 1, 9, 1'000'000, 1'040'400},
      {"a missed double", {{3, "02"}}, {}, 12, 2, 2, 10'000, 20'000},
      {"a triple on a 2", {{3, "102"}}, {{3, 2}}, 13, 1, 3, 1'000'000, 1'020'000},
      {"a right triple and a missed double", {{0, "102"}, {3, "02"}}, {}, 12, 2, 6, 10'000, 20'400},
      {"two missed doubles", {{3, "02"}, {4, "02"}}, {}, 11, 3, 4, 100, 400},
      {"a missed single and a missed double", {{3, "2"}, {4, "02"}}, {}, 11, 3, 2, 100, 200},
      {"three misses", {{3, "2"}, {4, "02"}, {5, "0"}}, {}, 10, 0, 2, 0, 0},
      {"undecided under a triple", {{6, "102"}}, {{6, kUndecided}}, 13, 1, 3, 1'000'000, 1'020'000},
      {"undecided under a double", {{6, "12"}}, {{6, kUndecided}}, 12, 2, 2, 10'000, 20'000},
      {"undecided under a single", {{6, "1"}}, {{6, kUndecided}}, 12, 2, 1, 10'000, 10'000},
  };
  for (const Case& c : cases) {
    RoundFigures card = HomeWinsCard();
    for (const auto& [k, result] : c.results) card.result[k] = result;
    TicketLines marks;
    marks.fill(MatchMarks(kHomeWin));
    for (const auto& [k, text] : c.marks) marks[k] = MatchMarks(text);
    const TicketScore score = ScoreMarks(card, marks);
    EXPECT_EQ(score.hits, c.hits) << c.what;
    EXPECT_EQ(score.prize_class, c.prize_class) << c.what;
    EXPECT_EQ(score.combinations, c.combinations) << c.what;
    EXPECT_EQ(score.stake, 100 * c.combinations) << c.what;
    EXPECT_EQ(score.payout, c.payout) << c.what;
    EXPECT_EQ(PayoutOfEveryLine(card, marks), c.payout_all) << c.what;
  }
}

// The prize of every combination of `marks`, one by one: the obvious count
// that PayoutOfEveryLine must equal. Results here are all decided.
int64_t PayoutOfEveryCombination(const RoundFigures& card, const TicketLines& marks) {
  std::array<std::string, 13> texts;
  for (size_t k = 0; k < 13; ++k) texts[k] = marks[k].Text();
  const int64_t prizes[] = {card.first_prize, card.second_prize, card.third_prize};
  int64_t payout = 0;
  std::array<size_t, 13> choice{};
  for (;;) {
    int misses = 0;
    for (size_t k = 0; k < 13; ++k) misses += texts[k][choice[k]] != '0' + card.result[k];
    if (misses < 3) payout += prizes[misses];
    size_t k = 0;
    while (k < 13 && ++choice[k] == texts[k].size()) choice[k++] = 0;
    if (k == 13) return payout;
  }
}

// Tickets near the results, so that most trials reach 11 to 13 right with
// doubles and triples that are right and wrong.
TEST(ScoreMarksTest, EveryLinePaysWhatTheLinesOneByOnePay) {
  const char* const kMarks[] = {"1", "0", "2", "10", "12", "02", "102"};
  std::mt19937 random(11);
  std::uniform_int_distribution<int> result_choice(0, 2), mark_choice(0, 6), chance(0, 99);
  int paying = 0;
  for (int trial = 0; trial < 300; ++trial) {
    RoundFigures card = HomeWinsCard();
    TicketLines marks;
    for (size_t k = 0; k < 13; ++k) {
      card.result[k] = result_choice(random);
      const int roll = chance(random);
      // Mostly the result alone; some matches any marks, right or wrong.
      marks[k] = roll < 75 ? MatchMarks(card.result[k]) : MatchMarks(kMarks[mark_choice(random)]);
    }
    const int64_t expected = PayoutOfEveryCombination(card, marks);
    EXPECT_EQ(PayoutOfEveryLine(card, marks), expected) << trial;
    EXPECT_LE(ScoreMarks(card, marks).payout, expected) << trial;
    paying += expected > 0;
  }
  // The trials are only worth their count if many of them win something.
  EXPECT_GT(paying, 150);
}

}  // namespace
}  // namespace kanaboshi
