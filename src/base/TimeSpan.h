#pragma once
// A signed duration in 100 ns ticks.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/TickMath.h"

namespace corvanta {

class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  // Components may be negative or beyond their usual range (90 minutes is fine); the total saturates.
  TimeSpan(int hours, int minutes, int seconds);
  TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

  // Rounded to the nearest tick; saturates at the minimum and maximum values; NaN gives Zero.
  static TimeSpan FromDays(double value);
  static TimeSpan FromHours(double value);
  static TimeSpan FromMinutes(double value);
  static TimeSpan FromSeconds(double value);
  static TimeSpan FromMilliseconds(double value);
  static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
  static constexpr TimeSpan Zero() { return TimeSpan(0); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
  static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

  constexpr std::int64_t Ticks() const { return ticks_; }
  // Components: whole days, then hours 0..23, minutes 0..59, seconds 0..59, milliseconds 0..999
  // (all negative for a negative span).
  int Days() const;
  int Hours() const;
  int Minutes() const;
  int Seconds() const;
  int Milliseconds() const;
  double TotalDays() const;
  double TotalHours() const;
  double TotalMinutes() const;
  double TotalSeconds() const;
  double TotalMilliseconds() const;
  TimeSpan Duration() const;  // absolute value (MinValue gives MaxValue)

  // "[-][d.]hh:mm:ss[.fffffff]": days only when non-zero, seven fraction digits only when non-zero.
  std::string ToString() const;
  // Accepts what ToString writes, and "d", "hh:mm", "d.hh:mm[:ss[.f...]]" (hours 0..23, minutes and
  // seconds 0..59, one or two digits each, up to seven fraction digits, surrounding white space);
  // nullopt on anything else or when the value does not fit.
  static std::optional<TimeSpan> TryParse(std::string_view text);

  constexpr auto operator<=>(const TimeSpan&) const = default;
  // Arithmetic saturates at MinValue and MaxValue instead of wrapping.
  constexpr TimeSpan operator-() const { return TimeSpan(tickmath::SaturatingNegate(ticks_)); }
  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(tickmath::SaturatingAdd(ticks_, o.ticks_)); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(tickmath::SaturatingSub(ticks_, o.ticks_)); }
  TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
  TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }
  // Rounded to the nearest tick; a NaN result gives Zero.
  TimeSpan operator*(double factor) const;
  TimeSpan operator/(double divisor) const;

 private:
  std::int64_t ticks_ = 0;
};

}  // namespace corvanta
