#pragma once
// Request lines waiting for the main thread. Transport threads only push lines here; the commands
// themselves run on the main thread between frames.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace corvanta {

// Where the reply to one request goes (standard output, or the socket the request came from).
class DriverReplySink {
 public:
  virtual ~DriverReplySink() = default;
  virtual void WriteLine(std::string_view line) = 0;
};

struct DriverIncomingLine {
  std::string text;
  std::shared_ptr<DriverReplySink> reply;
  bool overlong = false;  // the line exceeded the transport's limit and was dropped
};

class DriverLineQueue {
 public:
  void Push(DriverIncomingLine line);
  // No more lines will come (end of standard input). Lines already queued are still served.
  void Close();
  bool Closed() const;

  // The next line; waits up to `timeout`. nullopt when none came in time or the queue is closed
  // and empty (tell them apart with Drained()).
  std::optional<DriverIncomingLine> WaitPop(std::chrono::milliseconds timeout);
  std::optional<DriverIncomingLine> TryPop();
  bool Drained() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<DriverIncomingLine> lines_;
  bool closed_ = false;
};

}  // namespace corvanta
