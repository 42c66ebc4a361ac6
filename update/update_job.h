// What every step of the player data update is given: where it fetches the
// team pages from and writes its files, its time-outs, and the hook that lets
// the window handle its messages meanwhile.
#ifndef KANABOSHI_UPDATE_UPDATE_JOB_H_
#define KANABOSHI_UPDATE_UPDATE_JOB_H_

#include <filesystem>
#include <functional>
#include <string>

namespace kanaboshi {

struct UpdateJob {
  std::string team_page_host;  // scheme, host and optional port: "http://host:8080"
  std::filesystem::path dir;   // holds "temp.html" and "Sensyu.dat"
  long connect_timeout_ms = 5000;
  long connect_retries = 3;
  long receive_timeout_ms = 5000;
  // A page whose transfer is not complete this long after its connection
  // was made counts as not fetched, however steadily its bytes come.
  long page_timeout_ms = 30000;
};

// Lets the window handle its pending messages; called at every place the
// update yields, and while a transfer waits.
using ProcessEvents = std::function<void()>;

// Calls `process_events` when there is one; the command line passes none.
inline void LetWindowHandleMessages(const ProcessEvents& process_events) {
  if (process_events) process_events();
}

}  // namespace kanaboshi

#endif  // KANABOSHI_UPDATE_UPDATE_JOB_H_
