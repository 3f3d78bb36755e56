/*
 * Builds the date-time from a local base plus the seconds of frames run since that base was set.
 * Setting or advancing the date moves the base and restarts the seconds.
 */
#include "engine/VirtualClock.h"

#include <cmath>

namespace corvanta {

VirtualClock::VirtualClock() : VirtualClock(DateTime(2024, 1, 1, 12, 0, 0, 0, DateTimeKind::Local)) {}

VirtualClock::VirtualClock(DateTime localNow) : base_(DateTime::SpecifyKind(localNow, DateTimeKind::Local)) {}

DateTime VirtualClock::Now() const {
  // Rounds the whole sum once, so per-frame rounding errors do not pile up.
  const auto ticks = static_cast<std::int64_t>(std::llround(elapsedSeconds_ * TimeSpan::TicksPerSecond));
  return base_.AddTicks(ticks);
}

DateTime VirtualClock::UtcNow() const { return DateTime::SpecifyKind(Now().ToUniversalTime(), DateTimeKind::Utc); }

void VirtualClock::SetLocalNow(DateTime localNow) {
  base_ = DateTime::SpecifyKind(localNow, DateTimeKind::Local);
  elapsedSeconds_ = 0;
}

void VirtualClock::AdvanceDateTime(TimeSpan span) {
  // Now() must be read before the reset, or the elapsed frames would be lost.
  base_ = Now().Add(span);
  elapsedSeconds_ = 0;
}

void VirtualClock::OnFrameAdvanced(double unscaledSeconds) { elapsedSeconds_ += unscaledSeconds; }

}  // namespace corvanta
