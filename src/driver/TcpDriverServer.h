#pragma once
// The driver on a TCP port bound to 127.0.0.1 only. One client at a time; the next one is accepted
// when it leaves. The socket thread only queues lines; replies go back to the client that asked.

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "driver/DriverLineQueue.h"

namespace corvanta {

class TcpDriverServer {
 public:
  explicit TcpDriverServer(DriverLineQueue& queue) : queue_(queue) {}
  ~TcpDriverServer();
  TcpDriverServer(const TcpDriverServer&) = delete;
  TcpDriverServer& operator=(const TcpDriverServer&) = delete;

  // Binds and listens (port 0 picks a free port). False with the reason when the port is not free.
  bool Listen(std::uint16_t port, std::string* error = nullptr);
  // The port actually bound.
  std::uint16_t Port() const { return port_; }
  void Start();
  void Stop();

 private:
  void ServeLoop();
  DriverLineQueue& queue_;
  int listenFd_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace corvanta
