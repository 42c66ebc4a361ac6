/*
 * Turns digits into marks and back, and counts a ticket's combinations by prize class to total
 * what all its winning lines pay.
 */
#include "predict/ticket_score.h"

namespace kanaboshi {
namespace {

constexpr int kPrizeClasses = 3;
constexpr std::string_view kDigitsInOrder = "102";

}  // namespace

MatchMarks::MatchMarks(std::string_view digits) {
  for (const char digit : kDigitsInOrder) {
    if (digits.find(digit) != digits.npos) bits_ |= Bit(digit - '0');
  }
}

std::string MatchMarks::Text() const {
  std::string text;
  for (const char digit : kDigitsInOrder) {
    if (Covers(digit - '0')) text += digit;
  }
  return text;
}

std::array<int64_t, kPrizeClasses> LinesByClass(const RoundFigures& card,
                                                const TicketLines& marks) {
  // lines[j] counts the combinations with j misses so far; those past two misses drop out.
  std::array<int64_t, kPrizeClasses> lines = {1, 0, 0};
  for (size_t k = 0; k < marks.size(); ++k) {
    const int64_t hit = marks[k].Covers(card.result[k]) ? 1 : 0;
    const int64_t miss = marks[k].count() - hit;
    // Runs downwards because lines[j - 1] must still hold the count before this match. Two covered
    // matches under three marks each (hit 1, miss 2) take {1, 0, 0} to {1, 2, 0}, then {1, 4, 4}.
    for (int j = kPrizeClasses - 1; j >= 0; --j) {
      lines[j] = lines[j] * hit + (j > 0 ? lines[j - 1] * miss : 0);
    }
  }
  return lines;
}

int64_t PayoutOfEveryLine(const RoundFigures& card, const TicketLines& marks) {
  const int64_t prizes[kPrizeClasses] = {card.first_prize, card.second_prize, card.third_prize};
  const auto lines = LinesByClass(card, marks);
  int64_t payout = 0;
  for (int j = 0; j < kPrizeClasses; ++j) payout += lines[j] * prizes[j];
  return payout;
}

}  // namespace kanaboshi
