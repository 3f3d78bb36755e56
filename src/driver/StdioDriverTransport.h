#pragma once
// Driver requests from a file descriptor (standard input), replies to another (standard output).
// A reader thread queues the lines; end of input closes the queue.

#include <atomic>
#include <memory>
#include <thread>

#include "driver/DriverLineQueue.h"

namespace corvanta {

class StdioDriverTransport {
 public:
  StdioDriverTransport(DriverLineQueue& queue, int inputFd = 0, int outputFd = 1);
  ~StdioDriverTransport();
  StdioDriverTransport(const StdioDriverTransport&) = delete;
  StdioDriverTransport& operator=(const StdioDriverTransport&) = delete;

  void Start();
  void Stop();
  std::shared_ptr<DriverReplySink> Output() const { return output_; }

 private:
  void ReadLoop();
  DriverLineQueue& queue_;
  int inputFd_;
  std::shared_ptr<DriverReplySink> output_;
  std::atomic<bool> stop_{false};
  std::thread reader_;
};

}  // namespace corvanta
