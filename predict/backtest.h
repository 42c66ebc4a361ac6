// The backtest run: replays the prediction rule over the round card file
// from round 32 on and stops at the round to show.
#ifndef KANABOSHI_PREDICT_BACKTEST_H_
#define KANABOSHI_PREDICT_BACKTEST_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/format/rating_table.h"
#include "data/format/round_card.h"
#include "predict/prediction.h"
#include "predict/ticket_score.h"

namespace kanaboshi {

inline constexpr int32_t kFirstRound = 32;
inline constexpr size_t kTeamBoxes = 2 * round_card_format::kMatches;

// The figures of one scored round: the ticket holds every combination of the
// picks at 100 yen each and wins the prize of the class its hits reach.
struct RoundScore {
  int32_t round = 0;
  Picks picks{};
  int64_t combinations = 0;  // 3 to the power of the all-three picks
  int64_t stake = 0;         // yen
  int32_t hits = 0;          // matches whose pick covered the result
  int32_t prize_class = 0;   // 1, 2 or 3 for 13, 12 or 11 hits; 0 below
  int64_t payout = 0;        // yen: that class's prize, 0 without one
};

// Kept in 64 bits so that long runs of all-three picks never wrap.
struct BacktestTotals {
  int64_t stake = 0;    // yen staked
  int64_t payout = 0;   // yen won
  int64_t matches = 0;  // matches judged, 13 per scored round
  int64_t hits = 0;     // matches whose pick covered the result

  void Add(const RoundScore& score);
};

// Told of every round a run scores, in order, as the run scores it, so that
// a view of the rounds never scores them a second time.
class RoundObserver {
 public:
  virtual ~RoundObserver() = default;
  virtual void RoundScored(const RoundScore& score) = 0;
};

// The 26 team box texts: home sides of matches 1-13, then away sides.
using TeamBoxTexts = std::array<std::string, kTeamBoxes>;

enum class RunEnd { kRoundFound, kFileEnd, kError };

// What a run leaves behind, for the screens to show.
struct RunOutcome {
  RunEnd end = RunEnd::kError;
  std::string error_message;  // Shift-JIS, without the error box's full stop
  int32_t round_counter = kFirstRound;
  BacktestTotals totals;
  // The heading "第%s回組み合わせ" and the 26 names of the last round the run
  // read; nothing when it read none (the boxes keep what they showed).
  std::optional<std::string> heading;
  std::optional<TeamBoxTexts> names;
  Picks picks{};  // of the round shown; meaningful for kRoundFound only
  // True once the run has predicted a round: the input controls are hidden.
  bool input_hidden = false;
};

// Scores `card` as predicted by `picks`, a ticket of their marks.
RoundScore ScoreRound(const RoundFigures& card, const Picks& picks);

// Runs from round 32 over the round card file of `round_file`, with
// `round_text` as the round box's text and `level_index` (0-4) as the level.
// Never throws: an error ends the run with RunEnd::kError and its message.
// `observer`, when given, hears of each round scored before the run goes on.
RunOutcome RunBacktest(const RatingTable& ratings, const LineSource& round_file,
                       std::string_view round_text, int level_index,
                       RoundObserver* observer = nullptr);

}  // namespace kanaboshi

#endif  // KANABOSHI_PREDICT_BACKTEST_H_
