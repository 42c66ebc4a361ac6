// Texts and positions that the screens show for a run, computed here so that
// the window and the command line only apply them. All texts are Shift-JIS.
#ifndef KANABOSHI_SCREENS_SCREEN_TEXTS_H_
#define KANABOSHI_SCREENS_SCREEN_TEXTS_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/text/messages.h"
#include "predict/backtest.h"

namespace kanaboshi {

// Design texts of the input screen.
using messages::kDesignHeading;
using messages::kNoTeamChosen;
inline constexpr std::string_view kDesignPick = "-";

// The six texts of the score panel.
struct ScorePanelTexts {
  std::string stake;        // Label10
  std::string payout;       // Label11
  std::string recovery;     // Label12
  std::string hit_rate;     // Label94
  std::string level;        // Label100
  std::string description;  // Label101
};

// A rate over nothing: a payout without a stake, or hits without matches. No
// run gives either (a payout comes with a stake, a hit with 13 matches), but
// totals made in code or kept elsewhere may.
inline constexpr std::string_view kNoRateText = "---";

ScorePanelTexts ComputeScorePanel(const BacktestTotals& totals, int level_index);

// A pick as the pick column shows it: the digit below 9, "-" otherwise.
std::string PickColumnText(Pick pick);

// What the result screen lays over the mark sheet for the round shown.
struct ResultSheet {
  std::array<std::string, round_card_format::kMatches> pick_column;  // Label37-49
  std::string round_number;                                          // Label1
  int tens_top = 0;                                                  // Label77
  int units_top = 0;                                                 // Label78
  // Left edge of each match mark (Label79-91), nothing when it is hidden.
  std::array<std::optional<int>, round_card_format::kMatches> mark_left;
};

ResultSheet ComputeResultSheet(const Picks& picks, int32_t round_counter);

// Left edge of the mark of outcome `pick` (1, 0 or 2) in a match's row of the
// sheet's first ticket column.
int MarkLeft(Pick pick);

// Left edges of the marks of a ticket's match: one for each outcome of
// `marks` ("1", "10", "102", ...), in its order.
std::vector<int> TicketMarkLefts(std::string_view marks);

// Top of match `k`'s row (0-12) on the result screen.
int ResultRowTop(size_t k);

}  // namespace kanaboshi

#endif  // KANABOSHI_SCREENS_SCREEN_TEXTS_H_
