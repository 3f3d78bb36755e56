#pragma once
// Runs the timed sequences and the Invoke / InvokeRepeating timers of one engine. Components use it
// through StartCoroutine / Invoke; the frame loop calls TickSequences then TickTimers.
//
// Sequences resume in start order. Timers fire in due order (ties in the order they were made),
// in game time; a repeating timer behind by several periods fires once per period it owes, each
// firing counted from its schedule (not from when it ran), so it never drifts.
// Timers keep running while their object is inactive (like a clock on the wall) and end with
// CancelInvoke or the component's destruction; sequences end when their object is deactivated.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Coroutine.h"

namespace corvanta {

class Clock;
class Component;

class Scheduler {
 public:
  explicit Scheduler(Clock& clock);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void SetClock(Clock& clock) { clock_ = &clock; }

  // Runs the sequence at once up to its first wait. owner may be null (an engine-level sequence).
  // Returns a null handle when the sequence finished before its first wait or is not valid.
  CoroutineHandle Start(Component* owner, Coroutine routine);
  // Safe from inside the sequence itself (it ends at its current wait and is destroyed after).
  bool Stop(CoroutineHandle handle);
  void StopAll(const Component* owner);
  bool IsRunning(CoroutineHandle handle) const;
  std::size_t SequenceCount() const { return liveSequences_; }
  std::size_t SequenceCount(const Component* owner) const;

  // delay and period in game seconds. A period of 0 or less is refused (logged; null handle).
  TimerHandle Invoke(Component* owner, std::function<void()> action, double delay);
  TimerHandle InvokeRepeating(Component* owner, std::function<void()> action, double start, double period);
  bool CancelInvoke(TimerHandle handle);
  void CancelInvoke(const Component* owner);
  bool IsInvoking(const Component* owner) const;
  bool IsInvoking(TimerHandle handle) const;
  std::size_t TimerCount() const { return liveTimers_; }

  // The frame loop's phases.
  void TickSequences();
  void TickTimers();
  // Ends everything (engine shutdown).
  void Clear();

  // Internal: used by the awaiters of Coroutine.h.
  void SuspendRunning(std::coroutine_handle<> leaf, const detail::WaitRequest& wait);
  static Scheduler* Running();
  double GameTime() const;
  double UnscaledTime() const;

 private:
  struct Sequence {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    Coroutine::Handle root;
    std::coroutine_handle<> leaf;
    detail::WaitRequest wait;
    std::int64_t suspendedFrame = 0;
    bool alive = false;
    bool stopRequested = false;
    bool running = false;  // its code (or its wait's condition) is on the stack
  };
  struct Timer {
    std::uint64_t id = 0;
    std::uint64_t order = 0;
    Component* owner = nullptr;
    std::function<void()> action;
    double due = 0;
    double period = 0;  // 0: once
    std::int64_t notBeforeFrame = 0;  // made while timers fired: not before the next frame
    bool alive = false;
  };

  bool ResumeAt(std::size_t index);  // false when the sequence ended
  void DestroySequence(Sequence& sequence);
  void ForgetOwner(Sequence& sequence);
  void EndTimer(Timer& timer);
  bool IsDue(const Sequence& sequence) const;
  Sequence* FindSequence(std::uint64_t id);
  const Sequence* FindSequence(std::uint64_t id) const;
  void CompactSequences();
  void CompactTimers();

  Clock* clock_;
  std::vector<Sequence> sequences_;
  std::vector<std::unique_ptr<Timer>> timers_;  // boxed: an action may add timers while it runs
  std::uint64_t nextSequenceId_ = 1;
  std::uint64_t nextTimerId_ = 1;
  std::uint64_t nextTimerOrder_ = 1;
  std::size_t liveSequences_ = 0;
  std::size_t liveTimers_ = 0;
  std::size_t runningIndex_ = SIZE_MAX;  // sequence being resumed
  bool registered_ = false;              // the running sequence registered a wait
  int tickingTimers_ = 0;
  bool sequencesDirty_ = false;
  // What the waiting sequences need, so a frame in which none is due skips the scan.
  bool needsPolling_ = false;  // some wait checks each frame (NextFrame, WaitUntil)
  double earliestGameTime_ = 0;
  double earliestRealtime_ = 0;
  void NoteWait(const detail::WaitRequest& wait);
  bool timersDirty_ = false;
  // No live timer is due before this (a bound: cancelled ones may have set it).
  double earliestTimerDue_ = 0;
};

}  // namespace corvanta
