/*
 * Checks BestValueTicket, which looks for the ticket with the highest expected return or return
 * less cost, against an exhaustive search and against rules any best ticket obeys. FewChoices
 * narrows a round until ExhaustiveBest can value each allowed ticket with TicketReturn, and the
 * two searches must then pick the same marks. Whole rounds are too large for that, so there the
 * tests compare values, bounds and costs with those of single lines. Other tests cover early
 * stops, refused budgets and the match between TicketOfMarks and BestTicket.
 */
#include "forecast/value_ticket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "data/csv/pools_edit.h"
#include "forecast/walk_forward.h"
#include "tests/forecast/plausible_round.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

constexpr int kN = kPoolsMatches;

// Home and away of match `k` alike in chance and share, so that tickets
// that swap them tie.
PoolsRoundInput WithEvenMatch(PoolsRoundInput input, int k) {
  // Taking the mean leaves the sum of the match's chances, and that of its shares, as they were.
  const double p = (input.p[k][kHomeWinIndex] + input.p[k][kAwayWinIndex]) / 2;
  const double s = (input.s[k][kHomeWinIndex] + input.s[k][kAwayWinIndex]) / 2;
  input.p[k][kHomeWinIndex] = input.p[k][kAwayWinIndex] = p;
  input.s[k][kHomeWinIndex] = input.s[k][kAwayWinIndex] = s;
  return input;
}

// The rank serves twice: as the place of a mark set in the tie order and as the number of its bit
// in a MarkChoices entry. `marks` has to be in kMarkSetOrder, or the result is one past the last
// rank.
int RankOf(MarkSet marks) {
  return static_cast<int>(std::find(kMarkSetOrder.begin(), kMarkSetOrder.end(), marks) -
                          kMarkSetOrder.begin());
}

double ObjectiveOf(const PoolsRoundInput& input, const TicketMarkSets& ticket,
                   Objective objective) {
  const double cost =
      objective == Objective::kNet ? kYenPerLine * static_cast<double>(TicketLineCount(ticket)) : 0;
  return TicketReturn(input, ticket) - cost;
}

struct Found {
  TicketMarkSets marks{};
  double objective = 0;
};

// Every ticket `choices` allow within `budget`, valued by TicketReturn; the
// ties by the rule: the cheaper, then the earlier marks from the first match.
std::optional<Found> ExhaustiveBest(const PoolsRoundInput& input, int64_t budget,
                                    Objective objective, const MarkChoices& choices) {
  std::vector<Found> all;
  TicketMarkSets ticket{};
  // Walks the matches depth first and overwrites the one shared `ticket` in place, so a finished
  // ticket is stored as a copy. The budget is tested only once all matches are set.
  const std::function<void(int)> from = [&](int match) {
    if (match == kN) {
      if (TicketLineCount(ticket) * 100 <= budget) {
        all.push_back({ticket, ObjectiveOf(input, ticket, objective)});
      }
      return;
    }
    for (int j = 0; j < static_cast<int>(kMarkSetOrder.size()); ++j) {
      // Bit j of a match's entry allows the mark set of rank j.
      if ((choices[match] >> j & 1) == 0) continue;
      ticket[match] = kMarkSetOrder[j];
      from(match + 1);
    }
  };
  from(0);
  if (all.empty()) return std::nullopt;
  // The best value is found before ties are looked at, so each ticket is measured against the true
  // best. With one pass, a chain of near ties could drift away from it.
  double best = -1e300;
  for (const Found& f : all) best = std::max(best, f.objective);
  std::optional<Found> chosen;
  for (const Found& f : all) {
    if (f.objective < best - 1e-9 * std::abs(best)) continue;
    // Reads `chosen`, so it may run only once that holds a ticket; the test of !chosen in front of
    // the call sees to this.
    const auto before = [&] {
      const int64_t a = TicketLineCount(f.marks), b = TicketLineCount(chosen->marks);
      if (a != b) return a < b;
      for (int i = 0; i < kN; ++i) {
        if (f.marks[i] != chosen->marks[i]) return RankOf(f.marks[i]) < RankOf(chosen->marks[i]);
      }
      return false;
    };
    if (!chosen || before()) chosen = f;
  }
  return chosen;
}

