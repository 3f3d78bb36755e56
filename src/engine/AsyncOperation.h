#pragma once
// Progress of an asynchronous scene load or unload. The work is done over the following frames:
// progress climbs to 0.9 while loading, stops there while scene activation is not allowed, and
// becomes 1 with IsDone when the scene has been built (or removed). A failed request (unknown
// scene) is done at once with Succeeded() false and an error message.
// Awaitable from a timed sequence: co_await *operation.

#include <coroutine>
#include <string>

#include "base/Event.h"
#include "engine/Coroutine.h"

namespace corvanta {

class AsyncOperation {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool Succeeded() const { return done_ && error_.empty(); }
  const std::string& Error() const { return error_; }
  bool AllowSceneActivation() const { return allowSceneActivation_; }
  void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

  // Raised once, when done.
  Event<AsyncOperation&> completed;

  auto operator co_await() {
    return WaitUntil([this] { return done_; });
  }

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  bool allowSceneActivation_ = true;
  std::string error_;
};

}  // namespace corvanta
