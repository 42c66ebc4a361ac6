/*
 * Serves prepared replies over loopback, whole or broken in a chosen way. One thread accepts
 * connections and hands each to a worker thread, which reads the request head, records it, looks
 * up the reply for its path and sends it as the reply's fault demands. The mutex guards the
 * replies, the recorded requests and the release flag. One condition variable wakes workers on
 * stop or release, the other wakes tests that wait for requests. Stopping joins the accepting
 * thread first, then the workers.
 */
#include "tests/support/team_page_server.h"

#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string_view>

namespace kanaboshi::update_testing {
namespace {

// A socket bound to 127.0.0.1 at a free port; `port` receives the port.
int BoundSocket(int* port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port stays 0, so bind picks a free one and getsockname then tells which.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    throw std::runtime_error("cannot bind a loopback socket");
  }
  *port = ntohs(address.sin_port);
  return fd;
}

// False once the peer is gone.
bool SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // Without MSG_NOSIGNAL a peer that has gone would raise SIGPIPE and end the whole test
    // process. A send may take only part of the bytes, hence the loop.
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The request's head, up to its blank line; empty when the peer only
// connected (as the connectivity probe does).
std::string ReadRequestHead(int fd) {
  std::string head;
  char buffer[4096];
  // The head may arrive in pieces, so the blank line is sought in everything read so far.
  while (head.find("\r\n\r\n") == std::string::npos) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    head.append(buffer, static_cast<size_t>(n));
  }
  return head;
}

// The text between the first two spaces: in "GET /a.html HTTP/1.1" they lie at 3 and 11, which
// gives the 7 characters of "/a.html". A head without two spaces gives an empty path.
std::string PathOf(const std::string& head) {
  const size_t start = head.find(' ');
  const size_t end = head.find(' ', start + 1);
  return start == std::string::npos || end == std::string::npos
             ? std::string()
             : head.substr(start + 1, end - start - 1);
}

// A reset drops what the peer has not yet acknowledged; what it has stays
// readable before the reset's error. So the reset waits for the peer's
// acknowledgement of every byte sent.
void Reset(int fd) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int unacknowledged = 0;
  while (::ioctl(fd, SIOCOUTQ, &unacknowledged) == 0 && unacknowledged > 0 &&
         std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Lingering for 0 seconds makes the later close send a reset instead of a normal end; the close
  // itself is left to Serve.
  const linger abort_on_close{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort_on_close, sizeof abort_on_close);
}

void SendHeaderAndBody(int fd, std::string_view header, std::string_view body) {
  if (SendAll(fd, header)) SendAll(fd, body);
}

// The body over and over, in sends of 64 KiB or more, until the peer goes
// or the server stops.
void SendForever(int fd, std::string_view header, std::string_view body,
                 const std::atomic<bool>& stopping) {
  // An empty body would never fill the block below.
  if (body.empty()) return;
  // Built from whole copies: a body of 1000 bytes is repeated 66 times, to 66000 bytes.
  std::string block;
  while (block.size() < 65536) block += body;
  for (bool sent = SendAll(fd, header); sent && !stopping;) sent = SendAll(fd, block);
}

std::string AnswerHeader(const PageReply& reply) {
  std::string header = "HTTP/1.1 " + std::to_string(reply.status) + " Reply\r\n";
  // The length is that of the full body even when a fault cuts it, so the client can tell that
  // bytes are missing. An endless answer has no true length to give.
  if (reply.fault != PageReply::Fault::kEndless) {
    header += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  }
  return header + reply.headers + "Connection: close\r\n\r\n";
}

}  // namespace

