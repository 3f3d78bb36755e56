#include "driver/TcpDriverServer.h"

#include <arpa/inet.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/NumberFormat.h"
#include "driver/DriverDispatcher.h"
#include "driver/FdReplySink.h"
#include "driver/LineSplitter.h"

namespace corvanta {

namespace {

std::chrono::milliseconds IdleTimeoutFromEnvironment() {
  const char* text = std::getenv(TcpDriverServer::IdleTimeoutVariable);
  if (text == nullptr) return TcpDriverServer::DefaultIdleTimeout;
  const std::optional<std::int32_t> seconds = fmt::ParseInt32(text);
  if (!seconds || *seconds < 1) return TcpDriverServer::DefaultIdleTimeout;
  return std::chrono::seconds(*seconds);
}

}  // namespace

TcpDriverServer::TcpDriverServer(DriverLineQueue& queue) : queue_(queue), idleTimeout_(IdleTimeoutFromEnvironment()) {}

TcpDriverServer::~TcpDriverServer() {
  Stop();
  if (listenFd_ >= 0) ::close(listenFd_);
}

bool TcpDriverServer::Listen(std::uint16_t port, std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + " 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
    return false;
  };
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) return fail("cannot open a socket for");
  int yes = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  // Loopback only: the driver can do anything a player can, so it is never reachable from outside.
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return fail("cannot bind");
  if (::listen(listenFd_, 4) != 0) return fail("cannot listen on");
  socklen_t len = sizeof addr;
  if (::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return fail("cannot read the address of");
  port_ = ntohs(addr.sin_port);
  return true;
}

void TcpDriverServer::Start() {
  if (thread_.joinable() || listenFd_ < 0) return;
  stop_ = false;
  thread_ = std::thread([this] { ServeLoop(); });
}

void TcpDriverServer::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void TcpDriverServer::ServeLoop() {
  int next = -1;  // a client that came while the last one was leaving
  while (!stop_) {
    int client = next;
    next = -1;
    if (client < 0) {
      pollfd lp{listenFd_, POLLIN, 0};
      int ready = ::poll(&lp, 1, 100);
      if (ready <= 0) continue;
      client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
    }
    next = ServeClient(client);
  }
  if (next >= 0) ::close(next);
}

void TcpDriverServer::TurnAway(int client) {
  // Best effort and never blocking: the line fits any socket buffer.
  const std::string line =
      DriverDispatcher::ToLine(DriverDispatcher::ErrorReply(
          nullptr, DriverErrorType::couldNotPerformOperation,
          "the driver is busy with another client; connect again when it has gone")) +
      "\n";
  (void)::send(client, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  ::shutdown(client, SHUT_RDWR);
  ::close(client);
}

int TcpDriverServer::ServeClient(int client) {
  using Clock = FdReplySink::Clock;
  // A newcomer waits a moment before it is turned away: the client being served may be on its way
  // out (a script that reconnects at once), and then the newcomer is next.
  int waiting = -1;
  Clock::time_point waitingUntil;
  const auto replyTimeout = std::min<Clock::duration>(idleTimeout_, MaxReplyTimeout);
  auto sink = std::make_shared<FdReplySink>(client, true, true, replyTimeout);
  LineSplitter splitter([&](std::string line, bool overlong) {
    sink->RequestQueued();
    queue_.Push(DriverIncomingLine{std::move(line), sink, overlong});
  });
  char buffer[64 * 1024];
  auto lastHeard = Clock::now();
  while (!stop_ && sink->Connected()) {
    // While the queue is full the client's bytes stay in its connection.
    const bool room = queue_.HasRoom();
    if (waiting >= 0 && Clock::now() >= waitingUntil) {
      TurnAway(waiting);
      waiting = -1;
    }
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {client, static_cast<short>(room ? POLLIN : 0), 0}};
    int r = ::poll(fds, 2, room && waiting < 0 ? 100 : 10);
    if (r < 0 && errno != EINTR) break;
    if (r > 0 && (fds[0].revents & POLLIN) != 0) {
      const int other = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (other >= 0 && waiting < 0) {
        waiting = other;
        waitingUntil = Clock::now() + BusyGrace;
      } else if (other >= 0) {
        TurnAway(other);
      }
    }
    if (r > 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) break;
      lastHeard = Clock::now();
      splitter.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
      continue;
    }
    const auto quietSince = std::max(lastHeard, sink->LastReply());
    if (sink->Pending() == 0 && Clock::now() - quietSince >= idleTimeout_) {
      const auto seconds = std::chrono::duration_cast<std::chrono::milliseconds>(idleTimeout_).count() / 1000.0;
      sink->WriteNotice(DriverDispatcher::ToLine(DriverDispatcher::ErrorReply(
          nullptr, DriverErrorType::couldNotPerformOperation,
          "the connection was idle for " + fmt::General(seconds) + " s and is closed")));
      sink->Disconnect();
      break;
    }
  }
  splitter.Finish();
  // A client that only closed its sending side still gets the replies to the lines it sent: the
  // socket closes when the last of them has been served and released.
  if (stop_) sink->Disconnect();
  else if (sink->Connected()) ::shutdown(client, SHUT_RD);
  return waiting;
}

}  // namespace corvanta
