#pragma once
// Short static access to the current engine's clock, for game code.

#include <cstdint>

#include "base/DateTime.h"

namespace corvanta {

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static double GameTime();
  static double UnscaledTime();
  static float TimeScale();
  static bool SetTimeScale(float scale);
  static std::int64_t FrameCount();
  static DateTime Now();
  static DateTime UtcNow();
};

}  // namespace corvanta