uint8_t OnlyMarks(MarkSet marks) { return static_cast<uint8_t>(1 << RankOf(marks)); }

// Matches 0 to 2 free (0 with home and away alike), match 3 one or two
// marks, the rest fixed: each its forecast favourite, match 4 on "10" and
// match 5 on the public's least voted outcome.
MarkChoices FewChoices(const PoolsRoundInput& input) {
  MarkChoices choices{};
  choices[0] = choices[1] = choices[2] = kAnyMarks;
  // Allows the six lowest ranks and leaves out the seventh, the triple.
  choices[3] = 0b0111111;
  for (int i = 4; i < kN; ++i) {
    const auto& p = input.p[i];
    // The position of the favourite becomes its mark bit: chances {0.2, 0.5, 0.3} give position 1
    // and the set 0b010, a draw. On equal chances max_element takes the first.
    choices[i] =
        OnlyMarks(static_cast<MarkSet>(1 << (std::max_element(p.begin(), p.end()) - p.begin())));
  }
  // Matches 4 and 5 are overwritten after the loop has given them their favourites, so these lines
  // must stay below it. Bits 0 and 1 are home and draw.
  choices[4] = OnlyMarks(0b011);
  const auto& s = input.s[5];
  choices[5] =
      OnlyMarks(static_cast<MarkSet>(1 << (std::min_element(s.begin(), s.end()) - s.begin())));
  return choices;
}

struct RoundCase {
  uint32_t seed;
  double sales;
  double carryover;
  std::optional<double> cap;
};

// Small pools where the others' winners are few and a ticket shares with
// itself; a large carry-over that makes lines worth more than they cost;
// a cap that binds.
const RoundCase kRounds[] = {
    {3, 2e6, 0, std::nullopt},
    {8, 5e5, 4e8, std::nullopt},
    {21, 1e8, 3e9, 2e6},
    {34, 3e7, 0, 1e5},
};

TEST(BestValueTicketTest, MatchesEveryTicketOfAReducedChoice) {
  for (const RoundCase& round : kRounds) {
    const PoolsRoundInput input =
        WithEvenMatch(PlausibleRound(round.seed, round.sales, round.carryover, round.cap), 0);
    const MarkChoices choices = FewChoices(input);
    // Match 4 always has two marks, so the smallest ticket has 2 lines. A budget of 100 therefore
    // leaves both searches empty, and 200, 600, 1800 and 5400 pay for exactly 2, 6, 18 and 54
    // lines. The largest allowed ticket, 3 * 3 * 3 * 2 * 2 = 108 lines, stays out of reach.
    for (int64_t budget : {100, 200, 600, 1800, 5400}) {
      for (Objective objective : {Objective::kNet, Objective::kGross}) {
        SCOPED_TRACE(testing::Message() << "seed " << round.seed << " budget " << budget
                                        << (objective == Objective::kNet ? " net" : " gross"));
        const auto expected = ExhaustiveBest(input, budget, objective, choices);
        const auto found = BestValueTicket(input, budget, objective, {}, choices);
        ASSERT_EQ(found.has_value(), expected.has_value());
        if (!expected) continue;
        // Marks are compared exactly, so the tie rule is tested too: with match 0 even, a ticket
        // and its copy with home and away swapped there are worth the same.
        EXPECT_EQ(found->marks, expected->marks);
        const double objective_found =
            objective == Objective::kNet ? found->expected_net : found->expected_return;
        EXPECT_NEAR(objective_found, expected->objective, 1e-9 * std::abs(expected->objective));
        EXPECT_TRUE(found->proved);
      }
    }
  }
}

TEST(BestValueTicketTest, ReturnByClassAddsUpToTheTicketsReturn) {
  const PoolsRoundInput input = PlausibleRound(5, 4e7, 2e8, 1e7);
  TicketMarkSets ticket{};
  ticket.fill(0b001);
  const std::vector<std::pair<int, MarkSet>> changes = {
      {0, 0b011}, {4, 0b111}, {7, 0b110}, {12, 0b101}, {9, 0b010}};
  // The changes build on each other: the ticket grows to 2, 6, 12 and 24 lines, and the last
  // change moves a single mark from home to draw without adding lines.
  for (const auto& [match, marks] : changes) {
    ticket[match] = marks;
    const auto by_class = TicketReturnByClass(input, ticket);
    EXPECT_NEAR(by_class[0] + by_class[1] + by_class[2], TicketReturn(input, ticket),
                1e-12 * TicketReturn(input, ticket));
    for (double yen : by_class) EXPECT_GT(yen, 0);
  }
}

