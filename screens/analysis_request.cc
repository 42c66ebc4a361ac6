/*
 * Tests and explains the limits of a request, and turns the round asked for into an index. The
 * window's test and its refusal read the same two constants, so a changed limit changes both.
 */
#include "screens/analysis_request.h"

#include "data/format/round_card_format.h"
#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

// "1,000,000", as the budget boxes show an amount.
std::string GroupedDigits(int64_t n) {
  const std::string digits = std::to_string(n);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits is left: 1000000 gets one at i = 1 and at i
    // = 4. The test of i keeps 100 from becoming ",100".
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace

bool IsTrainingWindow(int64_t rounds) {
  return rounds == 0 || (rounds >= kTrainingWindowMin && rounds <= kTrainingWindowMax);
}

std::string BudgetRefusal() {
  return SjisFormat(messages::kBudgetRange, GroupedDigits(kTicketMinBudget).c_str(),
                    GroupedDigits(kTicketMaxBudget).c_str(),
                    GroupedDigits(kTicketBudgetStep).c_str());
}

std::string TrainingWindowRefusal() {
  return SjisFormat(messages::kTrainingWindowRange, kTrainingWindowMin, kTrainingWindowMax);
}

RoundNotOnFile::RoundNotOnFile(int32_t round)
    : Error(SjisFormat(messages::kRoundNotOnFile, round)) {}

size_t ForecastRoundIndex(const WalkForward& walk, std::optional<int32_t> asked) {
  if (!asked) {
    // On an empty walk size() - 1 would wrap round to a huge index.
    if (walk.rounds.empty()) {
      throw Error(SjisFormat(messages::kNoRoundOnFile, f::kFileName, f::kFirstRound));
    }
    return walk.rounds.size() - 1;
  }
  for (size_t r = 0; r < walk.rounds.size(); ++r) {
    if (walk.rounds[r].round == *asked) return r;
  }
  throw RoundNotOnFile(*asked);
}

}  // namespace kanaboshi
