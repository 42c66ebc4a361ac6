// What a forecast or a ticket may be asked for: the training window, the
// budget and the round. Both command lines, the analysis dialogs and the
// settings file ask these, so that a value one of them refuses every other
// refuses too, with the same message.
#ifndef KANABOSHI_SCREENS_ANALYSIS_REQUEST_H_
#define KANABOSHI_SCREENS_ANALYSIS_REQUEST_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "data/io/error.h"
#include "forecast/ticket.h"
#include "forecast/walk_forward.h"

namespace kanaboshi {

// A training window is 0 (every earlier round from 32) or this many rounds,
// the choices the dialogs offer. A window under 8 rounds holds fewer than
// the 100 matches a model needs, so its rounds keep the base rates.
inline constexpr int32_t kTrainingWindowMin = 5;
inline constexpr int32_t kTrainingWindowMax = 200;

// Whether `rounds` is a training window that may be asked for.
bool IsTrainingWindow(int64_t rounds);

// The refusal of a budget that is not IsTicketBudget, Shift-JIS:
// "予算は 100～1,000,000 円、100 円単位です。"
std::string BudgetRefusal();

// The refusal of a window that is not IsTrainingWindow, Shift-JIS:
// "学習期間は 0（全期間）か 5～200 回です。"
std::string TrainingWindowRefusal();

// A round asked for that the round card file does not hold; its message is
// "第N回はファイルにありません。".
class RoundNotOnFile : public Error {
 public:
  explicit RoundNotOnFile(int32_t round);
};

// The index in `walk` of the round a forecast or a ticket is for: `asked`,
// or the last round on file when nothing is asked. Throws RoundNotOnFile when
// `asked` is not on file, and an Error when no round from 32 is on file.
size_t ForecastRoundIndex(const WalkForward& walk, std::optional<int32_t> asked);

}  // namespace kanaboshi

#endif  // KANABOSHI_SCREENS_ANALYSIS_REQUEST_H_
