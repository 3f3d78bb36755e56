#pragma once
// Game code called from outside a frame (a driver's tap, a pause notice) is bracketed, so that the
// destruction and scene loads it asks for wait until the outermost call has returned.

namespace corvanta {

class CallbackBracket {
 public:
  virtual void EnterCallback() = 0;
  virtual void ExitCallback() = 0;

 protected:
  ~CallbackBracket() = default;
};

// Holds a bracket open for its lifetime (through the concrete type where the caller knows it).
template <typename Bracket = CallbackBracket>
class CallbackGuard {
 public:
  explicit CallbackGuard(Bracket& bracket) : bracket_(bracket) { bracket_.EnterCallback(); }
  ~CallbackGuard() { bracket_.ExitCallback(); }
  CallbackGuard(const CallbackGuard&) = delete;
  CallbackGuard& operator=(const CallbackGuard&) = delete;

 private:
  Bracket& bracket_;
};

}  // namespace corvanta
