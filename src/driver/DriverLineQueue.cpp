/*
 * Passes request lines from the threads that push them to whoever pops them, with one mutex
 * guarding the deque, its byte total and the closed flag. Pushing or closing wakes waiting poppers
 * through `ready_`; taking a line wakes those in WaitForRoom through `room_`. Closing only sets a
 * flag, so lines already queued can still be popped.
 */
#include "driver/DriverLineQueue.h"

namespace corvanta {

void DriverLineQueue::Push(DriverIncomingLine line) {
  {
    std::lock_guard lock(mutex_);
    bytes_ += line.text.size();
    lines_.push_back(std::move(line));
  }
  ready_.notify_one();
}

bool DriverLineQueue::HasRoom() const {
  std::lock_guard lock(mutex_);
  return RoomLocked();
}

bool DriverLineQueue::WaitForRoom(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return room_.wait_for(lock, timeout, [&] { return RoomLocked(); });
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

// The caller must hold `mutex_`. The size is taken from the moved-out line, so it matches what
// Push added.
std::optional<DriverIncomingLine> DriverLineQueue::PopLocked() {
  if (lines_.empty()) return std::nullopt;
  DriverIncomingLine line = std::move(lines_.front());
  lines_.pop_front();
  bytes_ -= line.text.size();
  room_.notify_all();
  return line;
}

std::optional<DriverIncomingLine> DriverLineQueue::WaitPop(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  ready_.wait_for(lock, timeout, [&] { return !lines_.empty() || closed_; });
  return PopLocked();
}

std::optional<DriverIncomingLine> DriverLineQueue::TryPop() {
  std::lock_guard lock(mutex_);
  return PopLocked();
}

}  // namespace corvanta
