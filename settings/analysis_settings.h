// The analysis menu's choices, kept in the user's settings file under the
// group [Analysis], so that the dialogs open as the user left them.
#ifndef KANABOSHI_SETTINGS_ANALYSIS_SETTINGS_H_
#define KANABOSHI_SETTINGS_ANALYSIS_SETTINGS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "forecast/walk_forward.h"
#include "settings/user_settings.h"

namespace kanaboshi {

struct AnalysisSettings {
  RatingsInForce ratings = RatingsInForce::kFile;         // what each round is forecast from
  int32_t window = 0;                                     // IsTrainingWindow
  int64_t budget = 1000;                                  // yen, IsTicketBudget
  std::vector<int64_t> strategy_budgets = {1000, 10000};  // yen, each as `budget`

  bool operator==(const AnalysisSettings&) const = default;
};

// Reads the choices from the INI file at `path`. A missing file or key, or a
// value out of its range (IsTrainingWindow, IsTicketBudget), keeps the
// default. A file without Ratings, written before the league models, is
// read by its RefitRatings.
AnalysisSettings LoadAnalysisSettings(const std::string& path = UserSettingsPath());

// Writes the choices into the INI file at `path`, keeping its other keys.
// False when the file cannot be written; the choices then last until the
// program ends.
bool SaveAnalysisSettings(const AnalysisSettings& settings,
                          const std::string& path = UserSettingsPath());

}  // namespace kanaboshi

#endif  // KANABOSHI_SETTINGS_ANALYSIS_SETTINGS_H_
