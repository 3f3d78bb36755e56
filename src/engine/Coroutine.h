#pragma once
// Timed sequences as C++20 coroutines. A sequence is a function returning Coroutine, started on a
// component with StartCoroutine, and resumed by the frame loop after each wait:
//
//   Coroutine LoadMap() {
//     co_await WaitSeconds(0.3);           // game time: the time scale stretches it, 0 freezes it
//     co_await WaitUntil([this] { return ready; });
//     co_await NextFrame();
//     co_await FadeOut();                  // a nested sequence: resumes here when it has finished
//   }
//
// A wait never resumes in the frame it began in: WaitSeconds(0.3) resumes on the first later frame
// whose game time is at or after 0.3 s past the wait's start (the game time of the frame it was
// begun in). WaitUntil does not suspend at all when its condition already holds, and otherwise
// checks it once a frame. Sequences of one frame resume in the order they were started.
// A lambda coroutine must not capture anything that dies before the sequence ends: prefer member
// functions, or pass what the sequence needs as parameters (they are copied into the sequence).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace corvanta {

class Scheduler;

namespace detail {
enum class WaitKind : std::uint8_t { None, NextFrame, GameTime, Realtime, Condition };
struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double until = 0;                     // GameTime / Realtime
  bool (*check)(void*) = nullptr;       // Condition: true when done waiting
  void* context = nullptr;
};
// Registers the suspended innermost coroutine of the running sequence and what it waits for.
void SuspendRunningSequence(std::coroutine_handle<> leaf, const WaitRequest& wait);
double RunningGameTime();
double RunningUnscaledTime();
}  // namespace detail

// Return type of a timed sequence. Owns the coroutine frame until handed to StartCoroutine or
// awaited as a nested sequence; a Coroutine never started is simply destroyed without running.
class Coroutine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;  // the sequence that awaits this one, if any
    std::exception_ptr error;
    Coroutine get_return_object() noexcept { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };

  Coroutine() = default;
  explicit Coroutine(Handle handle) noexcept : handle_(handle) {}
  Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Coroutine& operator=(Coroutine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  // Gives up ownership (the scheduler takes it).
  Handle Release() noexcept { return std::exchange(handle_, {}); }

  // Awaiting a nested sequence runs it at once, inside the same sequence; an exception thrown in it
  // comes out of the co_await.
  struct NestedAwaiter;
  NestedAwaiter operator co_await() && noexcept;

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct Coroutine::NestedAwaiter {
  Coroutine child;
  bool await_ready() const noexcept { return child.Done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
    child.handle_.promise().continuation = parent;
    return child.handle_;
  }
  void await_resume() const {
    if (child.handle_ && child.handle_.promise().error) std::rethrow_exception(child.handle_.promise().error);
  }
};

inline Coroutine::NestedAwaiter Coroutine::operator co_await() && noexcept { return NestedAwaiter{std::move(*this)}; }

inline std::coroutine_handle<> Coroutine::FinalAwaiter::await_suspend(Handle h) noexcept {
  if (auto next = h.promise().continuation) return next;
  return std::noop_coroutine();
}

// Resumes on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { detail::SuspendRunningSequence(h, {detail::WaitKind::NextFrame}); }
  void await_resume() const noexcept {}
};

// Waits the given seconds of game time (scaled; time scale 0 freezes it).
struct WaitSeconds {
  explicit WaitSeconds(double secondsToWait) : seconds(secondsToWait) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::SuspendRunningSequence(h, {detail::WaitKind::GameTime, detail::RunningGameTime() + seconds});
  }
  void await_resume() const noexcept {}
};

// Waits the given real seconds, whatever the time scale.
struct WaitSecondsRealtime {
  explicit WaitSecondsRealtime(double secondsToWait) : seconds(secondsToWait) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::SuspendRunningSequence(h, {detail::WaitKind::Realtime, detail::RunningUnscaledTime() + seconds});
  }
  void await_resume() const noexcept {}
};

// Waits until the condition holds, checking it once a frame (not at all if it already holds).
template <typename Condition>
class WaitUntil {
 public:
  explicit WaitUntil(Condition condition) : condition_(std::move(condition)) {}
  bool await_ready() { return static_cast<bool>(condition_()); }
  void await_suspend(std::coroutine_handle<> h) {
    detail::SuspendRunningSequence(h, {detail::WaitKind::Condition, 0, &Check, this});
  }
  void await_resume() const noexcept {}

 private:
  static bool Check(void* self) { return static_cast<bool>(static_cast<WaitUntil*>(self)->condition_()); }
  Condition condition_;
};
template <typename Condition>
WaitUntil(Condition) -> WaitUntil<Condition>;

// Waits while the condition holds.
template <typename Condition>
class WaitWhile {
 public:
  explicit WaitWhile(Condition condition) : condition_(std::move(condition)) {}
  bool await_ready() { return !static_cast<bool>(condition_()); }
  void await_suspend(std::coroutine_handle<> h) {
    detail::SuspendRunningSequence(h, {detail::WaitKind::Condition, 0, &Check, this});
  }
  void await_resume() const noexcept {}

 private:
  static bool Check(void* self) { return !static_cast<bool>(static_cast<WaitWhile*>(self)->condition_()); }
  Condition condition_;
};
template <typename Condition>
WaitWhile(Condition) -> WaitWhile<Condition>;

// Names one started sequence, for StopCoroutine. A default handle names none.
struct CoroutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const CoroutineHandle&) const = default;
};

// Names one Invoke / InvokeRepeating timer, for CancelInvoke.
struct TimerHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const TimerHandle&) const = default;
};

}  // namespace corvanta
