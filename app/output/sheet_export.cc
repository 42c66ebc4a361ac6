#include "app/output/sheet_export.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <cstdio>

#include "app/output/sheet_output.h"
#include "app/window/result_screen.h"
#include "app/window/shift_jis_text.h"
#include "data/format/round_card_format.h"
#include "data/io/error.h"
#include "forecast/ticket.h"
#include "screens/analysis_request.h"
#include "screens/startup_sequence.h"

namespace kanaboshi {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;

int Fail(const QString& message) {
  std::fprintf(stderr, "kanaboshi: %s\n", message.toLocal8Bit().constData());
  return kExitFailed;
}

int FailWith(std::string_view sjis_message) { return Fail(FromSjis(ErrorBoxText(sjis_message))); }

// The result screen as the run's end leaves it in the window.
void FillAsTheWindowDoes(ResultScreen* screen, const RunOutcome& outcome) {
  std::array<QString, kTeamBoxes> names;
  for (size_t i = 0; i < kTeamBoxes; ++i) names[i] = FromSjis((*outcome.names)[i]);
  screen->Fill(ComputeResultSheet(outcome.picks, outcome.round_counter), names);
  screen->setEnabled(true);
}

// The ticket of `request` for round `round`, drawn on `screen`. Throws the
// errors of reading the files and of choosing the round.
void DrawTicketOfRound(const std::filesystem::path& dir, const SheetTicket& request, int32_t round,
                       ResultScreen* screen) {
  const WalkForward walk = WalkForwardOnFile(dir, request.options);
  const RoundForecast& forecast = walk.forecasts[ForecastRoundIndex(walk, round)];
  screen->DrawTicket(BestTicketFor(forecast, request.budget).value().marks);
}

}  // namespace

int ExportSheet(const std::filesystem::path& dir, const SheetExportRequest& request) {
  const QFileInfo target(request.file);
  if (!target.absoluteDir().exists()) {
    return Fail(
        QStringLiteral("書き出し先のフォルダ %1 がありません。").arg(target.absolutePath()));
  }
  // One read lock over the start, the run and the ticket's forecast, so that
  // all three see the same files.
  std::optional<std::string> refusal;
  const auto lock = LockForRun(dir, &refusal);
  if (!lock) return FailWith(*refusal);
  const StartUpResult start = LoadRunData(*lock, request.round_text);
  if (start.error_message) return FailWith(*start.error_message);
  const RunOutcome outcome = RunBacktest(start.ratings, dir / round_card_format::kFileName,
                                         start.round_text, request.level_index);
  switch (outcome.end) {
    case RunEnd::kError:
      return FailWith(outcome.error_message);
    case RunEnd::kFileEnd:
      return Fail(QStringLiteral("the round card file ended without a round to show"));
    case RunEnd::kRoundFound:
      break;
  }
  ResultScreen screen(nullptr);
  FillAsTheWindowDoes(&screen, outcome);
  try {
    if (request.ticket) DrawTicketOfRound(dir, *request.ticket, outcome.round_counter, &screen);
    SaveSheet(&screen, request.file);
  } catch (const Error& e) {
    return FailWith(e.message());
  }
  return kExitOk;
}

}  // namespace kanaboshi
