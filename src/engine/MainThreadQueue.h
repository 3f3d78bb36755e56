#pragma once
// Work handed to the main thread from other threads (network answers, finished file jobs). Any
// thread may Post; the engine runs what is queued once per frame, right after input, in the order it
// was posted. A frame never waits for the queue: it runs what is there and goes on.
//
// Posting threads keep a shared_ptr, so a queue outlives the engine that drains it; once the engine
// shuts down the queue is closed and later posts are dropped (their game is gone).

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace corvanta {

class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  // False when the queue is closed (the task is dropped).
  bool Post(Task task);
  // Runs every task queued before the call (tasks they post wait for the next drain). Main thread
  // only; a task that drains again runs nothing. Returns how many ran.
  std::size_t Drain();
  // Blocks until a task is queued or the timeout passes; true when one is waiting. For hosts that
  // idle between frames (the headless program) and for tests; never called from a frame.
  bool WaitForTask(std::chrono::milliseconds timeout);
  std::size_t Pending() const;
  // Drops what is queued and refuses later posts.
  void Close();
  bool Closed() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::vector<Task> tasks_;
  std::vector<Task> running_;  // main thread only
  bool closed_ = false;
  bool draining_ = false;     // main thread only
};

}  // namespace corvanta
