#include "update/http_transfer.h"

#include <chrono>
#include <exception>
#include <memory>

#include "update/curl_library.h"

namespace kanaboshi {
namespace {

using Clock = std::chrono::steady_clock;

// The longest the window goes without handling its messages while a
// transfer waits.
constexpr int kEventIntervalMs = 20;

struct EasyCleanup {
  void operator()(CURL* easy) const { Curl()->easy_cleanup(easy); }
};
struct MultiCleanup {
  void operator()(CURLM* multi) const { Curl()->multi_cleanup(multi); }
};
struct SlistCleanup {
  void operator()(curl_slist* list) const { Curl()->slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyCleanup>;
using MultiHandle = std::unique_ptr<CURLM, MultiCleanup>;
using HeaderList = std::unique_ptr<curl_slist, SlistCleanup>;

// The time limits of a transfer once its connection stands.
struct Bounds {
  long receive_timeout_ms;  // from one received byte to the next
  long page_timeout_ms;     // from the connection to the end
};

// What curl's callbacks share with the loop that drives the transfer.
struct TransferState {
  const HttpHandlers* handlers = nullptr;
  std::exception_ptr error;
  bool connected = false;  // past this, curl's connect time-out does not apply
  Clock::time_point connected_at;
  Clock::time_point last_receive;
};

void NoteConnection(TransferState* state, Clock::time_point now) {
  if (state->connected) return;
  state->connected = true;
  state->connected_at = now;
  state->last_receive = now;
}

// Runs `handler` for a callback. The count given lets curl go on; any other
// count makes it abort, as a handler that returns false or throws wants.
// An exception is kept for the driving loop.
template <typename Handler>
size_t Guarded(TransferState* state, size_t count, Handler&& handler) {
  const Clock::time_point now = Clock::now();
  NoteConnection(state, now);
  state->last_receive = now;
  try {
    if (handler()) return count;
  } catch (...) {
    state->error = std::current_exception();
  }
  return count == 0 ? 1 : 0;
}

size_t OnHeaderLine(char* data, size_t size, size_t count, void* user) {
  auto* state = static_cast<TransferState*>(user);
  const std::string_view line(data, size * count);
  return Guarded(state, line.size(), [&] {
    if (line == "\r\n" || line == "\n") state->handlers->header_end();
    return true;
  });
}

size_t OnBodyChunk(char* data, size_t size, size_t count, void* user) {
  auto* state = static_cast<TransferState*>(user);
  const std::string_view chunk(data, size * count);
  return Guarded(state, chunk.size(), [&] { return state->handlers->body_chunk(chunk); });
}

bool Connected(CURL* easy) {
  const CurlLibrary& curl = *Curl();
  curl_off_t connect_us = 0;
  return curl.easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connect_us) == CURLE_OK &&
         connect_us > 0;
}

enum class Clocks { kRunning, kStalled, kOutOfTime };

// Until the connection stands, curl's connect time-out governs.
Clocks CheckClocks(CURL* easy, TransferState* state, const Bounds& bounds) {
  const Clock::time_point now = Clock::now();
  if (!state->connected) {
    if (!Connected(easy)) return Clocks::kRunning;
    NoteConnection(state, now);
  }
  if (now - state->connected_at > std::chrono::milliseconds(bounds.page_timeout_ms)) {
    return Clocks::kOutOfTime;
  }
  if (now - state->last_receive > std::chrono::milliseconds(bounds.receive_timeout_ms)) {
    return Clocks::kStalled;
  }
  return Clocks::kRunning;
}

struct DriveEnd {
  CURLcode result = CURLE_OPERATION_TIMEDOUT;
  bool out_of_time = false;
};

// Drives `easy` on a multi handle of its own, so that each wait is short
// and the window gets its turn between waits. A stall or the page bound
// ends the transfer as a failure.
DriveEnd Drive(CURL* easy, TransferState* state, const Bounds& bounds,
               const ProcessEvents& process_events) {
  const CurlLibrary& curl = *Curl();
  DriveEnd end;
  MultiHandle multi(curl.multi_init());
  if (!multi || curl.multi_add_handle(multi.get(), easy) != CURLM_OK) {
    end.result = CURLE_OUT_OF_MEMORY;
    return end;
  }
  while (true) {
    int running = 0;
    if (curl.multi_perform(multi.get(), &running) != CURLM_OK) {
      end.result = CURLE_FAILED_INIT;
      break;
    }
    if (running == 0) {
      int queued = 0;
      const CURLMsg* message = curl.multi_info_read(multi.get(), &queued);
      end.result = message != nullptr ? message->data.result : CURLE_FAILED_INIT;
      break;
    }
    const Clocks clocks = CheckClocks(easy, state, bounds);
    if (clocks != Clocks::kRunning) {
      end.out_of_time = clocks == Clocks::kOutOfTime;
      break;
    }
    curl.multi_poll(multi.get(), nullptr, 0, kEventIntervalMs, nullptr);
    LetWindowHandleMessages(process_events);
  }
  curl.multi_remove_handle(multi.get(), easy);
  return end;
}

// Sets one option; false when libcurl refuses it, as one that does not know
// the option does.
template <typename Value>
bool SetOption(CURL* easy, CURLoption option, Value value) {
  return Curl()->easy_setopt(easy, option, value) == CURLE_OK;
}

// A handle for `url`, or none when libcurl cannot be loaded, fails or
// refuses an option.
EasyHandle NewEasyHandle(const std::string& url, long connect_timeout_ms) {
  if (Curl() == nullptr) return nullptr;
  EasyHandle easy(Curl()->easy_init());
  CURL* handle = easy.get();
  const bool ready = handle != nullptr && SetOption(handle, CURLOPT_URL, url.c_str()) &&
                     SetOption(handle, CURLOPT_PROTOCOLS_STR, "http,https") &&
                     SetOption(handle, CURLOPT_CONNECTTIMEOUT_MS, connect_timeout_ms) &&
                     SetOption(handle, CURLOPT_NOSIGNAL, 1L) &&
                     // No connection outlives its page.
                     SetOption(handle, CURLOPT_FRESH_CONNECT, 1L) &&
                     SetOption(handle, CURLOPT_FORBID_REUSE, 1L);
  if (!ready) return nullptr;
  return easy;
}

// The request's own options: the client identity, the cache-bypassing
// headers and the callbacks that feed `state`.
bool SetRequestOptions(CURL* easy, const curl_slist* headers, TransferState* state) {
  const std::string user_agent(kClientIdentity);  // curl keeps a copy
  return headers != nullptr && SetOption(easy, CURLOPT_USERAGENT, user_agent.c_str()) &&
         SetOption(easy, CURLOPT_HTTPHEADER, headers) &&
         SetOption(easy, CURLOPT_HEADERFUNCTION, OnHeaderLine) &&
         SetOption(easy, CURLOPT_HEADERDATA, state) &&
         SetOption(easy, CURLOPT_WRITEFUNCTION, OnBodyChunk) &&
         SetOption(easy, CURLOPT_WRITEDATA, state);
}

HeaderList CacheBypassingHeaders() {
  const CurlLibrary& curl = *Curl();
  HeaderList headers(curl.slist_append(nullptr, "Cache-Control: no-cache"));
  if (headers) headers.reset(curl.slist_append(headers.release(), "Pragma: no-cache"));
  return headers;
}

bool IsConnectFailure(CURLcode result, const TransferState& state) {
  // With no overall time-out set, curl's only time-out is the connect one.
  return result == CURLE_COULDNT_CONNECT ||
         (result == CURLE_OPERATION_TIMEDOUT && !state.connected);
}

}  // namespace

HttpEnd RunHttpGet(const std::string& url, const UpdateJob& settings, const HttpHandlers& handlers,
                   const ProcessEvents& process_events) {
  EasyHandle easy = NewEasyHandle(url, settings.connect_timeout_ms);
  if (!easy) return HttpEnd::kEnded;
  TransferState state;
  state.handlers = &handlers;
  const HeaderList headers = CacheBypassingHeaders();
  if (!SetRequestOptions(easy.get(), headers.get(), &state)) return HttpEnd::kEnded;
  const Bounds bounds{settings.receive_timeout_ms, settings.page_timeout_ms};
  for (long attempt = 1;; ++attempt) {
    const DriveEnd end = Drive(easy.get(), &state, bounds, process_events);
    if (state.error) std::rethrow_exception(state.error);
    if (end.out_of_time) return HttpEnd::kOutOfTime;
    if (!IsConnectFailure(end.result, state) || attempt >= settings.connect_retries) {
      return HttpEnd::kEnded;
    }
  }
}

bool CanConnect(const std::string& url, long connect_timeout_ms,
                const ProcessEvents& process_events) {
  EasyHandle easy = NewEasyHandle(url, connect_timeout_ms);
  if (!easy || !SetOption(easy.get(), CURLOPT_CONNECT_ONLY, 1L)) return false;
  TransferState state;
  // Nothing is received; the connect time-out alone bounds the wait.
  const Bounds bounds{connect_timeout_ms, connect_timeout_ms};
  return Drive(easy.get(), &state, bounds, process_events).result == CURLE_OK;
}

}  // namespace kanaboshi
