/*
 * Checks what a line or a ticket can expect to win from a round, given its sales, carry-over, cap
 * and the public's shares. The library's results are set beside slow, direct counts: ExactlyWrong
 * lists the wrong matches, BruteTakings sums over the number of other winners, and BruteReturn
 * walks through every outcome. BruteReturn itself calls PrizeClassesOf, OtherLines,
 * PublicErrorChances and ExpectedTakings, so its verdict on LineValue and TicketReturn is only as
 * good as the earlier tests of those four. The later tests in turn use LineValue to judge
 * SummaryOfLine, BestLine and ValueOfRound.
 */
#include "forecast/pools_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "data/io/error.h"
#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"
#include "tests/forecast/plausible_round.h"

namespace kanaboshi {
namespace {

constexpr int kN = kPoolsMatches;

// The chances of exactly 0, 1 and 2 wrong among independent matches, each
// right with `right[i]`, summed over which matches are wrong.
std::array<double, 3> ExactlyWrong(const std::array<double, kN>& right) {
  // q[e] is the chance of e wrong. Two wrong are summed over pairs with j < k, 78 of them, so no
  // pair counts twice; an index of -1 marks no match as wrong.
  std::array<double, 3> q{};
  const auto product_except = [&](int a, int b) {
    double product = 1;
    for (int i = 0; i < kN; ++i) product *= (i == a || i == b) ? 1 - right[i] : right[i];
    return product;
  };
  q[0] = product_except(-1, -1);
  for (int j = 0; j < kN; ++j) {
    q[1] += product_except(j, -1);
    for (int k = j + 1; k < kN; ++k) q[2] += product_except(j, k);
  }
  return q;
}

PoolsRound RoundWithShares() {
  PoolsRound round;
  round.round = 79;
  round.sales = 1'000'000'000;
  round.carryover = 200'000'000;
  round.cap = 600'000'000;
  // Three times 3333 makes 9999, and match 3's shares make 10050, so dividing by a fixed 10000
  // instead of the sum would fail the checks on the shares.
  for (auto& shares : round.shares) shares = MatchShares{3333, 3333, 3333};
  round.shares[2] = MatchShares{5000, 3000, 2050};
  return round;
}

TEST(PoolsRoundInputTest, DividesEachMatchsSharesByTheirSum) {
  RoundProbabilities p{};
  p[0] = {0.5, 0.3, 0.2};
  const PoolsRoundInput input = PoolsRoundInputOf(p, RoundWithShares());
  EXPECT_EQ(input.p[0], p[0]);
  for (double s : input.s[0]) EXPECT_DOUBLE_EQ(s, 1.0 / 3);
  EXPECT_DOUBLE_EQ(input.s[2][0], 5000.0 / 10050);
  EXPECT_DOUBLE_EQ(input.s[2][2], 2050.0 / 10050);
  EXPECT_EQ(input.sales, 1e9);
  EXPECT_EQ(input.carryover, 2e8);
  EXPECT_EQ(input.cap, 6e8);

  // Both fields are optional. A missing carry-over counts as 0, while a missing cap has to stay
  // empty, because a cap of 0 would mean that nothing is paid.
  PoolsRound bare = RoundWithShares();
  bare.carryover.reset();
  bare.cap.reset();
  const PoolsRoundInput without = PoolsRoundInputOf(p, bare);
  EXPECT_EQ(without.carryover, 0);
  EXPECT_FALSE(without.cap);
}

TEST(PoolsRoundInputTest, RefusesARoundWithoutSalesOrAMatchsShares) {
  struct Case {
    std::function<void(PoolsRound*)> change;
    std::string message;
  };
  const std::vector<Case> cases = {
      {[](PoolsRound* r) { r->sales.reset(); }, messages::kPoolsNoSales},
      {[](PoolsRound* r) { r->shares[4].reset(); },
       SjisFormat(messages::kPoolsNoMatchShares, size_t{5})},
      {[](PoolsRound* r) { r->shares[12].reset(); },
       SjisFormat(messages::kPoolsNoMatchShares, size_t{13})},
      {[](PoolsRound* r) {
         // Match 10 loses its shares first, yet the message must name match 1: the lowest match
         // without shares is reported, counted from 1.
         r->shares[9].reset();
         r->shares[0].reset();
       },
       SjisFormat(messages::kPoolsNoMatchShares, size_t{1})},
  };
  for (const Case& c : cases) {
    PoolsRound round = RoundWithShares();
    c.change(&round);
    try {
      PoolsRoundInputOf({}, round);
      ADD_FAILURE() << c.message;
    } catch (const Error& e) {
      EXPECT_EQ(e.message(), c.message);
    }
  }
}

TEST(PoolsTest, ClassesTakeTheirSharesOfTheSalesAndTheFirstTheCarryOver) {
  const PoolsRoundInput input = PlausibleRound(1, 1.2e9, 3e8, 6e8);
  const auto prizes = PrizeClassesOf(input);
  EXPECT_DOUBLE_EQ(prizes[0].pool, 0.35 * 1.2e9 + 3e8);
  EXPECT_EQ(prizes[0].cap, 6e8);
  for (int c = 1; c < kPrizeClasses; ++c) {
    EXPECT_DOUBLE_EQ(prizes[c].pool, 0.075 * 1.2e9);
    EXPECT_FALSE(prizes[c].cap);
  }
  EXPECT_DOUBLE_EQ(OtherLines(input), 1.2e7);
}

TEST(PoolsTest, ExpectedOtherWinnersSumWhichMatchesAPublicLineGetsWrong) {
  const PoolsRoundInput input = PlausibleRound(2, 8e8, 0, std::nullopt);
  std::array<double, kN> right{};
  for (int i = 0; i < kN; ++i) {
    // The outcome is open here, so a public line is right in a match when both fall on the same
    // outcome: the sum of p x s. With p and s both {0.5, 0.3, 0.2} that would be 0.25 + 0.09 +
    // 0.04 = 0.38.
    for (int o = 0; o < kOutcomes; ++o) right[i] += input.p[i][o] * input.s[i][o];
  }
  const auto q = ExactlyWrong(right);
  const auto winners = ExpectedOtherWinners(input);
  for (int c = 0; c < kPrizeClasses; ++c) EXPECT_NEAR(winners[c], 8e6 * q[c], 1e-12 * 8e6 * q[c]);
}

TEST(PoolsTest, PublicErrorChancesSumWhichMatchesAreWrong) {
  const PoolsRoundInput input = PlausibleRound(3, 8e8, 0, std::nullopt);
  for (const RoundOutcome& w : {RoundOutcome{}, RoundOutcome{0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0},
                                RoundOutcome{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}}) {
    std::array<double, kN> right{};
    for (int i = 0; i < kN; ++i) right[i] = input.s[i][w[i]];
    const auto expected = ExactlyWrong(right);
    const auto q = PublicErrorChances(input.s, w);
    for (int e = 0; e < 3; ++e) EXPECT_NEAR(q[e], expected[e], 1e-13 * expected[e]);
  }
}

// E[m min(cap, pool / (m + K))] summed term by term in long double over every
// k that can matter: those within 60 standard deviations of mu.
long double BruteTakings(int64_t m, double mu, const PrizeClass& prize) {
  const long double lmu = mu;
  // The extra 200 keeps the window wide when mu is small and 60 standard deviations are next to
  // nothing. For mu = 1e6 it runs from 939,800 to 1,060,200.
  const auto first = static_cast<int64_t>(std::max(0.0, mu - 60 * std::sqrt(mu) - 200));
  const auto last = static_cast<int64_t>(mu + 60 * std::sqrt(mu) + 200);
  long double sum = 0;
  for (int64_t k = first; k <= last; ++k) {
    const auto kl = static_cast<long double>(k);
    // The Poisson weight is built from logarithms, since mu^k and k! would overflow for large k;
    // lgamma(k + 1) is log k!. For mu = 0 the logarithm is unusable, and all the weight lies on k
    // = 0.
    const long double chance = mu == 0 ? (k == 0 ? 1.0L : 0.0L)
                                       : std::exp(-lmu + kl * std::log(lmu) - std::lgamma(kl + 1));
    long double each = static_cast<long double>(prize.pool) / (static_cast<long double>(m) + kl);
    // The cap limits what one winner gets, so it applies before the multiplication by m. With pool
    // 5e8, cap 4e7, m = 2 and k = 1 each share falls from 1.67e8 to 4e7 and the ticket takes 8e7.
    if (prize.cap) each = std::min<long double>(each, *prize.cap);
    sum += chance * static_cast<long double>(m) * each;
  }
  return sum;
}

TEST(ExpectedTakingsTest, MatchesTheSumOverThePoissonLaw) {
  // With this pool a cap of 4e7 binds while m + k is at most 12 (5e8 / 4e7 = 12.5), 3e8 only for a
  // lone winner, 6e8 never, and 500.2 up to m + k = 999,600.
  const double pool = 5e8;
  // Caps that bind for the first few k, for one k, and never; and up to k
  // near a million, where the terms below the cap run long.
  const std::vector<std::optional<double>> caps = {std::nullopt, 4e7, 3e8, 6e8, 500.2};
  for (double mu : {0.0, 1e-300, 1e-12, 0.3, 1.0, 5.0, 12.5, 50.0, 1e6}) {
    for (int64_t m : {1, 2, 7, 40}) {
      for (const auto& cap : caps) {
        const PrizeClass prize{pool, cap};
        const double expected = static_cast<double>(BruteTakings(m, mu, prize));
        EXPECT_NEAR(ExpectedTakings(m, mu, prize), expected, 1e-12 * expected)
            << "mu " << mu << " m " << m << " cap " << cap.value_or(0);
      }
    }
  }
}

TEST(ExpectedTakingsTest, FollowsTheClosedFormsAndLimits) {
  const PrizeClass open{1e8, std::nullopt};
  // For m = 1 and no cap the mean of 1 / (1 + K) is (1 - e^-mu) / mu, here 0.432, so the line
  // takes about 4.32e7.
  EXPECT_DOUBLE_EQ(ExpectedTakings(1, 2.0, open), 1e8 * (1 - std::exp(-2.0)) / 2);
  // In doubles 1 - exp(-1e-300) is 0, so the plain formula would give 0; the true limit as mu
  // nears 0 is the whole pool.
  EXPECT_DOUBLE_EQ(ExpectedTakings(1, 1e-300, open), 1e8);
  EXPECT_DOUBLE_EQ(ExpectedTakings(3, 0, open), 1e8);
  EXPECT_DOUBLE_EQ(ExpectedTakings(3, 0, {1e8, 2e7}), 6e7);
  // A cap of nothing pays nothing.
  EXPECT_EQ(ExpectedTakings(2, 0.7, {1e8, 0}), 0);
  EXPECT_EQ(ExpectedTakings(1, 0, {1e8, 0}), 0);
  // A cap no share reaches changes nothing.
  EXPECT_DOUBLE_EQ(ExpectedTakings(2, 0.7, {1e8, 1e9}), ExpectedTakings(2, 0.7, open));
  // Many others leave each winner about pool / mu.
  EXPECT_NEAR(ExpectedTakings(1, 1e6, open), 1e8 / 1e6, 1e-9 * 1e2);
  // A trillion others, as sales of 10^15 yen can bring, and a cap that
  // binds up to 3.5 billion winners, far below them: the cap never binds.
  EXPECT_NEAR(ExpectedTakings(1, 1e12, {3.5e14, 1e5}), 350, 1e-9 * 350);
}

// The outcome with number `code` in base 3, match 0 the lowest digit.
RoundOutcome OutcomeOfCode(int64_t code) {
  RoundOutcome w{};
  for (int i = 0; i < kN; ++i, code /= 3) w[i] = static_cast<int>(code % 3);
  return w;
}

int64_t AllOutcomes() {
  int64_t count = 1;
  for (int i = 0; i < kN; ++i) count *= 3;
  return count;
}

// R(T) over all 3^13 outcomes, each line's errors counted one by one.
double BruteReturn(const PoolsRoundInput& input, const TicketMarkSets& ticket) {
  const std::vector<RoundOutcome> lines = LinesOf(ticket);
  const auto prizes = PrizeClassesOf(input);
  double sum = 0;
  for (int64_t code = 0; code < AllOutcomes(); ++code) {
    const RoundOutcome w = OutcomeOfCode(code);
    // winners[e] counts the ticket's own lines with e errors. They are counted together before any
    // money is worked out, because lines that win the same class share its pool with each other as
    // well as with the public.
    std::array<int64_t, 3> winners{};
    for (const RoundOutcome& line : lines) {
      int errors = 0;
      // Counting stops at the third error, since a line with three or more wins nothing; the test
      // below keeps errors a valid index.
      for (int i = 0; i < kN && errors < 3; ++i) errors += line[i] != w[i] ? 1 : 0;
      if (errors < 3) ++winners[errors];
    }
    if (winners == std::array<int64_t, 3>{}) continue;
    double chance = 1;
    for (int i = 0; i < kN; ++i) chance *= input.p[i][w[i]];
    const auto q = PublicErrorChances(input.s, w);
    for (int c = 0; c < 3; ++c) {
      if (winners[c] > 0) {
        sum += chance * ExpectedTakings(winners[c], OtherLines(input) * q[c], prizes[c]);
      }
    }
  }
  return sum;
}

TicketMarkSets TicketOf(const std::array<const char*, kN>& marks) {
  TicketMarkSets ticket{};
  // Each text must be one that MarkSetOf accepts, as the result is dereferenced unchecked.
  for (int i = 0; i < kN; ++i) ticket[i] = *MarkSetOf(marks[i]);
  return ticket;
}

TEST(MarkSetTest, ReadsTheSevenMarkTexts) {
  // Bit 0 stands for mark 1, bit 1 for mark 0 and bit 2 for mark 2, and a text has to list its
  // marks in that order: 02 is read, while 21 and 01 are refused.
  const std::vector<std::pair<std::string, MarkSet>> cases = {
      {"1", 0b001},  {"0", 0b010},  {"2", 0b100},  {"10", 0b011},
      {"12", 0b101}, {"02", 0b110}, {"102", 0b111}};
  for (const auto& [text, set] : cases) EXPECT_EQ(MarkSetOf(text), set) << text;
  for (const char* bad : {"", "01", "3", "1 0", "1102", "21"}) EXPECT_FALSE(MarkSetOf(bad)) << bad;
  EXPECT_EQ(TicketLineCount(
                TicketOf({"1", "10", "102", "2", "02", "0", "1", "1", "1", "12", "1", "1", "1"})),
            2 * 3 * 2 * 2);
}

struct RoundCase {
  const char* name;
  double sales;
  double carryover;
  // Empty means no cap. In the last round of kRounds the first pool is 0.35 x 5e7 + 4e9 =
  // 4.0175e9, so the cap of 2e8 binds as long as no more than 20 lines win it.
  std::optional<double> cap;
};

// Rounds with few and many other lines, and a cap that binds often.
const std::vector<RoundCase> kRounds = {
    {"small round", 3e6, 0, std::nullopt},
    {"large round", 2e9, 0, std::nullopt},
    {"carry-over under a cap", 5e7, 4e9, 2e8},
};

const std::vector<std::array<const char*, kN>> kTickets = {
    {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"},
    {"2", "0", "1", "1", "2", "1", "0", "1", "1", "2", "1", "0", "1"},
    {"10", "1", "1", "2", "1", "1", "02", "1", "1", "0", "1", "1", "1"},
    {"102", "1", "12", "1", "0", "1", "1", "1", "2", "1", "1", "10", "1"},
};

TEST(LineValueTest, SumsEveryOutcomeThatPaysTheLine) {
  for (const RoundCase& round : kRounds) {
    const PoolsRoundInput input = PlausibleRound(4, round.sales, round.carryover, round.cap);
    for (const char* line : {"1111111111111", "2012010120120"}) {
      RoundOutcome l{};
      TicketMarkSets single{};
      for (int i = 0; i < kN; ++i) {
        // The characters are results, not indices: OutcomeOfResult turns them into the index that
        // the line holds, and the same index picks the bit of the one-mark set.
        l[i] = *OutcomeOfResult(line[i] - '0');
        single[i] = static_cast<MarkSet>(1 << l[i]);
      }
      const double expected = BruteReturn(input, single);
      EXPECT_NEAR(LineValue(input, l), expected, 1e-12 * expected) << round.name << " " << line;
    }
  }
}

TEST(TicketReturnTest, MatchesEveryOutcomeCountedLineByLine) {
  for (const RoundCase& round : kRounds) {
    const PoolsRoundInput input = PlausibleRound(5, round.sales, round.carryover, round.cap);
    for (const auto& marks : kTickets) {
      const TicketMarkSets ticket = TicketOf(marks);
      const double expected = BruteReturn(input, ticket);
      EXPECT_NEAR(TicketReturn(input, ticket), expected, 1e-12 * expected)
          << round.name << " " << marks[0] << " " << marks[2];
    }
  }
}

TEST(TicketReturnTest, SharingAmongItsOwnLinesPaysAtMostTheLinesAlone) {
  for (const RoundCase& round : kRounds) {
    const PoolsRoundInput input = PlausibleRound(6, round.sales, round.carryover, round.cap);
    const auto prizes = PrizeClassesOf(input);
    // With m winners among m + K a ticket gets at most the fraction m / (m + K) of a pool, so no
    // class pays it more than its pool and the three pools together bound the return.
    const double all_pools = prizes[0].pool + prizes[1].pool + prizes[2].pool;
    for (const auto& marks : kTickets) {
      const TicketMarkSets ticket = TicketOf(marks);
      const std::vector<RoundOutcome> lines = LinesOf(ticket);
      double lines_alone = 0;
      for (const RoundOutcome& line : lines) lines_alone += LineValue(input, line);
      const double value = TicketReturn(input, ticket);
      EXPECT_GT(value, 0) << round.name;
      EXPECT_LE(value, all_pools) << round.name;
      if (lines.size() == 1) {
        EXPECT_NEAR(value, lines_alone, 1e-12 * lines_alone) << round.name;
      } else {
        // Two lines of one ticket that both win a class split it, so the
        // ticket gets strictly less than the lines would apart.
        EXPECT_LT(value, lines_alone * (1 - 1e-9)) << round.name << " " << marks[0];
      }
    }
  }
}

TEST(LineSummaryTest, CountsTheLinesRightMatchesAndWhatTheCarryOverAdds) {
  // The first pool is 0.35 x 6e8 + 9e8 = 1.11e9 with the carry-over and 2.1e8 without. Under the
  // cap a lone winner gets 2e8 either way; the carry-over tells once winners share, as two then
  // get 2e8 each instead of 1.05e8.
  const PoolsRoundInput input = PlausibleRound(7, 6e8, 9e8, 2e8);
  const RoundOutcome line = {0, 1, 2, 0, 0, 0, 1, 1, 2, 2, 0, 1, 2};
  const LineSummary summary = SummaryOfLine(input, line);
  std::array<double, kN> right{};
  for (int i = 0; i < kN; ++i) right[i] = input.p[i][line[i]];
  const auto expected = ExactlyWrong(right);
  EXPECT_EQ(summary.line, line);
  EXPECT_NEAR(summary.p13, expected[0], 1e-13 * expected[0]);
  EXPECT_NEAR(summary.p12, expected[1], 1e-13 * expected[1]);
  EXPECT_NEAR(summary.p11, expected[2], 1e-13 * expected[2]);
  EXPECT_EQ(summary.value, LineValue(input, line));
  PoolsRoundInput without = input;
  without.carryover = 0;
  EXPECT_EQ(summary.value_without_carryover, LineValue(without, line));
  EXPECT_LT(summary.value_without_carryover, summary.value);
}

TEST(FavouriteLineTest, TakesEachMatchsMostVotedOutcomeTiesInOrder) {
  RoundShares s{};
  for (auto& match : s) match = {0.2, 0.3, 0.5};
  s[0] = {0.5, 0.3, 0.2};
  s[1] = {0.4, 0.4, 0.2};
  s[2] = {0.3, 0.35, 0.35};
  s[3] = {0.25, 0.25, 0.5};
  s[4] = {0.4, 0.2, 0.4};
  s[5] = {1.0 / 3, 1.0 / 3, 1.0 / 3};
  // Match 2 ties outcomes 0 and 1 and takes 0, match 3 ties 1 and 2 and takes 1, and matches 5 and
  // 6 have outcome 0 among the tied leaders and take it.
  const RoundOutcome expected = {0, 0, 1, 2, 0, 0, 2, 2, 2, 2, 2, 2, 2};
  EXPECT_EQ(FavouriteLine(s), expected);
}

// Every line that differs from `line` in one or two matches.
std::vector<RoundOutcome> Neighbours(const RoundOutcome& line) {
  // Adding 1 or 2 modulo 3 reaches the two other outcomes of a match. That gives 13 x 2 = 26 lines
  // with one change and 78 x 4 = 312 with two, 338 together.
  std::vector<RoundOutcome> neighbours;
  for (int j = 0; j < kN; ++j) {
    for (int oj = 1; oj < kOutcomes; ++oj) {
      RoundOutcome one = line;
      one[j] = (line[j] + oj) % kOutcomes;
      neighbours.push_back(one);
      for (int k = j + 1; k < kN; ++k) {
        for (int ok = 1; ok < kOutcomes; ++ok) {
          RoundOutcome two = one;
          two[k] = (line[k] + ok) % kOutcomes;
          neighbours.push_back(two);
        }
      }
    }
  }
  return neighbours;
}

TEST(BestLineTest, NoLineNearItOrDrawnAtRandomIsWorthMore) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> mark(0, kOutcomes - 1);
  for (const RoundCase& round : kRounds) {
    const PoolsRoundInput input = PlausibleRound(8, round.sales, round.carryover, round.cap);
    const RoundOutcome best = BestLine(input);
    const double value = LineValue(input, best);
    std::vector<RoundOutcome> others = Neighbours(best);
    others.push_back(FavouriteLine(input.s));
    for (int k = 0; k < 3000; ++k) {
      RoundOutcome line{};
      for (int& o : line) o = mark(random);
      others.push_back(line);
    }
    for (const RoundOutcome& line : others) {
      ASSERT_LE(LineValue(input, line), value) << round.name;
    }
  }
}

TEST(BestLineTest, FindsTheLikeliestLineWhenThePublicOverlooksIt) {
  PoolsRoundInput input = PlausibleRound(9, 5e8, 0, std::nullopt);
  RoundOutcome likeliest{};
  for (int i = 0; i < kN; ++i) {
    const auto& p = input.p[i];
    likeliest[i] = static_cast<int>(std::max_element(p.begin(), p.end()) - p.begin());
    // The shares add up to 1 again once the likeliest outcome is set to 0.02. With so few of the
    // public on it in each match, the likeliest line also has the fewest winners to share with.
    input.s[i] = {0.49, 0.49, 0.49};
    input.s[i][likeliest[i]] = 0.02;
  }
  EXPECT_EQ(BestLine(input), likeliest);
}

TEST(BestLineTest, OfValuesWithinRoundingTakesTheFirstInMarkOrder) {
  // Match 4's home and away wins alike: the lines with one or the other
  // there are worth the same but for the order of their sums.
  PoolsRoundInput input = PlausibleRound(10, 5e8, 0, std::nullopt);
  input.p[3] = {0.45, 0.1, 0.45};
  input.s[3] = {0.3, 0.4, 0.3};
  const RoundOutcome best = BestLine(input);
  EXPECT_EQ(best[3], kHomeWinIndex);
  RoundOutcome away = best;
  away[3] = kAwayWinIndex;
  // Shows that the two lines do tie to within rounding, so that the choice of home above is a
  // matter of order, not of worth.
  EXPECT_NEAR(LineValue(input, away), LineValue(input, best), 1e-12 * LineValue(input, best));
  // The same with the outcomes the other way round: home still comes first.
  std::swap(input.p[3][0], input.p[3][2]);
  EXPECT_EQ(BestLine(input), best);
}

TEST(PoolsValueTest, PlaysExactlyWhenTheBestLineIsWorthMoreThanItCosts) {
  struct Case {
    // With no carry-over the three pools hold 0.35 + 2 x 0.075 = 0.5 of the sales, so the public's
    // lines together get back at most 50 of each 100 yen. A carry-over of 5e9 lifts the first pool
    // to 1.4e8 + 5e9 = 5.14e9.
    double carryover;
    bool public_agrees;  // the shares are the forecast's chances
    bool play;
  };
  // A public that votes as the forecast leaves no line worth its cost, but
  // a carry-over of many times the sales makes the first class worth
  // playing; a public that votes otherwise leaves some lines undervalued.
  for (const Case& c : {Case{0, true, false}, Case{5e9, true, true}, Case{0, false, true}}) {
    PoolsRoundInput input = PlausibleRound(12, 4e8, c.carryover, std::nullopt);
    if (c.public_agrees) input.s = input.p;
    const PoolsValue value = ValueOfRound(input);
    EXPECT_EQ(value.play, c.play) << c.carryover << " " << value.best.value;
    EXPECT_EQ(value.best.line, BestLine(input));
    EXPECT_EQ(value.favourite.line, FavouriteLine(input.s));
    EXPECT_GE(value.best.value, value.favourite.value);
    EXPECT_EQ(value.best.value, LineValue(input, value.best.line));
    EXPECT_EQ(value.expected_other_winners, ExpectedOtherWinners(input));
    EXPECT_EQ(value.other_lines, 4e6);
  }
}

}  // namespace
}  // namespace kanaboshi
