/*
 * Advances game and real time once per frame, refusing values that would corrupt the running
 * totals.
 */
#include "engine/Clock.h"

#include <cmath>

namespace corvanta {

bool Clock::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0) return false;
  timeScale_ = scale;
  return true;
}

void Clock::BeginFrame(double unscaledSeconds) {
  // A bad length becomes a frame of zero seconds, which is still counted.
  if (!std::isfinite(unscaledSeconds) || unscaledSeconds < 0) unscaledSeconds = 0;
  unscaledDelta_ = unscaledSeconds;
  delta_ = unscaledSeconds * static_cast<double>(timeScale_);
  time_ += delta_;
  unscaledTime_ += unscaledSeconds;
  ++frameCount_;
  // Called last, so an override already sees the new frame's times.
  OnFrameAdvanced(unscaledSeconds);
}

void Clock::CopyFrameState(const Clock& other) {
  time_ = other.time_;
  unscaledTime_ = other.unscaledTime_;
  delta_ = other.delta_;
  unscaledDelta_ = other.unscaledDelta_;
  timeScale_ = other.timeScale_;
  frameCount_ = other.frameCount_;
}

}  // namespace corvanta
