// A loopback HTTP server for the update's tests and benchmark: it serves a
// reply per path and can misbehave at byte level on demand.
#ifndef KANABOSHI_TESTS_TEAM_PAGE_SERVER_H_
#define KANABOSHI_TESTS_TEAM_PAGE_SERVER_H_

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kanaboshi::update_testing {

struct PageReply {
  enum class Fault {
    kNone,
    kNoReply,  // the connection closes after the request, before any answer
    kSilent,   // the connection stays open and nothing is sent
    kStall,    // after `fault_at` body bytes nothing more is sent
    kReset,    // after `fault_at` body bytes the connection is reset
  };
  int status = 200;
  std::string body;
  Fault fault = Fault::kNone;
  size_t fault_at = 0;
};

class TeamPageServer {
 public:
  // Listens on 127.0.0.1 at a free port. Paths without a reply get a 404
  // with a short body.
  TeamPageServer();
  ~TeamPageServer();  // ends every stall and waits for every connection
  TeamPageServer(const TeamPageServer&) = delete;
  TeamPageServer& operator=(const TeamPageServer&) = delete;

  std::string host() const;  // "http://127.0.0.1:<port>"
  void SetReply(const std::string& path, PageReply reply);

  // The head of every request received, in order of arrival.
  std::vector<std::string> requests() const;
  int connections() const { return connections_; }

 private:
  void AcceptLoop();
  void Serve(int fd);
  PageReply ReplyFor(const std::string& path) const;
  void WaitForStop();

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  mutable std::mutex mutex_;
  std::condition_variable stop_signal_;
  std::map<std::string, PageReply> replies_;
  std::vector<std::string> requests_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

// A port on 127.0.0.1 where nothing listens.
int RefusedPort();

}  // namespace kanaboshi::update_testing

#endif  // KANABOSHI_TESTS_TEAM_PAGE_SERVER_H_
