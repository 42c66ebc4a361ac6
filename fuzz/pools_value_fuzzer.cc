// Feeds arbitrary chances, vote shares, sales, carry-overs, caps and tickets
// to the pools' expected values and checks what every figure must be: the
// pools and the others' expected winners finite and not negative, a line's
// value and a ticket's return between 0 and the sum of the pools, and a
// ticket's return never above the sum of its lines' values (by more than
// rounding). With one byte more, the best net ticket for a small budget: its
// cost within the budget, its return within the pools and its lines' values,
// its net never below the best line's.
//
// Input layout: 39 bytes of chances (each match's three divided by their
// sum; a match of three 0s is certain of its home win), 39 bytes of shares
// (each byte plus one, so that no share is 0, as Pools.csv allows none), 8
// bytes of sales (up to 10^15 yen), 8 of carry-over (up to 10^15), 1 byte
// choosing a cap (even: none) and 8 bytes of it, then a mark set a match (1
// to 7, by each byte modulo 7 plus 1); a last byte, if any, the budget of
// the net ticket in hundreds of yen (1 to 16, modulo 16 plus 1).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "forecast/line_values.h"
#include "forecast/pools_value.h"
#include "forecast/value_ticket.h"
#include "fuzz/fuzz_check.h"

namespace kanaboshi {
namespace {

constexpr size_t kMatches = round_card_format::kMatches;
constexpr size_t kInputBytes = 3 * kMatches * 2 + 8 + 8 + 1 + 8 + kMatches;
constexpr double kMostYen = 1e15;
// Sums of thousands of terms in another order differ in their last bits.
constexpr double kRounding = 1e-9;

class Bytes {
 public:
  explicit Bytes(const uint8_t* bytes) : at_(bytes) {}
  uint8_t Byte() { return *at_++; }
  double Yen() {
    uint64_t value = 0;
    std::memcpy(&value, at_, sizeof value);
    at_ += sizeof value;
    return static_cast<double>(value % static_cast<uint64_t>(kMostYen + 1));
  }

 private:
  const uint8_t* at_;
};

OutcomeProbabilities Normalised(uint8_t a, uint8_t b, uint8_t c) {
  const double sum = static_cast<double>(a) + b + c;
  if (sum == 0) return {1, 0, 0};
  return {a / sum, b / sum, c / sum};
}

bool Within(double value, double low, double high) {
  return std::isfinite(value) && value >= low - kRounding * std::abs(high) &&
         value <= high * (1 + kRounding) + kRounding;
}

// The sum of the values of every line of `ticket`.
double LinesValue(const PoolsRoundInput& input, const TicketMarkSets& ticket) {
  RoundOutcome line{};
  for (size_t k = 0; k < kMatches; ++k) {
    while (!(ticket[k] & (1u << line[k]))) ++line[k];
  }
  double value = 0;
  for (;;) {
    value += LineValue(input, line);
    size_t k = 0;
    for (; k < kMatches; ++k) {
      int next = line[k] + 1;
      while (next < kOutcomes && !(ticket[k] & (1u << next))) ++next;
      if (next < kOutcomes) {
        line[k] = next;
        break;
      }
      line[k] = 0;
      while (!(ticket[k] & (1u << line[k]))) ++line[k];
    }
    if (k == kMatches) return value;
  }
}

// The best net ticket within `budget` against the best line and the pools.
void CheckNetTicket(const PoolsRoundInput& input, int64_t budget, double pools) {
  const ValueTicket ticket = BestValueTicket(input, budget, Objective::kNet).value();
  FUZZ_CHECK(ticket.cost >= 100 && ticket.cost <= budget);
  FUZZ_CHECK(Within(ticket.expected_return, 0, pools));
  FUZZ_CHECK(ticket.expected_return <=
             LinesValue(input, ticket.marks) * (1 + kRounding) + kRounding);
  const double best_line = LineValue(input, FirstBestLine(LineValues(input)));
  FUZZ_CHECK(ticket.expected_net >= (best_line - kYenPerLine) - kRounding * (best_line + 1));
}

}  // namespace
}  // namespace kanaboshi

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kanaboshi;
  if (size < kInputBytes) return 0;
  Bytes bytes(data);
  PoolsRoundInput input;
  for (size_t k = 0; k < kMatches; ++k) {
    const uint8_t a = bytes.Byte(), b = bytes.Byte(), c = bytes.Byte();
    input.p[k] = Normalised(a, b, c);
  }
  for (size_t k = 0; k < kMatches; ++k) {
    const uint8_t a = bytes.Byte(), b = bytes.Byte(), c = bytes.Byte();
    input.s[k] = Normalised(a + 1, b + 1, c + 1);
  }
  input.sales = bytes.Yen();
  input.carryover = bytes.Yen();
  const bool capped = bytes.Byte() % 2 == 1;
  const double cap = bytes.Yen();
  if (capped) input.cap = cap;
  TicketMarkSets ticket;
  for (MarkSet& marks : ticket) marks = static_cast<MarkSet>(bytes.Byte() % 7 + 1);

  double pools = 0;
  for (const PrizeClass& prize : PrizeClassesOf(input)) {
    FUZZ_CHECK(std::isfinite(prize.pool) && prize.pool >= 0);
    pools += prize.pool;
  }
  for (const double winners : ExpectedOtherWinners(input)) {
    FUZZ_CHECK(std::isfinite(winners) && winners >= 0);
  }
  const LineSummary favourite = SummaryOfLine(input, FavouriteLine(input.s));
  FUZZ_CHECK(Within(favourite.value, 0, pools));
  FUZZ_CHECK(favourite.value_without_carryover <= favourite.value * (1 + kRounding) + kRounding);
  // A ticket of more than some dozens of lines takes too long a run to
  // sum its lines one by one.
  if (TicketLineCount(ticket) > 100) return 0;
  const double ticket_return = TicketReturn(input, ticket);
  FUZZ_CHECK(Within(ticket_return, 0, pools));
  const double lines_value = LinesValue(input, ticket);
  FUZZ_CHECK(ticket_return <= lines_value * (1 + kRounding) + kRounding);
  if (size > kInputBytes) CheckNetTicket(input, (bytes.Byte() % 16 + 1) * 100, pools);
  return 0;
}
