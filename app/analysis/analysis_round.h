// The round that the analysis dialogs show: its pairings and its walk-forward
// forecast, read afresh from the data files for each choice, and the texts
// that every dialog writes of it.
#ifndef KANABOSHI_APP_ANALYSIS_ANALYSIS_ROUND_H_
#define KANABOSHI_APP_ANALYSIS_ANALYSIS_ROUND_H_

#include <QString>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>

#include "data/format/round_card.h"
#include "forecast/walk_forward.h"

class QObject;

namespace kanaboshi {

struct AnalysisRound {
  RoundCard card;
  RoundForecast forecast;
};

// Reads the data files of `folder`, forecasts them with `options` and keeps
// the round ForecastRoundIndex chooses for `round`. Throws the errors of
// reading the files and of that choice.
AnalysisRound ForecastRoundOnFile(const std::filesystem::path& folder, std::optional<int32_t> round,
                                  const ForecastOptions& options);

// What a forecast made off the interface thread ends in: the round, or what
// it threw.
struct ForecastOutcome {
  std::optional<AnalysisRound> round;
  std::exception_ptr error;
};

// Runs ForecastRoundOnFile off the interface thread, since its walk over every
// round on file would hold up the window on the largest round card file
// (rounds 32 to 999; see analysis_bench in bench/README.md), and hands `done`
// its outcome on `context`'s thread; nothing once `context` is gone.
void ForecastRoundInBackground(QObject* context, std::filesystem::path folder,
                               std::optional<int32_t> round, ForecastOptions options,
                               std::function<void(ForecastOutcome)> done);

// Why the league models cannot forecast round `round` of `folder` (any
// round when nothing), for the ratings choice; empty when they can.
QString NoLeagueModels(const std::filesystem::path& folder, std::optional<int32_t> round);

// A chance as the dialogs show it: "45.3%".
QString PercentText(double chance);

// Whether the chances are the model's, or the base rates' and why:
// for the whole round when it has no model, else for each match with a team
// that has no rating.
QString SourceNote(const AnalysisRound& round);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_ANALYSIS_ANALYSIS_ROUND_H_
