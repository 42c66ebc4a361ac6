// What the window's report of a run shows: the run's ledger with its summary
// and the same run at each of the five levels, whole or not at all.
#ifndef KANABOSHI_PREDICT_LEDGER_REPORT_H_
#define KANABOSHI_PREDICT_LEDGER_REPORT_H_

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "predict/ledger.h"

namespace kanaboshi {

// A level's rates in percent, untruncated (RecoveryPercent, HitPercent).
struct LevelRates {
  double recovery = 0;
  double hits = 0;
};

struct LedgerReport {
  Ledger ledger;
  LedgerSummary summary;
  std::array<LevelRates, kLevels> levels{};  // levels 1 to 5
  // The message (Shift-JIS) of the first run that did not end whole; the
  // report is then half made and must not be shown.
  std::optional<std::string> error_message;
};

// Runs the ledger at `level_index` and, when it ends whole, the run at each
// level, all with `ratings`, `round_file` and `round_text`.
LedgerReport MakeLedgerReport(const RatingTable& ratings, const std::filesystem::path& round_file,
                              std::string_view round_text, int level_index);

}  // namespace kanaboshi

#endif  // KANABOSHI_PREDICT_LEDGER_REPORT_H_
