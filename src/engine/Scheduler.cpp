/*
 * Drives coroutines and delayed callbacks from two per-frame calls, each of which first compares
 * the clock with a bound on the earliest due time. Start runs a sequence through ResumeAt until an
 * awaiter calls back into SuspendRunning, which records the wait; TickSequences later tests that
 * wait and resumes the sequence. g_running, runningIndex_ and registered_ link the awaiter to the
 * sequence on the stack. Ending a sequence or timer marks its entry dead, and dead entries leave
 * the vectors only when no resume or timer pass is under way.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/CustomDebug.h"
#include "engine/ErrorBoundary.h"

namespace corvanta {

namespace {
// Frame times are sums of many doubles; a wait due at exactly 0.3 s must not slip a frame because
// 18 frames of 1/60 s add up to 0.29999999999999993.
constexpr double kTimeEpsilon = 1e-6;

// Set only while a sequence is being resumed. ResumeAt saves and restores it, so a sequence that
// starts another gets its own context back.
Scheduler* g_running = nullptr;
}  // namespace

namespace detail {
void SuspendRunningSequence(std::coroutine_handle<> leaf, const WaitRequest& wait) {
  if (g_running == nullptr) {
    CustomDebug::Error("A wait was awaited outside a timed sequence started with StartCoroutine; it never resumes");
    return;
  }
  g_running->SuspendRunning(leaf, wait);
}
double RunningGameTime() { return g_running != nullptr ? g_running->GameTime() : 0.0; }
double RunningUnscaledTime() { return g_running != nullptr ? g_running->UnscaledTime() : 0.0; }
}  // namespace detail

Scheduler::Scheduler(Clock& clock) : clock_(&clock) {}

Scheduler::~Scheduler() { Clear(); }

Scheduler* Scheduler::Running() { return g_running; }
double Scheduler::GameTime() const { return clock_->Time(); }
double Scheduler::UnscaledTime() const { return clock_->UnscaledTime(); }

CoroutineHandle Scheduler::Start(Component* owner, Coroutine routine) {
  if (!routine.Valid() || routine.Done()) return {};
  Sequence entry;
  entry.id = nextSequenceId_++;
  entry.owner = owner;
  entry.root = routine.Release();
  entry.leaf = entry.root;
  entry.alive = true;
  // The entry and the owner's id list are filled in before the first resume, so StopAll already
  // works on code that runs ahead of the first wait.
  sequences_.push_back(entry);
  ++liveSequences_;
  if (owner != nullptr) {
    if (!owner->sequenceIds_) owner->sequenceIds_ = std::make_unique<std::vector<std::uint64_t>>();
    owner->sequenceIds_->push_back(entry.id);
  }
  const std::size_t index = sequences_.size() - 1;
  const std::uint64_t id = entry.id;
  return ResumeAt(index) ? CoroutineHandle{id} : CoroutineHandle{};
}

// Takes an index because the resumed code may start sequences and reallocate the vector. Such a
// start calls ResumeAt inside this call, which is why the running state is kept in locals.
bool Scheduler::ResumeAt(std::size_t index) {
  Scheduler* previousRunning = g_running;
  const std::size_t previousIndex = runningIndex_;
  const bool previousRegistered = registered_;
  g_running = this;
  runningIndex_ = index;
  registered_ = false;
  sequences_[index].wait = {};
  sequences_[index].running = true;
  std::coroutine_handle<> leaf = sequences_[index].leaf;
  leaf.resume();
  // The vector may have grown while the sequence ran: index again.
  Sequence& s = sequences_[index];
  s.running = false;
  const bool registered = registered_;
  g_running = previousRunning;
  runningIndex_ = previousIndex;
  registered_ = previousRegistered;

  // The order of the checks matters: a sequence that ran to its end reports its stored exception
  // even if it was stopped meanwhile, and a stopped one leaves before the missing-wait check can
  // log an error.
  if (s.root.done()) {
    if (s.root.promise().error) ReportCallbackError("a timed sequence", s.owner, s.root.promise().error);
    DestroySequence(s);
    return false;
  }
  if (s.stopRequested) {
    DestroySequence(s);
    return false;
  }
  if (!registered) {
    CustomDebug::Error("Timed sequence awaited something that is not a wait of this engine; it was stopped");
    DestroySequence(s);
    return false;
  }
  return true;
}

void Scheduler::SuspendRunning(std::coroutine_handle<> leaf, const detail::WaitRequest& wait) {
  if (runningIndex_ >= sequences_.size()) {
    CustomDebug::Error("A wait was awaited outside a running timed sequence; it never resumes");
    return;
  }
  Sequence& s = sequences_[runningIndex_];
  // The next resume goes to the handle that awaited, while completion and destruction go through
  // root. A wait suspended in frame 10 is first tested in frame 11, whatever its time.
  s.leaf = leaf;
  s.wait = wait;
  s.suspendedFrame = clock_->FrameCount();
  registered_ = true;
  NoteWait(wait);
}

// Lowers the bounds that let TickSequences skip its scan. A bound left too early by a stopped
// sequence costs an extra scan; one set too late would pass over a due wait.
void Scheduler::NoteWait(const detail::WaitRequest& wait) {
  switch (wait.kind) {
    case detail::WaitKind::GameTime:
      earliestGameTime_ = std::min(earliestGameTime_, wait.until);
      break;
    case detail::WaitKind::Realtime:
      earliestRealtime_ = std::min(earliestRealtime_, wait.until);
      break;
    default:
      needsPolling_ = true;
      break;
  }
}

bool Scheduler::IsDue(const Sequence& s) const {
  if (clock_->FrameCount() <= s.suspendedFrame) return false;
  switch (s.wait.kind) {
    case detail::WaitKind::NextFrame: return true;
    case detail::WaitKind::GameTime: return clock_->Time() + kTimeEpsilon >= s.wait.until;
    case detail::WaitKind::Realtime: return clock_->UnscaledTime() + kTimeEpsilon >= s.wait.until;
    case detail::WaitKind::Condition: return s.wait.check(s.wait.context);
    case detail::WaitKind::None: return true;
  }
  return true;
}

void Scheduler::TickSequences() {
  // After a scan that left the earliest game wait at 5.0 and no realtime wait, a frame at 3.0
  // returns here.
  if (!needsPolling_ && clock_->Time() + kTimeEpsilon < earliestGameTime_ &&
      clock_->UnscaledTime() + kTimeEpsilon < earliestRealtime_) {
    if (sequencesDirty_ && runningIndex_ == SIZE_MAX) CompactSequences();
    return;  // nobody is due: the common frame of an idle game
  }
  // Rebuilt from the waits seen below (and the ones registered while sequences run).
  needsPolling_ = false;
  earliestGameTime_ = std::numeric_limits<double>::infinity();
  earliestRealtime_ = std::numeric_limits<double>::infinity();
  // Fixed before the loop: sequences started by resumed code land past count and are left for a
  // later call, their waits already noted by SuspendRunning.
  const std::size_t count = sequences_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Sequence& s = sequences_[i];
    if (!s.alive || s.stopRequested) continue;
    if (clock_->FrameCount() <= s.suspendedFrame) {
      NoteWait(s.wait);
      continue;
    }
    bool due;
    if (s.wait.kind == detail::WaitKind::Condition) {
      // The condition is game code: it may stop this very sequence, which must then wait for the
      // check to return before its frame goes.
      s.running = true;
      bool failed = false;
      try {
        due = IsDue(s);
      } catch (...) {
        // A condition that throws can never be met: the sequence ends here.
        ReportCallbackError("a timed sequence's wait", s.owner, std::current_exception());
        due = false;
        failed = true;
      }
      Sequence& again = sequences_[i];
      again.running = false;
      // A stop made during the check was only recorded, because running was set; the frame is
      // destroyed here, with the check off the stack.
      if (again.stopRequested || failed) {
        DestroySequence(again);
        continue;
      }
    } else {
      due = IsDue(s);
    }
    // A resumed sequence notes its new wait through SuspendRunning; one still waiting must be
    // noted again because the bounds were reset above.
    if (due) ResumeAt(i);
    else NoteWait(sequences_[i].wait);
  }
  // Compaction shifts positions, so it is put off while an outer ResumeAt still holds an index.
  if (sequencesDirty_ && runningIndex_ == SIZE_MAX) CompactSequences();
}

void Scheduler::ForgetOwner(Sequence& s) {
  if (s.owner != nullptr) {
    if (s.owner->sequenceIds_) std::erase(*s.owner->sequenceIds_, s.id);
    s.owner = nullptr;
  }
}

void Scheduler::DestroySequence(Sequence& s) {
  if (!s.alive) return;
  // Marked dead before anything else, so a destructor that stops this same sequence finds it gone
  // and the frame is destroyed once.
  s.alive = false;
  ForgetOwner(s);
  --liveSequences_;
  sequencesDirty_ = true;
  // Moved to a local because those destructors may also change the vector, and s could then refer
  // to old storage.
  auto root = std::exchange(s.root, {});
  s.leaf = {};
  // Destroying the frame runs destructors of the sequence's locals, which may stop other sequences.
  if (root) root.destroy();
}

void Scheduler::CompactSequences() {
  std::erase_if(sequences_, [](const Sequence& s) { return !s.alive; });
  sequencesDirty_ = false;
}

Scheduler::Sequence* Scheduler::FindSequence(std::uint64_t id) {
  // Ids grow with the vector's order, so a binary search finds them.
  auto it = std::lower_bound(sequences_.begin(), sequences_.end(), id,
                             [](const Sequence& s, std::uint64_t value) { return s.id < value; });
  // Dead entries stay in place until compaction, hence the alive test. An id of 0 matches nothing
  // because ids start at 1.
  return (it != sequences_.end() && it->id == id && it->alive) ? &*it : nullptr;
}

const Scheduler::Sequence* Scheduler::FindSequence(std::uint64_t id) const {
  return const_cast<Scheduler*>(this)->FindSequence(id);
}

bool Scheduler::Stop(CoroutineHandle handle) {
  Sequence* s = FindSequence(handle.id);
  if (s == nullptr || s->stopRequested) return false;
  // A frame whose code is on the stack cannot be destroyed, so ResumeAt or TickSequences does it
  // afterwards. IsRunning already answers false from here on.
  if (s->running) {
    s->stopRequested = true;
    ForgetOwner(*s);
    return true;
  }
  DestroySequence(*s);
  return true;
}

void Scheduler::StopAll(const Component* owner) {
  if (owner == nullptr || !owner->sequenceIds_ || owner->sequenceIds_->empty()) return;
  // Newest first; each stop takes its id off the owner's list (destroying a frame may stop others).
  std::vector<std::uint64_t>& ids = *owner->sequenceIds_;
  // Every branch shortens the list: a stale id is popped directly, and the other two lose theirs
  // through ForgetOwner.
  while (!ids.empty()) {
    const std::uint64_t id = ids.back();
    Sequence* s = FindSequence(id);
    if (s == nullptr || s->owner != owner) {
      ids.pop_back();
      continue;
    }
    if (s->running) {
      s->stopRequested = true;
      ForgetOwner(*s);
    } else {
      DestroySequence(*s);
    }
  }
}

bool Scheduler::IsRunning(CoroutineHandle handle) const {
  const Sequence* s = FindSequence(handle.id);
  return s != nullptr && !s->stopRequested;
}

std::size_t Scheduler::SequenceCount(const Component* owner) const {
  return (owner != nullptr && owner->sequenceIds_) ? owner->sequenceIds_->size() : 0;
}

TimerHandle Scheduler::Invoke(Component* owner, std::function<void()> action, double delay) {
  if (!action) return {};
  auto timer = std::make_unique<Timer>();
  timer->id = nextTimerId_++;
  timer->order = nextTimerOrder_++;
  timer->owner = owner;
  timer->action = std::move(action);
  // A negative or NaN delay counts as 0.
  timer->due = clock_->Time() + (delay > 0 ? delay : 0);
  timer->period = 0;
  timer->alive = true;
  // Without this, an action that invokes itself again with delay 0 would keep the loop in
  // TickTimers going forever.
  timer->notBeforeFrame = tickingTimers_ > 0 ? clock_->FrameCount() + 1 : 0;
  if (owner != nullptr) ++owner->timerCount_;
  earliestTimerDue_ = std::min(earliestTimerDue_, timer->due);
  const TimerHandle handle{timer->id};
  timers_.push_back(std::move(timer));
  ++liveTimers_;
  return handle;
}

TimerHandle Scheduler::InvokeRepeating(Component* owner, std::function<void()> action, double start, double period) {
  // Written as a negation so that NaN is refused too.
  if (!(period > 0)) {
    CustomDebug::Error("InvokeRepeating needs a period above 0 seconds; the timer was not started");
    return {};
  }
  const TimerHandle handle = Invoke(owner, std::move(action), start);
  // Invoke appends the new timer last, so back() is that timer. An empty action adds none and
  // gives a null handle.
  if (handle) timers_.back()->period = period;
  return handle;
}

// Only marks the timer dead: its action may be the code that is running, so the object has to stay
// until CompactTimers.
void Scheduler::EndTimer(Timer& t) {
  t.alive = false;
  --liveTimers_;
  timersDirty_ = true;
  if (t.owner != nullptr) {
    --t.owner->timerCount_;
    t.owner = nullptr;
  }
}

bool Scheduler::CancelInvoke(TimerHandle handle) {
  for (auto& t : timers_) {
    if (t->id == handle.id && t->alive) {
      EndTimer(*t);
      timersDirty_ = true;
      if (tickingTimers_ == 0) CompactTimers();
      return true;
    }
  }
  return false;
}

void Scheduler::CancelInvoke(const Component* owner) {
  if (owner == nullptr || owner->timerCount_ == 0) return;
  for (auto& t : timers_)
    if (t->alive && t->owner == owner) EndTimer(*t);
  if (tickingTimers_ == 0) CompactTimers();
}

bool Scheduler::IsInvoking(const Component* owner) const { return owner != nullptr && owner->timerCount_ > 0; }

bool Scheduler::IsInvoking(TimerHandle handle) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const auto& t) { return t->alive && t->id == handle.id; });
}

void Scheduler::TickTimers() {
  if (liveTimers_ == 0) return;
  const double now = clock_->Time() + kTimeEpsilon;
  if (earliestTimerDue_ > now) return;  // none is due: most frames
  ++tickingTimers_;
  const std::int64_t frame = clock_->FrameCount();
  // Fires one timer per round and then searches again, since the action may have added or
  // cancelled timers.
  for (;;) {
    Timer* next = nullptr;
    double earliest = std::numeric_limits<double>::infinity();
    for (auto& t : timers_) {
      if (!t->alive) continue;
      // Timers held back to the next frame count as well, so the bound does not make that frame
      // skip them.
      earliest = std::min(earliest, t->due);
      if (t->due > now || t->notBeforeFrame > frame) continue;
      if (next == nullptr || t->due < next->due || (t->due == next->due && t->order < next->order)) next = t.get();
    }
    if (next == nullptr) {
      // Every live timer was seen in this last pass; ones made by the actions above are among them.
      earliestTimerDue_ = earliest;
      break;
    }
    // Read first because EndTimer clears it.
    const Component* owner = next->owner;
    // Rescheduled before the action runs, so the action can cancel its own repetition. Due at 1.0
    // with a period of 0.5 and the clock at 2.2, it fires for 1.0, 1.5 and 2.0 and is next due at
    // 2.5.
    if (next->period > 0) {
      next->due += next->period;
    } else {
      EndTimer(*next);
    }
    Guarded("a timer", owner, next->action);
  }
  --tickingTimers_;
  if (timersDirty_ && tickingTimers_ == 0) CompactTimers();
}

void Scheduler::CompactTimers() {
  std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return !t->alive; });
  timersDirty_ = false;
}

void Scheduler::Clear() {
  for (auto& s : sequences_) {
    // A running sequence is passed over because its frame is still on the stack.
    if (s.alive && !s.running) DestroySequence(s);
  }
  if (runningIndex_ == SIZE_MAX) CompactSequences();
  for (auto& t : timers_)
    if (t->alive) EndTimer(*t);
  timersDirty_ = true;
  if (tickingTimers_ == 0) CompactTimers();
}

}  // namespace corvanta
