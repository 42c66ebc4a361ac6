// The best ticket within a budget: which matches to mark with one, two or all
// three outcomes so that the chance that every match is covered is highest.
#ifndef KANABOSHI_FORECAST_TICKET_H_
#define KANABOSHI_FORECAST_TICKET_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "data/format/round_card_format.h"
#include "forecast/outcome_model.h"
#include "forecast/walk_forward.h"

namespace kanaboshi {

// The budgets a ticket may be asked for: whole combinations of 100 yen, from
// one combination to 10,000. Every front end and the settings file take
// these and no others.
inline constexpr int64_t kTicketMinBudget = 100;  // yen: one combination
inline constexpr int64_t kTicketMaxBudget = 1'000'000;
inline constexpr int64_t kTicketBudgetStep = 100;  // yen a combination

// Whether `yen` is a budget a ticket may be asked for.
bool IsTicketBudget(int64_t yen);

using RoundProbabilities = std::array<OutcomeProbabilities, round_card_format::kMatches>;

// A match's marks as the digits of the outcomes covered, in the order 1, 0, 2:
// "1", "0", "2", "10", "12", "02" or "102".
using TicketMarks = std::array<std::string, round_card_format::kMatches>;

struct Ticket {
  TicketMarks marks;
  int64_t combinations = 0;  // the product of the numbers of marks
  int64_t cost = 0;          // yen, 100 a combination
  // The chances that all 13, at least 12 and at least 11 matches are covered,
  // each match independently with the sum of its marked chances.
  double p13 = 0;
  double p12plus = 0;
  double p11plus = 0;
};

// The `count` (1 to 3) most likely outcomes of `p`, ties in the order 1, 0, 2,
// written in the order 1, 0, 2.
std::string MostLikelyMarks(const OutcomeProbabilities& p, int count);

// Of every choice of 1, 2 or 3 marks for each match (the most likely ones)
// that costs at most `budget` yen, the one with the highest chance that all 13
// are covered; of equal chances (within rounding) the cheaper, then the one
// with fewer marks on the earliest match where two differ. Searched exactly:
// for each number of doubles and triples, the best matches to give them, by
// dynamic programming. Nothing when the budget is under 100 yen.
std::optional<Ticket> BestTicket(const RoundProbabilities& p, int64_t budget);

// The 13 matches' chances of `forecast`.
RoundProbabilities ChancesOf(const RoundForecast& forecast);

// BestTicket on the 13 matches of `forecast`.
std::optional<Ticket> BestTicketFor(const RoundForecast& forecast, int64_t budget);

}  // namespace kanaboshi

#endif  // KANABOSHI_FORECAST_TICKET_H_
