#pragma once
// The game's one clock: the device's local date-time and UTC, plus the frame times (game time, which
// the time scale stretches, and unscaled time). Nothing in the game reads the system clock directly.
// The frame loop advances the frame times through Engine::Step; the two implementations differ only
// in where the date-time comes from.

#include <cstdint>

#include "base/DateTime.h"

namespace corvanta {

class Clock {
 public:
  virtual ~Clock() = default;

  // The device's local date-time (kind Local) and the same instant in UTC (kind Utc).
  virtual DateTime Now() const = 0;
  virtual DateTime UtcNow() const = 0;

  // Seconds of game time since the engine started (scaled by the time scale).
  double Time() const { return time_; }
  // Seconds since the engine started, whatever the time scale.
  double UnscaledTime() const { return unscaledTime_; }
  // Length of the current frame in game seconds and in real seconds.
  float DeltaTime() const { return static_cast<float>(delta_); }
  float UnscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  double DeltaTimeDouble() const { return delta_; }
  double UnscaledDeltaTimeDouble() const { return unscaledDelta_; }
  // 1 is normal speed, 0 freezes game time (realtime waits and the date-time go on). Negative or
  // non-finite values are refused (the scale stays as it was) and reported by the return value.
  float TimeScale() const { return timeScale_; }
  bool SetTimeScale(float scale);
  // Frames begun so far; the first frame is frame 1.
  std::int64_t FrameCount() const { return frameCount_; }

  // Called by the frame loop at the start of each frame with the real length of the frame (only
  // there: the engine keeps a copy of the frame count and length).
  void BeginFrame(double unscaledSeconds);
  // Takes over the frame times of another clock (when the engine swaps clocks).
  void CopyFrameState(const Clock& other);

 protected:
  // Lets the virtual clock move its date-time with the frames.
  virtual void OnFrameAdvanced(double /*unscaledSeconds*/) {}

 private:
  double time_ = 0;
  double unscaledTime_ = 0;
  double delta_ = 0;
  double unscaledDelta_ = 0;
  float timeScale_ = 1;
  std::int64_t frameCount_ = 0;
};

}  // namespace corvanta