TEST(BestValueTicketTest, WholeRoundWithinTheBudgetAndItsLinesValues) {
  // Sales and a carry-over like a round of the sample's, where some lines are
  // worth more than they cost.
  for (const RoundCase& round :
       {RoundCase{13, 8e8, 9e8, 6e8}, RoundCase{2, 1e6, 2e8, std::nullopt}}) {
    const PoolsRoundInput input =
        PlausibleRound(round.seed, round.sales, round.carryover, round.cap);
    const double best_line = LineValue(input, BestLine(input));
    for (int64_t budget : {100, 10000}) {
      SCOPED_TRACE(testing::Message() << "seed " << round.seed << " budget " << budget);
      const ValueTicket net = BestValueTicket(input, budget, Objective::kNet).value();
      const ValueTicket gross = BestValueTicket(input, budget, Objective::kGross).value();
      // Each ticket is paired with the value its own search maximised, so the same checks serve
      // both.
      for (const auto& [t, objective] :
           {std::pair{net, net.expected_net}, std::pair{gross, gross.expected_return}}) {
        EXPECT_TRUE(t.proved);
        EXPECT_GE(t.bound, objective - 1e-12 * std::abs(objective));
        EXPECT_EQ(t.lines, TicketLineCount(t.marks));
        EXPECT_EQ(t.cost, 100 * t.lines);
        EXPECT_LE(t.cost, budget);
        EXPECT_NEAR(t.expected_return, TicketReturn(input, t.marks), 1e-9 * t.expected_return);
        EXPECT_DOUBLE_EQ(t.expected_net, t.expected_return - static_cast<double>(t.cost));
        EXPECT_DOUBLE_EQ(t.return_per_100, t.expected_return / static_cast<double>(t.lines));
        double values = 0;
        // Lines of one ticket that win together share the prize among themselves, so the ticket
        // returns no more than its lines would return if each were bought alone.
        for (const RoundOutcome& line : LinesOf(t.marks)) values += LineValue(input, line);
        EXPECT_LE(t.expected_return, values * (1 + 1e-12));
      }
      // The best single line fits every budget here, so the net search may not end below it.
      // Likewise the net ticket was open to the gross search, which may not return less.
      EXPECT_GE(net.expected_net, (best_line - 100) * (1 - 1e-12));
      EXPECT_GE(gross.expected_return, net.expected_return * (1 - 1e-12));
      // At 100 a ticket is one line and the cost is the same for all, so the best net ticket has
      // to be worth the best line.
      if (budget == 100) {
        EXPECT_NEAR(net.expected_return, best_line, 1e-9 * best_line);
      }
    }
  }
}

// The sample's last round by the Elo ratings, as `ticket` reads it: chances
// near 40/30/30 and a best line worth a quarter more than it costs, where a
// loose bound leaves many tickets in reach of the best.
PoolsRoundInput SampleLastRound() {
  const test_support::ScratchDir folder;
  folder.CopyFrom(KANABOSHI_SAMPLE_DIR);
  // A window of 0 trains on every earlier round.
  const WalkForward walk = WalkForwardOnFile(folder.path(), {RatingsInForce::kElo, 0});
  return ValueInputOf(walk.forecasts.back(), walk.rounds.back(), LoadPoolsRounds(folder.path()))
      .input;
}

TEST(BestValueTicketTest, ProvesTheSamplesLastRound) {
  const PoolsRoundInput input = SampleLastRound();
  for (int64_t budget : {10000, 100000}) {
    SCOPED_TRACE(testing::Message() << "budget " << budget);
    const ValueTicket net = BestValueTicket(input, budget, Objective::kNet).value();
    EXPECT_TRUE(net.proved);
    // A finished proof brings the bound down to the value of the ticket found.
    EXPECT_NEAR(net.bound, net.expected_net, 1e-9 * net.expected_net);
    EXPECT_GT(net.expected_net, LineValue(input, BestLine(input)) - 100);
  }
}