TeamPageServer::TeamPageServer() {
  default_reply_.status = 404;
  default_reply_.body = "<HTML><BODY>Not Found</BODY></HTML>\n";
  listener_ = BoundSocket(&port_);
  ::listen(listener_, 64);
  // Started last, since the thread uses the listener and the default reply at once.
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

TeamPageServer::~TeamPageServer() {
  {
    // Under the lock, so that no waiter misses the signal.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stop_signal_.notify_all();
  // Only the accepting thread adds workers, so once it has ended the list can be walked without a
  // lock.
  acceptor_.join();
  for (std::thread& worker : workers_) worker.join();
  ::close(listener_);
}

std::string TeamPageServer::host() const { return "http://127.0.0.1:" + std::to_string(port_); }

void TeamPageServer::SetReply(const std::string& path, PageReply reply) {
  const std::lock_guard lock(mutex_);
  replies_[path] = std::move(reply);
}

void TeamPageServer::SetDefaultReply(PageReply reply) {
  const std::lock_guard lock(mutex_);
  default_reply_ = std::move(reply);
}

void TeamPageServer::Release() {
  {
    const std::lock_guard lock(mutex_);
    // Stays set, so an answer held later finds it true and does not wait.
    released_ = true;
  }
  stop_signal_.notify_all();
}

bool TeamPageServer::WaitForRequests(size_t count) const {
  std::unique_lock lock(mutex_);
  return request_signal_.wait_for(lock, std::chrono::seconds(10),
                                  [&] { return requests_.size() >= count; });
}

std::vector<std::string> TeamPageServer::requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

void TeamPageServer::AcceptLoop() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    // Waits 20 ms at most, so that the loop sees a stop soon even when nobody connects; a plain
    // accept would block.
    if (::poll(&waiting, 1, 20) <= 0) continue;
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // Header and body leave at once, as from a server that is not waiting
    // for acknowledgements.
    const int no_delay = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &no_delay, sizeof no_delay);
    // Counts connections that never send a request too, so it can exceed the number of recorded
    // requests.
    ++connections_;
    workers_.emplace_back([this, fd] { Serve(fd); });
  }
}

PageReply TeamPageServer::ReplyFor(const std::string& path) const {
  const std::lock_guard lock(mutex_);
  const auto found = replies_.find(path);
  // Returned as a copy made under the lock, so a SetReply during a slow answer does not change
  // what is being sent.
  return found != replies_.end() ? found->second : default_reply_;
}

bool TeamPageServer::WaitUntil(const std::function<bool()>& released) {
  std::unique_lock lock(mutex_);
  stop_signal_.wait(lock, [&] { return stopping_ || (released && released()); });
  // Both calls of the predicate happen under the lock. With a null function only the stop ends the
  // wait, and the result is false.
  return released && released();
}

bool TeamPageServer::WaitForStopOr(std::chrono::milliseconds delay) {
  std::unique_lock lock(mutex_);
  // True when the server stops within the delay, false when the delay has simply passed.
  return stop_signal_.wait_for(lock, delay, [this] { return stopping_.load(); });
}

void TeamPageServer::Serve(int fd) {
  const std::string head = ReadRequestHead(fd);
  if (!head.empty()) {
    {
      // The lock ends with this block because ReplyFor takes the same mutex, which is not
      // recursive. Recording comes before answering, so a client that has its answer also finds
      // its request listed.
      const std::lock_guard lock(mutex_);
      requests_.push_back(head);
    }
    request_signal_.notify_all();
    SendAnswer(fd, ReplyFor(PathOf(head)));
  }
  ::close(fd);
}

void TeamPageServer::SendAnswer(int fd, const PageReply& reply) {
  using Fault = PageReply::Fault;
  const std::string_view body = reply.body;
  const std::string header = AnswerHeader(reply);
  // Each case only sends or waits; returning lets Serve close the connection, which for kNoReply
  // is the whole fault.
  switch (reply.fault) {
    case Fault::kNone:
      SendHeaderAndBody(fd, header, body);
      return;
    case Fault::kNoReply:
      return;
    case Fault::kSilent:
      WaitUntil(nullptr);
      return;
    case Fault::kStall:
      // A fault_at beyond the body's end is cut to its size, so the full body goes out before the
      // stall.
      SendHeaderAndBody(fd, header, body.substr(0, reply.fault_at));
      WaitUntil(nullptr);
      return;
    case Fault::kReset:
      SendHeaderAndBody(fd, header, body.substr(0, reply.fault_at));
      Reset(fd);
      return;
    case Fault::kHeaderCut:
      SendAll(fd, std::string_view(header).substr(0, header.size() / 2));
      return;
    case Fault::kEndless:
      SendForever(fd, header, body, stopping_);
      return;
    case Fault::kDrip:
      if (!SendAll(fd, header)) return;
      for (size_t at = 0; at < body.size(); ++at) {
        // The wait comes before each byte, so a body of 20 bytes takes about 20 * 50 ms = 1
        // second, and a stop ends it between bytes.
        if (WaitForStopOr(std::chrono::milliseconds(PageReply::kDripIntervalMs)) ||
            !SendAll(fd, body.substr(at, 1))) {
          return;
        }
      }
      return;
    case Fault::kHold:
      // A stop without a release closes the connection unanswered.
      if (WaitUntil([this] { return released_; })) SendHeaderAndBody(fd, header, body);
      return;
  }
}

int RefusedPort() {
  int port = 0;
  ::close(BoundSocket(&port));
  return port;
}

}  // namespace kanaboshi::update_testing
