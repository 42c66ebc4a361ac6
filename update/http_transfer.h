// HTTP through libcurl for the update: one connection of its own per
// transfer, run to its end on the calling thread while the window handles
// its messages, with the update's time-outs and retries.
#ifndef KANABOSHI_UPDATE_HTTP_TRANSFER_H_
#define KANABOSHI_UPDATE_HTTP_TRANSFER_H_

#include <functional>
#include <string>
#include <string_view>

#include "update/update_job.h"

namespace kanaboshi {

// Sent as the user agent: "Microsoft Internet　Explorer", with a full-width
// space (81 40) between the two words; 28 bytes of Shift-JIS.
inline constexpr std::string_view kClientIdentity =
    "Microsoft Internet\x81\x40"
    "Explorer";

struct HttpHandlers {
  std::function<void()> header_end;  // the answer's header is complete
  // One read of body bytes, decoded; false ends the transfer.
  std::function<bool(std::string_view)> body_chunk;
};

enum class HttpEnd {
  kEnded,      // complete, failed, stalled or stopped: the handlers saw all that came
  kOutOfTime,  // not complete `page_timeout_ms` after the connection was made
};

// A cache-bypassing GET of `url` with the client identity as user agent.
// Connecting is tried up to `settings.connect_retries` times, each within
// the connect time-out; once connected, a wait of more than the receive
// time-out for the next byte ends the transfer, as does any failure, and
// the page time-out bounds the whole transfer. A libcurl that cannot be
// loaded, or refuses an option, runs no transfer. An exception thrown by a
// handler ends the transfer and is thrown on from here.
HttpEnd RunHttpGet(const std::string& url, const UpdateJob& settings, const HttpHandlers& handlers,
                   const ProcessEvents& process_events);

// Whether a connection to `url`'s host opens within `connect_timeout_ms`.
bool CanConnect(const std::string& url, long connect_timeout_ms,
                const ProcessEvents& process_events);

}  // namespace kanaboshi

#endif  // KANABOSHI_UPDATE_HTTP_TRANSFER_H_
