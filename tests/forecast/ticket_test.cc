/*
 * Checks BestTicket and MostLikelyMarks against answers found the slow way. A seeded or uniform
 * round of chances goes to both BestTicket and SearchEveryTicket, which must agree on cost, chance
 * and the number of marks on each match. Covered turns the reference's mark counts into chances,
 * and EveryPatternOfMisses turns those into a second source for p13, p12plus and p11plus. Further
 * tests fix the tie rules and the smallest and largest budgets.
 */
#include "forecast/ticket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace kanaboshi {
namespace {

constexpr int kMatches = 13;

double Covered(const OutcomeProbabilities& p, int marks) {
  if (marks == 3) return 1;
  OutcomeProbabilities sorted = p;
  std::sort(sorted.begin(), sorted.end(), std::greater<>());
  return marks == 1 ? sorted[0] : sorted[0] + sorted[1];
}

struct Reference {
  std::array<int, kMatches> counts{};
  int64_t cost = 0;
  // Below every real chance, so the first ticket within the budget replaces it and is not taken
  // for a tie.
  double chance = -1;
};

// Every one of the 3^13 choices of mark counts, in order from match 1 on,
// keeping the first of the best: slow, and plainly what the search must find.
Reference SearchEveryTicket(const RoundProbabilities& p, int64_t budget) {
  // Index 0 of each row stays unset; mark counts run from 1 to 3.
  std::array<std::array<double, 4>, kMatches> covered;
  for (int k = 0; k < kMatches; ++k) {
    for (int m = 1; m <= 3; ++m) covered[k][m] = Covered(p[k], m);
  }
  Reference best;
  std::array<int, kMatches> counts;
  counts.fill(1);
  for (;;) {
    int64_t combinations = 1;
    double chance = 1;
    for (int k = 0; k < kMatches; ++k) {
      combinations *= counts[k];
      chance *= covered[k][counts[k]];
    }
    const int64_t cost = 100 * combinations;
    // Equal products can differ in their last bits, so nearness counts as a tie. A tie replaces
    // the best only when cheaper; at equal cost the earlier ticket stays, which has fewer marks on
    // the earlier matches.
    const bool tie = std::abs(chance - best.chance) <= 1e-12 * chance;
    if (cost <= budget && (tie ? cost < best.cost : chance > best.chance)) {
      best = {counts, cost, chance};
    }
    // Counts like an odometer with the last match turning fastest: trailing 3s go back to 1 and
    // the match before them gains a mark, so 1, 3 becomes 2, 1. When all are 3, k ends at -1 and
    // the search is over.
    int k = kMatches - 1;
    while (k >= 0 && counts[k] == 3) counts[k--] = 1;
    if (k < 0) break;
    ++counts[k];
  }
  return best;
}

// The chances that at most 0, 1 and 2 of the matches are missed, from every
// pattern of covered and missed matches.
std::array<double, 3> EveryPatternOfMisses(const std::array<double, kMatches>& covered) {
  std::array<double, 3> at_most{};
  for (int pattern = 0; pattern < (1 << kMatches); ++pattern) {
    double chance = 1;
    int misses = 0;
    for (int k = 0; k < kMatches; ++k) {
      const bool missed = (pattern >> k) & 1;
      chance *= missed ? 1 - covered[k] : covered[k];
      misses += missed;
    }
    // The sums are cumulative: one miss adds to at_most[1] and at_most[2], three or more add to
    // none.
    for (int j = misses; j < 3; ++j) at_most[j] += chance;
  }
  return at_most;
}

RoundProbabilities RandomRound(unsigned seed) {
  std::mt19937 random(seed);
  // Weights from 0.05 up keep every chance above 0.05 / 2.05, about 0.024, after scaling to a sum
  // of 1.
  std::uniform_real_distribution<double> weight(0.05, 1);
  RoundProbabilities p;
  for (auto& match : p) {
    for (double& chance : match) chance = weight(random);
    const double sum = match[0] + match[1] + match[2];
    for (double& chance : match) chance /= sum;
  }
  return p;
}

RoundProbabilities SameForEveryMatch(const OutcomeProbabilities& match) {
  RoundProbabilities p;
  p.fill(match);
  return p;
}

TEST(BestTicketTest, FindsWhatTryingEveryTicketFinds) {
  const std::vector<RoundProbabilities> rounds = {RandomRound(1), RandomRound(2),
                                                  SameForEveryMatch({0.43, 0.25, 0.32})};
  for (size_t r = 0; r < rounds.size(); ++r) {
    // 299 pays for two lines but not three. 1000 pays for ten, yet line counts are products of 1,
    // 2 and 3, so nine is the most it can use.
    for (const int64_t budget : {100, 299, 1000, 8100, 10000, 100000, 1000000}) {
      const auto ticket = BestTicket(rounds[r], budget);
      ASSERT_TRUE(ticket);
      const Reference reference = SearchEveryTicket(rounds[r], budget);
      std::array<double, kMatches> covered;
      for (int k = 0; k < kMatches; ++k) {
        EXPECT_EQ(ticket->marks[k].size(), static_cast<size_t>(reference.counts[k]))
            << "round " << r << ", budget " << budget << ", match " << k + 1;
        covered[k] = Covered(rounds[r][k], reference.counts[k]);
      }
      EXPECT_EQ(ticket->cost, reference.cost) << "round " << r << ", budget " << budget;
      EXPECT_EQ(ticket->cost, 100 * ticket->combinations);
      EXPECT_LE(ticket->cost, budget);
      const auto misses = EveryPatternOfMisses(covered);
      EXPECT_NEAR(ticket->p13, reference.chance, 1e-12);
      EXPECT_NEAR(ticket->p13, misses[0], 1e-12);
      EXPECT_NEAR(ticket->p12plus, misses[1], 1e-12);
      EXPECT_NEAR(ticket->p11plus, misses[2], 1e-12);
    }
  }
}

TEST(BestTicketTest, EqualMatchesTakeTheirExtraMarksLast) {
  // Every match alike: which two get the doubles is a tie, broken toward
  // fewer marks on the earlier matches.
  const auto ticket = BestTicket(SameForEveryMatch({0.43, 0.25, 0.32}), 400);
  ASSERT_TRUE(ticket);
  // Two doubles multiply the chance by (0.75 / 0.43)², about 3.04, while one triple gives only 1 /
  // 0.43, about 2.33.
  for (int k = 0; k < 11; ++k) EXPECT_EQ(ticket->marks[k], "1") << k + 1;
  EXPECT_EQ(ticket->marks[11], "12");
  EXPECT_EQ(ticket->marks[12], "12");
  EXPECT_EQ(ticket->cost, 400);
}

TEST(BestTicketTest, BudgetsAtTheEnds) {
  const RoundProbabilities p = RandomRound(3);
  EXPECT_FALSE(BestTicket(p, 99));
  EXPECT_FALSE(BestTicket(p, -100));
  const auto one = BestTicket(p, 100);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->combinations, 1);
  // More than the full ticket needs: 3^13 lines at 100 each come to 159,432,300.
  const auto everything = BestTicket(p, 1'000'000'000);
  ASSERT_TRUE(everything);
  for (const std::string& marks : everything->marks) EXPECT_EQ(marks, "102");
  EXPECT_EQ(everything->combinations, 1594323);
  EXPECT_DOUBLE_EQ(everything->p13, 1);
}

TEST(MostLikelyMarksTest, TiesGoInTheOrderOneDrawTwo) {
  struct Case {
    OutcomeProbabilities p;
    int count;
    const char* marks;
  };
  // Chances stand in the order home, draw, away. The last case shows that marks are written in the
  // fixed order 1, 0, 2 and not by chance.
  const Case cases[] = {
      {{0.5, 0.3, 0.2}, 1, "1"},
      {{0.2, 0.3, 0.5}, 1, "2"},
      {{0.2, 0.5, 0.3}, 2, "02"},
      {{0.5, 0.2, 0.3}, 2, "12"},
      {{1.0 / 3, 1.0 / 3, 1.0 / 3}, 1, "1"},
      {{1.0 / 3, 1.0 / 3, 1.0 / 3}, 2, "10"},
      {{0.2, 0.4, 0.4}, 1, "0"},
      {{0.4, 0.2, 0.4}, 1, "1"},
      {{0.1, 0.2, 0.7}, 3, "102"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MostLikelyMarks(c.p, c.count), c.marks)
        << c.p[0] << " " << c.p[1] << " " << c.p[2] << " x" << c.count;
  }
}

}  // namespace
}  // namespace kanaboshi
