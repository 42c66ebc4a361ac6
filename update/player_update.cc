/*
 * Runs the whole update on the calling thread: two guards against a second run, a connectivity
 * probe, then the team pages one after another. Each fetched page passes through the same
 * "temp.html", is read back from there and cut into rows, which are stored one by one. A page that
 * was not fetched does not end the run, but an exception does.
 */
#include "update/player_update.h"

#include "update/curl_library.h"
#include "update/page_download.h"
#include "update/player_file.h"
#include "update/player_file_lock.h"
#include "update/player_record_format.h"
#include "update/player_table_scan.h"
#include "update/team_pages.h"

namespace kanaboshi {
namespace {

constexpr char kTempHtml[] = "temp.html";

// The command lets the window handle its messages, so it could be started
// again from within itself; two runs would interleave their writes of
// "temp.html" and "Sensyu.dat". Everything runs on the GUI thread.
bool update_running = false;

// Clears the flag on every way out of the run, exceptions included; left set, it would refuse each
// later start in this process.
class RunningMark {
 public:
  RunningMark() { update_running = true; }
  ~RunningMark() { update_running = false; }
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;
};

PageReport UpdateTeamPage(const UpdateJob& settings, int page_index,
                          const ProcessEvents& process_events) {
  PageReport report;
  report.page_index = page_index;
  const std::filesystem::path temp_html = settings.dir / kTempHtml;
  const PageDownload download = DownloadTeamPage(
      settings, TeamPageAddress(settings.team_page_host, page_index), temp_html, process_events);
  report.bytes = download.bytes;
  report.fetched = download.chunks > 0;
  // Leaves before "temp.html" is read, so such a page reports rows_stored as 0.
  if (!report.fetched) return report;
  const std::string page_text = ReadPageText(temp_html);
  const std::filesystem::path player_file = settings.dir / player_record_format::kFileName;
  // The scan hands over the page's complete row list before the first row is stored.
  for (const PlayerRow& row : ScanPlayerTable(page_text, page_index, process_events)) {
    StorePlayerRecord(player_file, page_index, row);
    ++report.rows_stored;
  }
  return report;
}

}  // namespace

std::string HttpClientProblem() { return ProcessCurl().problem; }

UpdateEnd RunPlayerDataUpdate(const UpdateJob& settings, const ProcessEvents& process_events,
                              const PageProgress& progress) {
  if (update_running) return UpdateEnd::kAlreadyRunning;
  // Set before the probe, which may already let a second start in through process_events.
  // Destroyed after the lock, being declared before it.
  const RunningMark mark;
  const PlayerFileLock lock(settings.dir / player_record_format::kFileName);
  if (lock.held_elsewhere()) return UpdateEnd::kAlreadyRunning;
  if (!ProbeTeamPageHost(settings, process_events)) return UpdateEnd::kNoConnection;
  for (int page_index = 0; page_index < kTeamPageCount; ++page_index) {
    LetWindowHandleMessages(process_events);
    const PageReport report = UpdateTeamPage(settings, page_index, process_events);
    if (progress) progress(report);
  }
  return UpdateEnd::kDone;
}

}  // namespace kanaboshi
