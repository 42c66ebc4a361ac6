#include "cli/update_command.h"

#include <cstdio>
#include <string_view>

#include "data/error.h"
#include "data/shift_jis.h"
#include "update/team_pages.h"
#include "update/update_command.h"

namespace kanaboshi {
namespace {

void PrintPageReport(const PageReport& report) {
  std::printf("%2d %-12s %-11s %7zu bytes %3d rows stored\n", report.page_index,
              std::string(kTeamPageTable[report.page_index]).c_str(),
              report.fetched ? "fetched" : "not fetched", report.bytes, report.rows_stored);
  std::fflush(stdout);
}

void PrintError(std::string_view sjis_message) {
  std::fprintf(stderr, "%s\n", SjisToUtf8(sjis_message).c_str());
}

}  // namespace

std::string DefaultTeamPageHost() { return KANABOSHI_TEAM_PAGE_HOST; }

int RunUpdateCommand(const std::filesystem::path& dir, const std::string& host) {
  UpdateSettings settings;
  settings.team_page_host = host;
  settings.dir = dir;
  try {
    switch (RunPlayerDataUpdate(settings, ProcessEvents(), PrintPageReport)) {
      case UpdateEnd::kDone:
        return 0;
      case UpdateEnd::kNoConnection:
        PrintError(kNoConnectionMessage);
        return 1;
      case UpdateEnd::kAlreadyRunning:
        return 1;
    }
  } catch (const Error& error) {
    PrintError(ErrorBoxText(error.message()));
  }
  return 1;
}

}  // namespace kanaboshi
