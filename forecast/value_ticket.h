// The ticket worth the most for a budget: over every ticket of one to three
// marks a match that the budget buys, the highest expected net (return less
// cost, what a risk-neutral player wants) or the highest expected return.
//
// A ticket returns at most the sum of its lines' values (LineValues), so a
// branch and bound over the matches in order, each match's mark sets from
// the highest bound down, prunes every partial ticket whose lines the best
// completion could not make worth the best ticket found. That completion is
// bounded match by match from the back: the most a partial line's lines can
// be worth with m lines after it is the best, over the next match's marks,
// of the sum over them of that bound at m over their number. Where a
// ticket's partial lines have few endings, the bound goes over the endings'
// values summed over them, as they share one completion; else over each
// partial line on its own.
#ifndef KANABOSHI_FORECAST_VALUE_TICKET_H_
#define KANABOSHI_FORECAST_VALUE_TICKET_H_

#include <array>
#include <cstdint>
#include <optional>

#include "forecast/pools_value.h"

namespace kanaboshi {

enum class Objective {
  kNet,    // R - cost
  kGross,  // R
};

// The search stops after this many partial and whole tickets and reports
// the best found with a bound on what it left unsearched.
struct SearchLimit {
  int64_t nodes = 200'000;
};

struct ValueTicket {
  TicketMarkSets marks{};
  int64_t lines = 0;
  int64_t cost = 0;                                       // yen
  double expected_return = 0;                             // R(T), yen
  double expected_net = 0;                                // R(T) - cost
  std::array<double, kPrizeClasses> expected_by_class{};  // what R takes from 13, 12 and 11 right
  double return_per_100 = 0;                              // R / cost x 100
  // Every ticket within the budget was searched or bounded below the
  // answer; otherwise `bound` is at least the objective of every ticket.
  bool proved = false;
  double bound = 0;
  int64_t nodes = 0;  // partial and whole tickets the search met
};

// The ticket of `marks` as BestTicket writes one: each match's marks as
// text, its lines and cost, and its chances of 13, 12 or more and 11 or more
// matches covered under `p`.
Ticket TicketOfMarks(const RoundProbabilities& p, const TicketMarkSets& marks);

// R(T) by prize class, summed as TicketReturn sums it.
std::array<double, kPrizeClasses> TicketReturnByClass(const PoolsRoundInput& input,
                                                      const TicketMarkSets& ticket);

// The mark sets in the order ties go by.
inline constexpr std::array<MarkSet, 7> kMarkSetOrder = {0b001, 0b010, 0b100, 0b011,
                                                         0b101, 0b110, 0b111};

// Which of kMarkSetOrder each match may take, bit j for kMarkSetOrder[j]:
// a player who fixes some matches searches only the others.
using MarkChoices = std::array<uint8_t, kPoolsMatches>;
inline constexpr uint8_t kAnyMarks = 0x7f;
inline constexpr MarkChoices kAnyTicket = {kAnyMarks, kAnyMarks, kAnyMarks, kAnyMarks, kAnyMarks,
                                           kAnyMarks, kAnyMarks, kAnyMarks, kAnyMarks, kAnyMarks,
                                           kAnyMarks, kAnyMarks, kAnyMarks};

// The ticket of the highest objective among those costing 100 yen to
// `budget`; of objectives within 1e-9 (relative) of the highest the
// cheapest, then the first in kMarkSetOrder from the first match on.
// Nothing for a budget IsTicketBudget refuses or `choices` that leave no
// ticket within it.
std::optional<ValueTicket> BestValueTicket(const PoolsRoundInput& input, int64_t budget,
                                           Objective objective, SearchLimit limit = {},
                                           const MarkChoices& choices = kAnyTicket);

}  // namespace kanaboshi

#endif  // KANABOSHI_FORECAST_VALUE_TICKET_H_
