/*
 * Hooks the player data update into the command line parser and turns its outcome into printed
 * lines and an exit status. Parsing fills an options struct; when the returned command runs, those
 * options become an update job, and the job's progress callback prints and counts the pages. Page
 * lines and the final count go to standard output, while settings warnings and failure messages go
 * to standard error. Messages held as Shift-JIS pass through one helper that converts them to
 * UTF-8.
 */
#include "cli/update_command.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string_view>

#include "data/io/error.h"
#include "data/text/shift_jis.h"
#include "settings/user_settings.h"
#include "update/player_record_format.h"
#include "update/player_update.h"
#include "update/team_pages.h"

namespace kanaboshi::cli {
namespace {

void PrintPageReport(const PageReport& report) {
  std::printf("%2d %-12s %-11s %7zu bytes %3d rows stored\n", report.page_index,
              std::string(kTeamPageTable[report.page_index]).c_str(),
              report.fetched ? "fetched" : "not fetched", report.bytes, report.rows_stored);
  // Standard output is fully buffered when it is a pipe or a file; without the flush the page
  // lines would not show up as the pages finish.
  std::fflush(stdout);
}

void PrintError(std::string_view sjis_message) {
  std::fprintf(stderr, "%s\n", SjisToUtf8(sjis_message).c_str());
}

// Without libcurl the probe fails too; saying "no connection" then would
// send the user to the network instead of the installation.
void PrintNoConnection() {
  // Asked only after the probe has failed: an empty text means libcurl itself works, so the
  // network is to blame.
  const std::string problem = HttpClientProblem();
  if (problem.empty()) {
    PrintError(kNoConnectionMessage);
  } else {
    std::fprintf(stderr, "libcurl cannot be used: %s\n", problem.c_str());
  }
}

// Runs the update; true when every page was tried.
bool RunUpdate(const UpdateJob& settings, const PageProgress& progress) {
  switch (RunPlayerDataUpdate(settings, ProcessEvents(), progress)) {
    case UpdateEnd::kDone:
      return true;
    case UpdateEnd::kNoConnection:
      PrintNoConnection();
      return false;
    case UpdateEnd::kAlreadyRunning:
      std::fprintf(stderr, "another update is using %s; nothing was done\n",
                   (settings.dir / player_record_format::kFileName).c_str());
      return false;
  }
  return false;
}

struct UpdateOptions {
  std::string dir = ".";
  std::string host;  // empty: the settings file's or the built-in host
};

// The host of --host, else of the user's settings file, else the built-in one.
std::string TeamPageHost(const UpdateOptions& options) {
  // A host given by option returns before the settings file is loaded, so that file's warnings are
  // not printed then.
  if (!options.host.empty()) return options.host;
  const LoadedSettings loaded = LoadUserSettings();
  for (const std::string& warning : loaded.warnings) std::cerr << warning << "\n";
  return loaded.addresses.team_page_host;
}

UpdateJob SettingsOf(const UpdateOptions& options) {
  UpdateJob settings;
  settings.team_page_host = TeamPageHost(options);
  settings.dir = options.dir;
  return settings;
}

}  // namespace

int RunUpdateCommand(const UpdateJob& settings) {
  int fetched = 0;
  // Stays false when the update throws, so the count line is still printed and the status is 1.
  bool done = false;
  try {
    done = RunUpdate(settings, [&fetched](const PageReport& report) {
      PrintPageReport(report);
      if (report.fetched) ++fetched;
    });
  } catch (const Error& error) {
    PrintError(ErrorBoxText(error.message()));
  }
  std::printf("fetched %d of %d pages\n", fetched, kTeamPageCount);
  // Both conditions are needed: a run that tried every page but fetched 27 of 28 still returns 1.
  return done && fetched == kTeamPageCount ? 0 : 1;
}

Command AddUpdateCommand(CLI::App* app) {
  // The parser keeps references to these fields and writes them after this function has returned.
  // The closure returned below shares ownership, so the command must be kept until parsing is
  // over.
  auto options = std::make_shared<UpdateOptions>();
  CLI::App* command = app->add_subcommand("update", "Download the team pages into Sensyu.dat");
  command->add_option("--dir", options->dir, "Folder that holds Sensyu.dat")
      ->check(CLI::ExistingDirectory);
  command->add_option("--host", options->host,
                      "Scheme, host and port of the team pages (default: TeamPageHost of " +
                          UserSettingsPath() + ", else the built-in host)");
  // The job is built when the command runs, not here, because the options are still unparsed at
  // this point.
  return {command, [options] { return RunUpdateCommand(SettingsOf(*options)); }};
}

}  // namespace kanaboshi::cli
