// What the pools pay: the expected payout of a line and of a ticket when the
// prize of each class is shared among its winners, the others' lines drawn
// from the public's vote shares.
//
// A round has 13 matches. p_i(o) is the forecast's chance of outcome o of
// match i, s_i(o) the public's share of it (each match's shares divided by
// their sum). The other players hold N = sales / 100 lines. The prize
// classes pay 13, 12 and 11 right (0, 1 and 2 errors) from the pools
//   pool_1 = 0.35 sales + carry-over (at most `cap` a winning line),
//   pool_2 = 0.075 sales, pool_3 = 0.075 sales (no cap).
// W winning lines of a class are each paid min(cap, pool / W); what the cap
// keeps back is not paid out in the round.
//
// The public: each other line marks every match independently with the
// shares. Against an outcome w, one such line has e errors with chance
// q_e(w) = [x^e] prod_i (s_i(w_i) + x (1 - s_i(w_i))), so the others'
// winners of class c are K_c ~ Poisson(N q_{c-1}(w)).
//
// A line l then expects EV(l) = sum over the outcomes w within two errors of
// l of P(w) E[min(cap_c, pool_c / (1 + K_c))], c its class against w and
// P(w) = prod_i p_i(w_i). A ticket (one, two or three marks a match, every
// combination 100 yen) shares each class among its own winners as well: with
// m_c(w) of its lines in class c it receives m_c min(cap_c, pool_c / (m_c +
// K_c)), never more than its lines would each on their own.
#ifndef KANABOSHI_FORECAST_POOLS_VALUE_H_
#define KANABOSHI_FORECAST_POOLS_VALUE_H_

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "data/csv/pools_csv.h"
#include "data/format/round_card_format.h"
#include "forecast/outcome_model.h"
#include "forecast/prize_pools.h"
#include "forecast/ticket.h"
#include "forecast/walk_forward.h"

namespace kanaboshi {

inline constexpr int kPoolsMatches = static_cast<int>(round_card_format::kMatches);
// 13, 12 and 11 right.
inline constexpr int kPrizeClasses = 3;
inline constexpr double kYenPerLine = 100;

using RoundShares = std::array<OutcomeProbabilities, round_card_format::kMatches>;

// A round's chances and pools, in outcome order 1, 0, 2.
struct PoolsRoundInput {
  RoundProbabilities p{};
  RoundShares s{};  // each match's shares add up to 1
  double sales = 0;
  double carryover = 0;
  std::optional<double> cap;  // nothing: no cap on the first class
};

// The input of `round` with the chances `p`: each match's shares divided by
// their sum, a missing carry-over as 0. Throws Error for a round without
// sales or a match without shares, naming the first such match.
PoolsRoundInput PoolsRoundInputOf(const RoundProbabilities& p, const PoolsRound& round);

// Whether PoolsRoundInputOf takes `round`: it has sales and every match's
// shares.
bool HasPoolsFigures(const PoolsRound& round);

// A forecast round's input with the Pools.csv row it rests on: the round's
// own, an open round's without sales with the last known sales
// (PoolsForRound). Throws as PoolsRoundInputOf does.
struct RoundValueInput {
  RoundPools pools;
  PoolsRoundInput input;
};

RoundValueInput ValueInputOf(const RoundForecast& forecast, const RoundCard& card,
                             std::span<const PoolsRound> rows);

// The three classes' pools and caps.
std::array<PrizeClass, kPrizeClasses> PrizeClassesOf(const PoolsRoundInput& input);

// N: the lines the other players hold.
double OtherLines(const PoolsRoundInput& input);

// Before the round: the expected number of other winners of each class,
// N [x^(c-1)] prod_i (a_i + x (1 - a_i)) with a_i = sum_o p_i(o) s_i(o), the
// chance that one public line gets match i right.
std::array<double, kPrizeClasses> ExpectedOtherWinners(const PoolsRoundInput& input);

// E[m min(cap, pool / (m + K))] for K ~ Poisson(mu): what m winning lines of
// one holder take from a class whose other winners are K. Exact to rounding
// for every mu >= 0 (pool / m at mu = 0) and m >= 1.
double ExpectedTakings(int64_t m, double mu, const PrizeClass& prize);

// One outcome index (kHomeWinIndex, kDrawIndex, kAwayWinIndex) a match: an
// outcome of the round, or a line's marks.
using RoundOutcome = std::array<int, round_card_format::kMatches>;

// q_0, q_1, q_2 of `w`: the chances that one public line has exactly 0, 1
// and 2 errors against it.
std::array<double, kPrizeClasses> PublicErrorChances(const RoundShares& s, const RoundOutcome& w);

// EV(l) in yen: the line's expected payout over the 1 + 26 + 312 outcomes
// that leave it in a prize class.
double LineValue(const PoolsRoundInput& input, const RoundOutcome& line);

// A ticket's marks a match as a set of outcomes: bit o for outcome index o,
// one to three bits.
using MarkSet = uint8_t;
using TicketMarkSets = std::array<MarkSet, round_card_format::kMatches>;

// The mark set of "1", "0", "2", "10", "12", "02" or "102"; nothing for any
// other text.
std::optional<MarkSet> MarkSetOf(std::string_view marks);

// The ticket's lines: the product of the numbers of marks.
int64_t TicketLineCount(const TicketMarkSets& ticket);

// R(T) in yen: the ticket's expected return, its own winners of a class
// sharing the prize with each other and with the others'. Summed exactly
// over every outcome that leaves at most two matches uncovered, outcome by
// outcome: the number of the ticket's lines in each class depends only on
// which matches are uncovered, the others' winners on the whole outcome.
double TicketReturn(const PoolsRoundInput& input, const TicketMarkSets& ticket);

// The chances of exactly 13, 12 and 11 right of a line under the forecast,
// and what it expects to be paid. A line costs 100 yen, so its value in yen
// is its return per 100 yen.
struct LineSummary {
  RoundOutcome line{};
  double p13 = 0;
  double p12 = 0;
  double p11 = 0;
  double value = 0;                    // EV(l), yen
  double value_without_carryover = 0;  // EV(l) had nothing been carried over
};

LineSummary SummaryOfLine(const PoolsRoundInput& input, const RoundOutcome& line);

// The public's favourite: each match's most voted outcome, ties in the order
// 1, 0, 2.
RoundOutcome FavouriteLine(const RoundShares& s);

// The line of the highest EV of all 3^13, from the values of every line;
// of values within 1e-9 (relative) of the highest the first in the order
// 1 < 0 < 2 from the first match on.
RoundOutcome BestLine(const PoolsRoundInput& input);

// Everything a round's value shows.
struct PoolsValue {
  std::array<PrizeClass, kPrizeClasses> prizes{};
  double other_lines = 0;
  std::array<double, kPrizeClasses> expected_other_winners{};
  LineSummary best;
  LineSummary favourite;
  // Some line is worth more than it costs. Exactly then some ticket has a
  // positive expected net: a ticket returns at most its lines' values.
  bool play = false;
};

PoolsValue ValueOfRound(const PoolsRoundInput& input);

}  // namespace kanaboshi

#endif  // KANABOSHI_FORECAST_POOLS_VALUE_H_