// Stopped by the node limit or by the caller's stop, the search keeps the
// best it found and bounds everything it left; a stop that never fires
// changes nothing.
TEST(BestValueTicketTest, StoppedEarlyBoundsWhatItLeft) {
  const PoolsRoundInput input = PlausibleRound(8, 5e5, 4e8, std::nullopt);
  const auto after_asks = [](int asks) {
    // Answers false `asks` times and true from then on: with 0 the first question already stops
    // the search. The count sits behind a shared_ptr so that copies of the function use the same
    // count.
    return [left = std::make_shared<int>(asks)] { return --*left < 0; };
  };
  const std::vector<SearchLimit> stops = {
      {.nodes = 3}, {.stop = after_asks(0)}, {.stop = after_asks(5)}};
  for (Objective objective : {Objective::kNet, Objective::kGross}) {
    const ValueTicket proved = BestValueTicket(input, 3600, objective).value();
    const auto value = [&](const ValueTicket& t) {
      return objective == Objective::kNet ? t.expected_net : t.expected_return;
    };
    // The proved ticket is the measure for the stopped ones below, so the test ends here without
    // it.
    ASSERT_TRUE(proved.proved);
    for (const SearchLimit& limit : stops) {
      const ValueTicket stopped = BestValueTicket(input, 3600, objective, limit).value();
      EXPECT_FALSE(stopped.proved);
      EXPECT_LT(stopped.nodes, proved.nodes);
      EXPECT_LE(stopped.cost, 3600);
      // The true best lies between what a stopped search found and what it gives as its bound.
      EXPECT_LE(value(stopped), value(proved) * (1 + 1e-12));
      EXPECT_GE(stopped.bound, value(proved));
    }
    const ValueTicket unstopped =
        BestValueTicket(input, 3600, objective, {.stop = [] { return false; }}).value();
    EXPECT_TRUE(unstopped.proved);
    EXPECT_EQ(unstopped.marks, proved.marks);
    EXPECT_EQ(unstopped.nodes, proved.nodes);
  }
}

TEST(TicketOfMarksTest, WritesTheTicketAsTheChanceSearchDoes) {
  const PoolsRoundInput input = PlausibleRound(17, 1e8, 0, std::nullopt);
  for (int64_t budget : {100, 800, 5400, 100000}) {
    const Ticket expected = BestTicket(input.p, budget).value();
    TicketMarkSets marks{};
    // Takes the written marks back to sets, so TicketOfMarks has to produce the same strings, cost
    // and chances from the sets alone.
    for (int i = 0; i < kN; ++i) marks[i] = MarkSetOf(expected.marks[i]).value();
    const Ticket ticket = TicketOfMarks(input.p, marks);
    EXPECT_EQ(ticket.marks, expected.marks);
    EXPECT_EQ(ticket.combinations, expected.combinations);
    EXPECT_EQ(ticket.cost, expected.cost);
    EXPECT_NEAR(ticket.p13, expected.p13, 1e-12);
    EXPECT_NEAR(ticket.p12plus, expected.p12plus, 1e-12);
    EXPECT_NEAR(ticket.p11plus, expected.p11plus, 1e-12);
  }
}

TEST(BestValueTicketTest, RefusesABudgetAndChoicesBeyondIt) {
  const PoolsRoundInput input = PlausibleRound(3, 2e6, 0, std::nullopt);
  // 150 would pay for one line, but a budget that is not a whole number of lines is refused.
  // BestTicket differs: it accepts 299.
  EXPECT_FALSE(BestValueTicket(input, 150, Objective::kNet));
  EXPECT_FALSE(BestValueTicket(input, 0, Objective::kGross));
  MarkChoices dear = kAnyTicket;
  // Two forced triples make 9 lines the least possible. 800 is one line short, and 900 leaves only
  // single marks for the other matches.
  dear[0] = dear[1] = OnlyMarks(0b111);
  EXPECT_FALSE(BestValueTicket(input, 800, Objective::kGross, {}, dear));
  EXPECT_EQ(BestValueTicket(input, 900, Objective::kGross, {}, dear)->lines, 9);
}

}  // namespace
}  // namespace kanaboshi
