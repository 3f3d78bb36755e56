#pragma once
// Writes reply lines to a file descriptor, whole lines only, retrying short writes.

#include <mutex>
#include <string_view>

#include "driver/DriverLineQueue.h"

namespace corvanta {

class FdReplySink : public DriverReplySink {
 public:
  // `ownsFd` closes the descriptor with the sink; `socket` writes without raising SIGPIPE.
  FdReplySink(int fd, bool ownsFd, bool socket) : fd_(fd), ownsFd_(ownsFd), socket_(socket) {}
  ~FdReplySink() override;
  void WriteLine(std::string_view line) override;
  // Stops further writes (the peer has gone); the descriptor is closed with the sink.
  void Disconnect();
  int Fd() const { return fd_; }

 private:
  std::mutex mutex_;
  int fd_;
  bool ownsFd_;
  bool socket_;
  bool broken_ = false;
};

}  // namespace corvanta
