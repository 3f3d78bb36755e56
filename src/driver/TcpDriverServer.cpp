#include "driver/TcpDriverServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "driver/FdReplySink.h"
#include "driver/LineSplitter.h"

namespace corvanta {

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
  char buffer[64 * 1024];
  while (!stop_) {
    pollfd lp{listenFd_, POLLIN, 0};
    int ready = ::poll(&lp, 1, 100);
    if (ready <= 0) continue;
    int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    auto sink = std::make_shared<FdReplySink>(client, true, true);
    LineSplitter splitter([&](std::string line, bool overlong) {
      queue_.Push(DriverIncomingLine{std::move(line), sink, overlong});
    });
    while (!stop_) {
      pollfd cp{client, POLLIN, 0};
      int r = ::poll(&cp, 1, 100);
      if (r < 0 && errno != EINTR) break;
      if (r <= 0) continue;
      ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) break;
      splitter.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
    splitter.Finish();
    // A client that only closed its sending side still gets the replies to the lines it sent: the
    // socket closes when the last of them has been served and released.
    if (stop_) sink->Disconnect();
    else ::shutdown(client, SHUT_RD);
  }
}

}  // namespace corvanta
