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
  // False once the reader has gone: requests still queued for it are not worth running.
  virtual bool Connected() const { return true; }
};

struct DriverIncomingLine {
  std::string text;
  std::shared_ptr<DriverReplySink> reply;
  bool overlong = false;  // the line exceeded the transport's limit and was dropped
};

// Bounded: a transport asks for room before it reads more, so a client that sends faster than the
// game serves is held back by its own connection instead of filling the memory.
class DriverLineQueue {
 public:
  static constexpr std::size_t MaxLines = 256;
  static constexpr std::size_t MaxBytes = 4 << 20;

  // Never blocks; a transport that read a chunk may push all of its lines, so the queue can go past
  // its bounds by one chunk.
  void Push(DriverIncomingLine line);
  // Whether a transport may read more now; WaitForRoom waits up to `timeout` for that.
  bool HasRoom() const;
  bool WaitForRoom(std::chrono::milliseconds timeout);
  // No more lines will come (end of standard input). Lines already queued are still served.
  void Close();
  bool Closed() const;

  // The next line; waits up to `timeout`. nullopt when none came in time or the queue is closed
  // and empty (tell them apart with Drained()).
  std::optional<DriverIncomingLine> WaitPop(std::chrono::milliseconds timeout);
  std::optional<DriverIncomingLine> TryPop();
  bool Drained() const;

 private:
  bool RoomLocked() const { return lines_.size() < MaxLines && bytes_ < MaxBytes; }
  std::optional<DriverIncomingLine> PopLocked();

  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable room_;
  std::deque<DriverIncomingLine> lines_;
  std::size_t bytes_ = 0;
  bool closed_ = false;
};

}  // namespace corvanta
