// A loopback HTTP server for the update's tests and benchmark: it serves a
// reply per path and can misbehave at byte level on demand.
#ifndef KANABOSHI_TESTS_SUPPORT_TEAM_PAGE_SERVER_H_
#define KANABOSHI_TESTS_SUPPORT_TEAM_PAGE_SERVER_H_

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kanaboshi::update_testing {

struct PageReply {
  enum class Fault {
    kNone,
    kNoReply,    // the connection closes after the request, before any answer
    kSilent,     // the connection stays open and nothing is sent
    kStall,      // after `fault_at` body bytes nothing more is sent
    kReset,      // after `fault_at` body bytes the connection is reset
    kHeaderCut,  // the connection closes after half of the answer's header
    kEndless,    // no length is given and the body is sent over and over
    kDrip,       // the body is sent one byte every kDripIntervalMs
    kHold,       // the answer waits until Release()
  };
  static constexpr int kDripIntervalMs = 50;
  int status = 200;
  std::string body;
  std::string headers = "";  // further header lines, each ended by CR LF
  Fault fault = Fault::kNone;
  size_t fault_at = 0;
};

class TeamPageServer {
 public:
  // Listens on 127.0.0.1 at a free port. Paths without a reply get the
  // default reply, at first a 404 with a short body.
  TeamPageServer();
  ~TeamPageServer();  // ends every stall and waits for every connection
  TeamPageServer(const TeamPageServer&) = delete;
  TeamPageServer& operator=(const TeamPageServer&) = delete;

  std::string host() const;  // "http://127.0.0.1:<port>"
  void SetReply(const std::string& path, PageReply reply);
  void SetDefaultReply(PageReply reply);

  // Lets every held answer go, and every later one through at once.
  void Release();

  // Waits until `count` requests have come; false when they have not come
  // within a few seconds.
  bool WaitForRequests(size_t count) const;

  // The head of every request received, in order of arrival.
  std::vector<std::string> requests() const;
  int connections() const { return connections_; }

 private:
  void AcceptLoop();
  void Serve(int fd);
  PageReply ReplyFor(const std::string& path) const;
  // Waits until the server stops or `released` holds; true when released.
  bool WaitUntil(const std::function<bool()>& released);
  bool WaitForStopOr(std::chrono::milliseconds delay);
  void SendAnswer(int fd, const PageReply& reply);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  bool released_ = false;
  std::atomic<int> connections_{0};
  mutable std::mutex mutex_;
  std::condition_variable stop_signal_;
  mutable std::condition_variable request_signal_;
  std::map<std::string, PageReply> replies_;
  PageReply default_reply_;
  std::vector<std::string> requests_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

// A port on 127.0.0.1 where nothing listens.
int RefusedPort();

}  // namespace kanaboshi::update_testing

#endif  // KANABOSHI_TESTS_SUPPORT_TEAM_PAGE_SERVER_H_
