/*
 * Plays a run from a folder's files and gathers what it shows into a UTF-8 printout. PrepareRun
 * locks the folder and loads the data, and RunPrepared either reports why that failed or runs the
 * backtest and passes its outcome to ReportOutcome. Whoever calls PrepareRun owns the lock and
 * must hold it until RunPrepared returns.
 */
#include "cli/run_printout.h"

#include "data/io/error.h"
#include "data/text/shift_jis.h"

namespace kanaboshi::cli {
namespace {

ScorePanelTexts ToUtf8(const ScorePanelTexts& t) {
  return {SjisToUtf8(t.stake),    SjisToUtf8(t.payout), SjisToUtf8(t.recovery),
          SjisToUtf8(t.hit_rate), SjisToUtf8(t.level),  SjisToUtf8(t.description)};
}

// The starting point of both printouts: the heading, teams and picks hold placeholder texts, so a
// field that the run never reached still prints something.
RunPrintout DesignReport() {
  RunPrintout report;
  report.heading = SjisToUtf8(kDesignHeading);
  report.home.fill(SjisToUtf8(kNoTeamChosen));
  report.away.fill(SjisToUtf8(kNoTeamChosen));
  report.pick_column.fill(std::string(kDesignPick));
  return report;
}

}  // namespace

RunPrintout NoRunPrintout(const std::string& error) {
  RunPrintout report = DesignReport();
  report.error = SjisToUtf8(error);
  report.error_box = SjisToUtf8(ErrorBoxText(error));
  return report;
}

RunPrintout ReportOutcome(const RunOutcome& outcome, int level_index) {
  RunPrintout report = DesignReport();
  report.end = outcome.end;
  report.error = SjisToUtf8(outcome.error_message);
  report.error_box = SjisToUtf8(ErrorBoxText(outcome.error_message));
  report.round = outcome.round_counter;
  if (outcome.heading) report.heading = SjisToUtf8(*outcome.heading);
  if (outcome.names) {
    // The names come as one list, the 13 home teams and then the 13 away teams: match 1 takes
    // entries 0 and 13, match 13 takes 12 and 25.
    for (size_t k = 0; k < round_card_format::kMatches; ++k) {
      report.home[k] = SjisToUtf8((*outcome.names)[k]);
      report.away[k] = SjisToUtf8((*outcome.names)[round_card_format::kMatches + k]);
    }
  }
  report.picks = outcome.picks;
  report.totals = outcome.totals;
  // The score panel is also shown when the file ended without the round. The marks and the pick
  // column need a round that was found, so they have the narrower test below.
  if (outcome.end != RunEnd::kError) {
    report.score_panel = ToUtf8(ComputeScorePanel(outcome.totals, level_index));
  }
  if (outcome.end == RunEnd::kRoundFound) {
    const ResultSheet sheet = ComputeResultSheet(outcome.picks, outcome.round_counter);
    report.pick_column = sheet.pick_column;
    report.marks = MarkPositions{sheet.tens_top, sheet.units_top, sheet.mark_left};
  }
  return report;
}

StartUpResult PrepareRun(const RunRequest& request, std::unique_ptr<DataFolderLock>* lock) {
  StartUpResult start;
  *lock = LockForRun(request.dir, &start.error_message);
  // Without a lock nothing is loaded, and `start` goes back with the message that LockForRun was
  // given to fill.
  if (!*lock) return start;
  return LoadRunData(**lock, request.round_text);
}

RunPrintout RunPrepared(const StartUpResult& start, const std::filesystem::path& dir,
                        int level_index) {
  // Has to come first, as the ratings and the round text count only after a start without an
  // error.
  if (start.error_message) return NoRunPrintout(*start.error_message);
  return ReportOutcome(
      RunBacktest(start.ratings, dir / round_card_format::kFileName, start.round_text, level_index),
      level_index);
}

RunPrintout RunFromFiles(const RunRequest& request) {
  // Lives to the end of this function, so the folder stays locked while RunPrepared reads the
  // round cards.
  std::unique_ptr<DataFolderLock> lock;
  return RunPrepared(PrepareRun(request, &lock), request.dir, request.level_index);
}

}  // namespace kanaboshi::cli
