#pragma once
// A small web server on 127.0.0.1 for the world time: it answers every GET with the status, date
// field and delay the test chooses, and counts the requests.

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace corvanta::shop_test {

class TimeServer {
 public:
  TimeServer() {
    server_.Get(R"(/.*)", [this](const httplib::Request&, httplib::Response& response) {
      std::optional<std::string> date;
      int status;
      std::chrono::milliseconds delay;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        date = date_;
        status = status_;
        delay = delay_;
      }
      ++requests_;
      if (delay.count() > 0) std::this_thread::sleep_for(delay);
      response.status = status;
      if (date) response.set_header("Date", *date);
      response.set_content("ok", "text/plain");
    });
    // One request a connection: a kept-alive client would hold the server's stop up.
    server_.set_keep_alive_max_count(1);
    server_.set_read_timeout(1, 0);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TimeServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  TimeServer(const TimeServer&) = delete;
  TimeServer& operator=(const TimeServer&) = delete;

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/time"; }
  int Requests() const { return requests_.load(); }

  void SetDate(std::optional<std::string> date) {
    std::lock_guard<std::mutex> lock(mutex_);
    date_ = std::move(date);
  }
  void SetStatus(int status) {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = status;
  }
  void SetDelay(std::chrono::milliseconds delay) {
    std::lock_guard<std::mutex> lock(mutex_);
    delay_ = delay;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::optional<std::string> date_ = "Sun, 10 Mar 2024 10:00:00 GMT";
  int status_ = 200;
  std::chrono::milliseconds delay_{0};
  std::atomic<int> requests_{0};
};

// A port on this machine where nothing listens: a request there is refused at once.
inline int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

inline std::string ClosedUrl() { return "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/time"; }

}  // namespace corvanta::shop_test
