#include "driver/StdioDriverTransport.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

#include "driver/FdReplySink.h"
#include "driver/LineSplitter.h"

namespace corvanta {

StdioDriverTransport::StdioDriverTransport(DriverLineQueue& queue, int inputFd, int outputFd)
    : queue_(queue), inputFd_(inputFd), output_(std::make_shared<FdReplySink>(outputFd, false, false)) {}

StdioDriverTransport::~StdioDriverTransport() { Stop(); }

void StdioDriverTransport::Start() {
  if (reader_.joinable()) return;
  stop_ = false;
  reader_ = std::thread([this] { ReadLoop(); });
}

void StdioDriverTransport::Stop() {
  stop_ = true;
  if (reader_.joinable()) reader_.join();
}

void StdioDriverTransport::ReadLoop() {
  LineSplitter splitter([this](std::string line, bool overlong) {
    queue_.Push(DriverIncomingLine{std::move(line), output_, overlong});
  });
  char buffer[64 * 1024];
  while (!stop_) {
    // A full queue leaves the bytes in the pipe, which holds the writer back.
    if (!queue_.WaitForRoom(std::chrono::milliseconds(100))) continue;
    // Poll with a timeout so Stop() is noticed while standard input stays open.
    pollfd pfd{inputFd_, POLLIN, 0};
    int ready = ::poll(&pfd, 1, 100);
    if (ready < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (ready == 0) continue;
    ssize_t n = ::read(inputFd_, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      break;
    }
    if (n == 0) break;
    splitter.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
  }
  splitter.Finish();
  queue_.Close();
}

}  // namespace corvanta
