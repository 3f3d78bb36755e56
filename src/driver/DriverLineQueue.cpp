#include "driver/DriverLineQueue.h"

namespace corvanta {

void DriverLineQueue::Push(DriverIncomingLine line) {
  {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
  }
  ready_.notify_one();
}

void DriverLineQueue::Close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  ready_.notify_all();
}

bool DriverLineQueue::Closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

bool DriverLineQueue::Drained() const {
  std::lock_guard lock(mutex_);
  return closed_ && lines_.empty();
}

std::optional<DriverIncomingLine> DriverLineQueue::WaitPop(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  ready_.wait_for(lock, timeout, [&] { return !lines_.empty() || closed_; });
  if (lines_.empty()) return std::nullopt;
  DriverIncomingLine line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

std::optional<DriverIncomingLine> DriverLineQueue::TryPop() {
  std::lock_guard lock(mutex_);
  if (lines_.empty()) return std::nullopt;
  DriverIncomingLine line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

}  // namespace corvanta
