/*
 * Passes callables from posting threads to one draining thread. Post appends to tasks_ under the
 * mutex; Drain swaps that list into running_ and runs it unlocked, so a task may itself Post
 * without deadlock.
 */
#include "engine/MainThreadQueue.h"

#include <utility>

namespace corvanta {

bool MainThreadQueue::Post(Task task) {
  if (!task) return false;
  {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    tasks_.push_back(std::move(task));
  }
  posted_.notify_all();
  return true;
}

std::size_t MainThreadQueue::Drain() {
  if (draining_) return 0;
  {
    std::lock_guard lock(mutex_);
    if (tasks_.empty()) return 0;
    running_.swap(tasks_);
  }
  draining_ = true;
  const std::size_t count = running_.size();
  for (Task& task : running_) {
    // Moved into a local so that a task's captures die right after it runs, not when the whole
    // batch ends.
    Task run = std::move(task);
    run();
  }
  running_.clear();
  draining_ = false;
  return count;
}

bool MainThreadQueue::WaitForTask(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // Close also ends the wait, but the result is then false, as it has emptied tasks_.
  return posted_.wait_for(lock, timeout, [&] { return !tasks_.empty() || closed_; }) && !tasks_.empty();
}

std::size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

void MainThreadQueue::Close() {
  std::vector<Task> dropped;
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    dropped.swap(tasks_);
  }
  posted_.notify_all();
  // Destroyed outside the lock: a task's captures may post or close on destruction.
  dropped.clear();
}

bool MainThreadQueue::Closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

}  // namespace corvanta
