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

// What curl's callbacks share with the loop that drives the transfer.
struct TransferState {
  const HttpHandlers* handlers = nullptr;
  std::exception_ptr error;
  bool receiving = false;  // connected: the receive time-out applies
  Clock::time_point last_receive;
};

// Runs `handler` for a callback; an exception is kept for the driving loop,
// and a count other than the one given makes curl abort.
template <typename Handler>
size_t Guarded(TransferState* state, size_t count, Handler&& handler) {
  state->receiving = true;
  state->last_receive = Clock::now();
  try {
    handler();
    return count;
  } catch (...) {
    state->error = std::current_exception();
    return count == 0 ? 1 : 0;
  }
}

size_t OnHeaderLine(char* data, size_t size, size_t count, void* user) {
  auto* state = static_cast<TransferState*>(user);
  const std::string_view line(data, size * count);
  return Guarded(state, line.size(), [&] {
    if (line == "\r\n" || line == "\n") state->handlers->header_end();
  });
}

size_t OnBodyChunk(char* data, size_t size, size_t count, void* user) {
  auto* state = static_cast<TransferState*>(user);
  const std::string_view chunk(data, size * count);
  return Guarded(state, chunk.size(), [&] { state->handlers->body_chunk(chunk); });
}

bool Connected(CURL* easy) {
  const CurlLibrary& curl = *Curl();
  curl_off_t connect_us = 0;
  return curl.easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connect_us) == CURLE_OK &&
         connect_us > 0;
}

// Until the connection stands, curl's connect time-out governs.
bool ReceiveTimedOut(CURL* easy, TransferState* state, long receive_timeout_ms) {
  const Clock::time_point now = Clock::now();
  if (!state->receiving) {
    if (!Connected(easy)) return false;
    state->receiving = true;
    state->last_receive = now;
  }
  return now - state->last_receive > std::chrono::milliseconds(receive_timeout_ms);
}

// Drives `easy` on a multi handle of its own, so that each wait is short
// and the window gets its turn between waits. A receive time-out ends the
// transfer as a failure.
CURLcode Drive(CURL* easy, TransferState* state, long receive_timeout_ms,
               const ProcessEvents& process_events) {
  const CurlLibrary& curl = *Curl();
  MultiHandle multi(curl.multi_init());
  if (!multi || curl.multi_add_handle(multi.get(), easy) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
  CURLcode result = CURLE_OPERATION_TIMEDOUT;
  while (true) {
    int running = 0;
    if (curl.multi_perform(multi.get(), &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    if (running == 0) {
      int queued = 0;
      const CURLMsg* message = curl.multi_info_read(multi.get(), &queued);
      result = message != nullptr ? message->data.result : CURLE_FAILED_INIT;
      break;
    }
    if (ReceiveTimedOut(easy, state, receive_timeout_ms)) break;
    curl.multi_poll(multi.get(), nullptr, 0, kEventIntervalMs, nullptr);
    LetWindowHandleMessages(process_events);
  }
  curl.multi_remove_handle(multi.get(), easy);
  return result;
}

// A handle for `url`, or none when libcurl cannot be loaded or fails.
EasyHandle NewEasyHandle(const std::string& url, long connect_timeout_ms) {
  if (Curl() == nullptr) return nullptr;
  const CurlLibrary& curl = *Curl();
  EasyHandle easy(curl.easy_init());
  if (!easy) return easy;
  curl.easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
  curl.easy_setopt(easy.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(easy.get(), CURLOPT_CONNECTTIMEOUT_MS, connect_timeout_ms);
  curl.easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
  // No connection outlives its page.
  curl.easy_setopt(easy.get(), CURLOPT_FRESH_CONNECT, 1L);
  curl.easy_setopt(easy.get(), CURLOPT_FORBID_REUSE, 1L);
  return easy;
}

bool IsConnectFailure(CURLcode result, const TransferState& state) {
  // With no overall time-out set, curl's only time-out is the connect one.
  return result == CURLE_COULDNT_CONNECT ||
         (result == CURLE_OPERATION_TIMEDOUT && !state.receiving);
}

}  // namespace

void RunHttpGet(const std::string& url, const UpdateSettings& settings,
                const HttpHandlers& handlers, const ProcessEvents& process_events) {
  EasyHandle easy = NewEasyHandle(url, settings.connect_timeout_ms);
  if (!easy) return;
  const CurlLibrary& curl = *Curl();
  const std::string user_agent(kClientIdentity);
  HeaderList headers(curl.slist_append(nullptr, "Cache-Control: no-cache"));
  headers.reset(curl.slist_append(headers.release(), "Pragma: no-cache"));
  curl.easy_setopt(easy.get(), CURLOPT_USERAGENT, user_agent.c_str());
  curl.easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers.get());
  TransferState state;
  state.handlers = &handlers;
  curl.easy_setopt(easy.get(), CURLOPT_HEADERFUNCTION, OnHeaderLine);
  curl.easy_setopt(easy.get(), CURLOPT_HEADERDATA, &state);
  curl.easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, OnBodyChunk);
  curl.easy_setopt(easy.get(), CURLOPT_WRITEDATA, &state);
  for (long attempt = 1;; ++attempt) {
    const CURLcode result = Drive(easy.get(), &state, settings.receive_timeout_ms, process_events);
    if (state.error) std::rethrow_exception(state.error);
    if (!IsConnectFailure(result, state) || attempt >= settings.connect_retries) return;
  }
}

bool CanConnect(const std::string& url, long connect_timeout_ms,
                const ProcessEvents& process_events) {
  EasyHandle easy = NewEasyHandle(url, connect_timeout_ms);
  if (!easy) return false;
  const CurlLibrary& curl = *Curl();
  curl.easy_setopt(easy.get(), CURLOPT_CONNECT_ONLY, 1L);
  TransferState state;
  // Nothing is received; the connect time-out alone bounds the wait.
  return Drive(easy.get(), &state, connect_timeout_ms, process_events) == CURLE_OK;
}

}  // namespace kanaboshi
