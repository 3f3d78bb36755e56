#pragma once
// Writes reply lines to a file descriptor, whole lines only, retrying short writes.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string_view>

#include "driver/DriverLineQueue.h"

namespace corvanta {

class FdReplySink : public DriverReplySink {
 public:
  using Clock = std::chrono::steady_clock;

  // `ownsFd` closes the descriptor with the sink; `socket` writes without raising SIGPIPE. With a
  // `stallTimeout`, a reader that takes nothing for that long counts as gone (the game must not
  // wait for ever on a client that stopped reading); without one, writes wait as long as it takes.
  FdReplySink(int fd, bool ownsFd, bool socket, std::optional<Clock::duration> stallTimeout = std::nullopt)
      : fd_(fd), ownsFd_(ownsFd), socket_(socket), stallTimeout_(stallTimeout) {}
  ~FdReplySink() override;
  // The reply to one request line that was queued with RequestQueued.
  void WriteLine(std::string_view line) override;
  // A line of the transport's own (a notice before it closes), not the reply to a request.
  void WriteNotice(std::string_view line);
  bool Connected() const override { return !broken_.load(); }
  // Stops further writes (the peer has gone); the descriptor is closed with the sink.
  void Disconnect();
  int Fd() const { return fd_; }

  // Requests queued for this reader whose replies have not been written yet, and when the last
  // reply was: a connection is idle only while it waits for nothing.
  void RequestQueued() { ++pending_; }
  std::size_t Pending() const { return pending_.load(); }
  Clock::time_point LastReply() const { return Clock::time_point(Clock::duration(lastReply_.load())); }

 private:
  void Write(std::string_view line);
  bool WaitWritable(Clock::time_point deadline);

  std::mutex mutex_;
  int fd_;
  bool ownsFd_;
  bool socket_;
  std::optional<Clock::duration> stallTimeout_;
  std::atomic<bool> broken_{false};
  std::atomic<std::size_t> pending_{0};
  std::atomic<Clock::rep> lastReply_{Clock::now().time_since_epoch().count()};
};

}  // namespace corvanta
