/*
 * Serves prepared replies over real loopback sockets, so that the update's network code can be
 * tested with faults. One thread accepts connections and starts a worker for each; the worker
 * reads the request head, records it, looks up the reply by path and sends all or part of it.
 * mutex_ guards the replies and the recorded requests, which the test's thread and the workers
 * share, while the stop flag and the connection count are atomic. The worker list has no lock,
 * which is why the destructor joins the acceptor before it walks the list.
 */
#include "tests/team_page_server.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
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
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // Port 0 in the zeroed address lets the kernel choose a free port, and getsockname then reads
  // back which one it was.
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    throw std::runtime_error("cannot bind a loopback socket");
  }
  *port = ntohs(address.sin_port);
  return fd;
}

void SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error result instead of a SIGPIPE that would end the test program.
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    // A client may hang up early as part of a test, so a failed send just ends the reply.
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// The request's head, up to its blank line; empty when the peer only
// connected (as the connectivity probe does).
std::string ReadRequestHead(int fd) {
  std::string head;
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    head.append(buffer, static_cast<size_t>(n));
  }
  return head;
}

// For "GET /a HTTP/1.1" the spaces are at 3 and 6, which gives the 2 bytes from 4, "/a". A head
// without two spaces gives an empty path.
std::string PathOf(const std::string& head) {
  const size_t start = head.find(' ');
  const size_t end = head.find(' ', start + 1);
  return start == std::string::npos || end == std::string::npos
             ? std::string()
             : head.substr(start + 1, end - start - 1);
}

void Reset(int fd) {
  // Lets the client take the bytes already sent before the reset comes.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Lingering switched on with a time of zero makes the later close in Serve send a reset instead
  // of an orderly end.
  const linger abort_on_close{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort_on_close, sizeof abort_on_close);
}

}  // namespace

TeamPageServer::TeamPageServer() {
  listener_ = BoundSocket(&port_);
  ::listen(listener_, 64);
  // The socket already listens here, so a client can connect as soon as the constructor returns.
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

TeamPageServer::~TeamPageServer() {
  stopping_ = true;
  stop_signal_.notify_all();
  // Only the acceptor adds workers, so after this join the list no longer changes.
  acceptor_.join();
  for (std::thread& worker : workers_) worker.join();
  ::close(listener_);
}

std::string TeamPageServer::host() const { return "http://127.0.0.1:" + std::to_string(port_); }

void TeamPageServer::SetReply(const std::string& path, PageReply reply) {
  const std::lock_guard lock(mutex_);
  replies_[path] = std::move(reply);
}

std::vector<std::string> TeamPageServer::requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

void TeamPageServer::AcceptLoop() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    // The wait of 20 ms bounds how long the loop takes to notice stopping_ when no client comes.
    if (::poll(&waiting, 1, 20) <= 0) continue;
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // Header and body leave at once, as from a server that is not waiting
    // for acknowledgements.
    const int no_delay = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &no_delay, sizeof no_delay);
    // Counts connections that send no request too, so the number can exceed that of requests().
    ++connections_;
    workers_.emplace_back([this, fd] { Serve(fd); });
  }
}

PageReply TeamPageServer::ReplyFor(const std::string& path) const {
  const std::lock_guard lock(mutex_);
  const auto found = replies_.find(path);
  // Returns a copy made under the lock, so SetReply may replace the entry while a worker is still
  // sending.
  if (found != replies_.end()) return found->second;
  PageReply missing;
  missing.status = 404;
  missing.body = "<HTML><BODY>Not Found</BODY></HTML>\n";
  return missing;
}

void TeamPageServer::WaitForStop() {
  std::unique_lock lock(mutex_);
  // The wait gives up mutex_ while it sleeps, so a stalled connection does not block SetReply or
  // other workers.
  stop_signal_.wait(lock, [this] { return stopping_.load(); });
}

void TeamPageServer::Serve(int fd) {
  const std::string head = ReadRequestHead(fd);
  if (!head.empty()) {
    {
      // Recorded before anything is sent, so a client that has its answer finds its request in
      // requests(). The lock must end with this block, because ReplyFor takes the same mutex.
      const std::lock_guard lock(mutex_);
      requests_.push_back(head);
    }
    const PageReply reply = ReplyFor(PathOf(head));
    using Fault = PageReply::Fault;
    if (reply.fault == Fault::kSilent) WaitForStop();
    if (reply.fault != Fault::kNoReply && reply.fault != Fault::kSilent) {
      const bool cut = reply.fault == Fault::kStall || reply.fault == Fault::kReset;
      // Content-Length names the whole body even when the reply is cut. With 513 bytes and a stall
      // at 100 the client still waits for 413 more.
      SendAll(fd, "HTTP/1.1 " + std::to_string(reply.status) + " Reply\r\nContent-Length: " +
                      std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n");
      SendAll(fd, std::string_view(reply.body).substr(0, cut ? reply.fault_at : std::string::npos));
      if (reply.fault == Fault::kStall) WaitForStop();
      if (reply.fault == Fault::kReset) Reset(fd);
    }
  }
  ::close(fd);
}

int RefusedPort() {
  int port = 0;
  ::close(BoundSocket(&port));
  return port;
}

}  // namespace kanaboshi::update_testing
