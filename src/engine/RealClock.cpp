/*
 * Reads the system clock as UTC and converts it to local time for Now.
 */
#include "engine/RealClock.h"

#include <chrono>

namespace corvanta {

namespace {
DateTime SystemUtcNow() {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  // A tick is 100 nanoseconds, so one second adds 10,000,000 ticks.
  return DateTime(DateTime::UnixEpochTicks + sinceEpoch / 100, DateTimeKind::Utc);
}
}  // namespace

DateTime RealClock::Now() const { return DateTime::SpecifyKind(SystemUtcNow().ToLocalTime(), DateTimeKind::Local); }

DateTime RealClock::UtcNow() const { return SystemUtcNow(); }

}  // namespace corvanta
