#pragma once
// The driver on a TCP port bound to 127.0.0.1 only. One client at a time: another one that connects
// meanwhile is told within a moment (BusyGrace) that the driver is busy and is closed. The socket thread only queues
// lines; replies go back to the client that asked.
//
// A client is closed when it stays idle (sends nothing while no reply of its own is pending) for the
// idle time-out, or when it takes none of a reply for the reply time-out (the game must not wait on
// a client that stopped reading). While the request queue is full, the thread stops reading, which
// holds a fast sender back through its own connection.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "driver/DriverLineQueue.h"

namespace corvanta {

class TcpDriverServer {
 public:
  static constexpr std::chrono::seconds DefaultIdleTimeout{300};
  static constexpr std::chrono::seconds MaxReplyTimeout{10};
  // How long a newcomer may wait for the client being served to leave before it hears "busy".
  static constexpr std::chrono::milliseconds BusyGrace{250};
  // Names the environment variable that overrides the idle time-out (whole seconds, at least 1).
  static constexpr const char* IdleTimeoutVariable = "CORVANTA_DRIVER_IDLE_SECONDS";

  // The idle time-out comes from the environment variable when it holds a valid number of seconds.
  explicit TcpDriverServer(DriverLineQueue& queue);
  ~TcpDriverServer();
  TcpDriverServer(const TcpDriverServer&) = delete;
  TcpDriverServer& operator=(const TcpDriverServer&) = delete;

  // Binds and listens (port 0 picks a free port). False with the reason when the port is not free.
  bool Listen(std::uint16_t port, std::string* error = nullptr);
  // The port actually bound.
  std::uint16_t Port() const { return port_; }
  // Set before Start. The reply time-out is the shorter of the idle time-out and MaxReplyTimeout.
  void SetIdleTimeout(std::chrono::milliseconds timeout) { idleTimeout_ = timeout; }
  std::chrono::milliseconds IdleTimeout() const { return idleTimeout_; }
  void Start();
  void Stop();

 private:
  void ServeLoop();
  // Serves one client until it leaves; returns a newcomer that is next (or -1).
  int ServeClient(int client);
  void TurnAway(int client);

  DriverLineQueue& queue_;
  int listenFd_ = -1;
  std::uint16_t port_ = 0;
  std::chrono::milliseconds idleTimeout_ = DefaultIdleTimeout;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace corvanta
