// A ticket scored against a round's results: which outcomes each match is
// marked with, and what the ticket stakes and wins.
#ifndef KANABOSHI_PREDICT_TICKET_SCORE_H_
#define KANABOSHI_PREDICT_TICKET_SCORE_H_

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/format/round_card.h"
#include "data/format/round_card_format.h"
#include "predict/prediction.h"

namespace kanaboshi {

inline constexpr int64_t kCombinationPrice = 100;  // yen

// Which of the outcomes 1, 0 and 2 one match of a ticket is marked with.
class MatchMarks {
 public:
  constexpr MatchMarks() = default;  // none marked

  // Pick 1, 0 or 2 marks that outcome; 9 marks all three.
  explicit constexpr MatchMarks(Pick pick) : bits_(pick == kAllThree ? kAllBits : Bit(pick)) {}

  // Marks each of the digits 1, 0 and 2 that `digits` holds ("10", "102").
  explicit MatchMarks(std::string_view digits);

  // The digits marked, in the order 1, 0, 2: "1", "0", "2", "10", "12", "02"
  // or "102".
  std::string Text() const;

  constexpr int count() const { return (bits_ & 1) + ((bits_ >> 1) & 1) + (bits_ >> 2); }

  // Three marks cover any result, an undecided one (99) too; fewer cover the
  // results they mark.
  constexpr bool Covers(int32_t result) const {
    return bits_ == kAllBits || (bits_ & Bit(result)) != 0;
  }

  friend constexpr bool operator==(MatchMarks, MatchMarks) = default;

 private:
  static constexpr uint8_t kAllBits = 0b111;
  static constexpr uint8_t Bit(int32_t result) {
    return result >= 0 && result <= 2 ? static_cast<uint8_t>(1u << result) : 0;
  }

  uint8_t bits_ = 0;  // bit r marks result r
};

using TicketLines = std::array<MatchMarks, round_card_format::kMatches>;

// What a ticket holding every combination of its marks, at 100 yen each,
// stakes and wins by its best line on a round.
struct TicketScore {
  int64_t combinations = 0;  // the product of the numbers of marks
  int64_t stake = 0;         // yen
  int32_t hits = 0;          // matches whose marks cover the result
  int32_t prize_class = 0;   // 1, 2 or 3 for 13, 12 or 11 hits; 0 below
  int64_t payout = 0;        // yen: that class's prize, 0 without one
};

// Picks as a ticket's marks.
inline TicketLines MarksOfPicks(const Picks& picks) {
  TicketLines marks;
  for (size_t k = 0; k < picks.size(); ++k) marks[k] = MatchMarks(picks[k]);
  return marks;
}

// Inline: the run scores every round it reads with it.
inline TicketScore ScoreMarks(const RoundFigures& card, const TicketLines& marks) {
  TicketScore score;
  score.combinations = 1;
  for (size_t k = 0; k < marks.size(); ++k) {
    score.combinations *= marks[k].count();
    score.hits += marks[k].Covers(card.result[k]);
  }
  score.stake = kCombinationPrice * score.combinations;
  // One prize by the best line: the lower classes that other lines reach
  // add nothing.
  const int64_t prizes[] = {card.first_prize, card.second_prize, card.third_prize};
  const int32_t misses = static_cast<int32_t>(marks.size()) - score.hits;
  if (misses < static_cast<int32_t>(std::size(prizes))) {
    score.prize_class = misses + 1;
    score.payout = prizes[misses];
  }
  return score;
}

// How many of the combinations of `marks` reach the classes 1, 2 and 3:
// miss no, one and two matches. Each match multiplies the lines by its right
// and wrong marks.
std::array<int64_t, 3> LinesByClass(const RoundFigures& card, const TicketLines& marks);

// Yen: the prize of every combination of `marks` that reaches a class, as
// the pools pay. A covered match holds one line with it right and the others
// wrong, an undecided match under three marks too. Apart from ScoreMarks, as
// the run pays by the best line alone.
int64_t PayoutOfEveryLine(const RoundFigures& card, const TicketLines& marks);

}  // namespace kanaboshi

#endif  // KANABOSHI_PREDICT_TICKET_SCORE_H_
