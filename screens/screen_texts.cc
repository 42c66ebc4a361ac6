#include "screens/screen_texts.h"

#include <cinttypes>
#include <cstdio>

#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"

namespace kanaboshi {
namespace {

std::string Format(const char* format, int64_t value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// "%3d" of value * 100 div base, or "0" when value is 0. The product is
// formed in 128 bits, so no total can overflow it.
std::string RateText(int64_t value, int64_t base) {
  if (value == 0) return "0";
  if (base == 0) return std::string(kNoRateText);
  return Format("%3" PRId64, static_cast<int64_t>(__int128{value} * 100 / base));
}

std::string_view LevelDescription(int level_index) {
  static constexpr std::array<std::string_view, kLevels> kDescriptions = {
      messages::kLevelDescription1, messages::kLevelDescription2, messages::kLevelDescription3,
      messages::kLevelDescription4, messages::kLevelDescription5};
  if (level_index < 0 || level_index >= kLevels) return kDescriptions[0];
  return kDescriptions[level_index];
}

// Top of the round-column mark for digit d: 1-9 at 80 + 20d, 0 at 284. A
// digit of 10 or more (rounds past 99) lands below the printed digits.
int DigitMarkTop(int32_t d) { return d == 0 ? 284 : 80 + 20 * d; }

}  // namespace

ScorePanelTexts ComputeScorePanel(const BacktestTotals& totals, int level_index) {
  ScorePanelTexts texts;
  // The totals as "%12d"; a longer number is written whole.
  texts.stake = SjisFormat(messages::kScoreStake, Format("%12" PRId64, totals.stake).c_str());
  texts.payout = SjisFormat(messages::kScorePayout, Format("%12" PRId64, totals.payout).c_str());
  texts.recovery = RateText(totals.payout, totals.stake);
  texts.hit_rate = RateText(totals.hits, totals.matches);
  // The level index is shown plus one, whatever it is.
  texts.level =
      SjisFormat(messages::kScoreLevel, Format("%1" PRId64, int64_t{level_index} + 1).c_str());
  texts.description = LevelDescription(level_index);
  return texts;
}

std::string PickColumnText(Pick pick) { return pick < kAllThree ? std::to_string(pick) : "-"; }

int ResultRowTop(size_t k) {
  // Rows step by 20, with 24 between matches 6 and 7.
  return 40 + 20 * static_cast<int>(k) + (k >= 6 ? 4 : 0);
}

int MarkLeft(Pick pick) {
  // The sheet's columns 1, 0 and 2 of the first ticket, 15 apart.
  if (pick == kDraw) return 355;
  if (pick == kAwayWin) return 370;
  return 340;
}

std::vector<int> TicketMarkLefts(std::string_view marks) {
  std::vector<int> lefts;
  for (const char mark : marks) lefts.push_back(MarkLeft(mark - '0'));
  return lefts;
}

ResultSheet ComputeResultSheet(const Picks& picks, int32_t round_counter) {
  ResultSheet sheet;
  for (size_t k = 0; k < picks.size(); ++k) {
    sheet.pick_column[k] = PickColumnText(picks[k]);
    if (picks[k] == kHomeWin || picks[k] == kDraw || picks[k] == kAwayWin) {
      sheet.mark_left[k] = MarkLeft(picks[k]);
    }
  }
  sheet.round_number = std::to_string(round_counter);
  sheet.tens_top = DigitMarkTop(round_counter / 10);
  sheet.units_top = DigitMarkTop(round_counter % 10);
  return sheet;
}

}  // namespace kanaboshi
