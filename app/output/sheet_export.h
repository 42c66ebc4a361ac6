// The result screen drawn to a file without a window: the program's
// --export-sheet.
#ifndef KANABOSHI_APP_OUTPUT_SHEET_EXPORT_H_
#define KANABOSHI_APP_OUTPUT_SHEET_EXPORT_H_

#include <QString>
#include <filesystem>
#include <optional>
#include <string>

#include "forecast/walk_forward.h"

namespace kanaboshi {

// The best ticket within a budget, drawn in place of the run's picks.
struct SheetTicket {
  int64_t budget = 0;  // yen, IsTicketBudget
  ForecastOptions options;
};

struct SheetExportRequest {
  QString file;                           // ends in .png or .pdf
  std::optional<std::string> round_text;  // Shift-JIS; nothing: as at start-up
  int level_index = 2;
  std::optional<SheetTicket> ticket;
};

// Runs in `dir` what start-up runs (with a round text: on the ratings and
// that text) and draws the result screen of the round shown to the file, as
// SaveSheet does; with a ticket, the ticket for the round shown instead of
// the picks, as the ticket dialog draws it. Returns the exit status: 0 once
// the file is written; 1, with the message on standard error and no file
// written, when the file's folder is missing, the run shows no round, the
// ticket's forecasts do not hold that round or the file cannot be written.
// Needs a QApplication.
int ExportSheet(const std::filesystem::path& dir, const SheetExportRequest& request);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_OUTPUT_SHEET_EXPORT_H_
