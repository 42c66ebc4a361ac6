// The player data update: downloads the 28 team pages, cuts the player rows
// out of each and keeps them in the player file "Sensyu.dat".
#ifndef KANABOSHI_UPDATE_PLAYER_UPDATE_H_
#define KANABOSHI_UPDATE_PLAYER_UPDATE_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "data/text/messages.h"
#include "update/update_job.h"

namespace kanaboshi {

// Shown in a plain message box when the connectivity probe fails.
using messages::kNoConnectionMessage;

// What one page of the update did, for a front end to report.
struct PageReport {
  int page_index = 0;
  bool fetched = false;  // the address opened and at least one chunk came in time
  size_t bytes = 0;      // body bytes kept, at most 1 MiB
  int rows_stored = 0;   // player rows handed to the player file
};

// Told of each page once it is done.
using PageProgress = std::function<void(const PageReport&)>;

enum class UpdateEnd {
  kDone,            // every page was tried
  kNoConnection,    // the probe failed; no file was touched
  kAlreadyRunning,  // an update is under way, here or in another process that
                    // holds the player file's lock; this start was refused
};

// Why the update has no HTTP client (libcurl missing, too old, or lacking a
// feature), in English; empty when it has one. The probe then fails as if
// there were no connection, and the window says so; the command line names
// this reason instead.
std::string HttpClientProblem();

// Runs the whole command, holding a lock on "Sensyu.dat" (when it can be
// opened) from before the probe to the end. Throws kanaboshi::Error when an
// input/output error ends it; rows written before stay written.
UpdateEnd RunPlayerDataUpdate(const UpdateJob& settings, const ProcessEvents& process_events,
                              const PageProgress& progress);

}  // namespace kanaboshi

#endif  // KANABOSHI_UPDATE_PLAYER_UPDATE_H_
