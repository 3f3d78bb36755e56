#pragma once
// A date-time in 100 ns ticks from 0001-01-01T00:00:00 with a kind, as the game's records store it.
// Comparison and subtraction use the ticks only, whatever the kind (as the records expect).

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/TimeSpan.h"

namespace corvanta {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31T23:59:59.9999999
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000LL;

  constexpr DateTime() = default;
  // Ticks outside 0..MaxTicks are clamped.
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Out-of-range components give MinValue (use TryFromParts to detect them).
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
  static std::optional<DateTime> TryFromParts(int year, int month, int day, int hour, int minute, int second,
                                              int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  static DateTime FromUnixMilliseconds(std::int64_t ms, DateTimeKind kind = DateTimeKind::Utc);
  static DateTime SpecifyKind(DateTime value, DateTimeKind kind);
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  DayOfWeek GetDayOfWeek() const;
  int DayOfYear() const;
  DateTime Date() const;  // midnight of the same day, same kind
  TimeSpan TimeOfDay() const;
  std::int64_t ToUnixMilliseconds() const;  // of the ticks as they stand (no zone conversion)

  // Arithmetic saturates at MinValue and MaxValue and keeps the kind. Fractional amounts are rounded to
  // the nearest tick; NaN adds nothing. AddMonths/AddYears keep the day, or take the month's last day.
  DateTime AddTicks(std::int64_t ticks) const;
  DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime AddMilliseconds(double value) const;
  DateTime AddSeconds(double value) const;
  DateTime AddMinutes(double value) const;
  DateTime AddHours(double value) const;
  DateTime AddDays(double value) const;
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const;

  // Zone conversion with the system time zone (TZ, re-read on every conversion, so a changed TZ applies
  // at once). Local->Local and Utc->Utc are identity; Unspecified is treated as local by
  // ToUniversalTime and as UTC by ToLocalTime. Results clamp to MinValue..MaxValue.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;
  // The system zone's UTC offset at the given instant (its ticks read as local time unless kind is Utc),
  // in whole minutes. A local time that occurs twice (clocks turned back) takes standard time; one that
  // never occurs (clocks turned forward) takes the offset in force before the change.
  static TimeSpan LocalUtcOffset(DateTime instant);

  // Invariant general date-time: "MM/dd/yyyy HH:mm:ss".
  std::string ToString() const;
  // Invariant-culture parse: "M/d/yyyy[ H:mm[:ss[.f...]]]" with an optional AM/PM designator (a
  // two-digit year means 1930..2029), "yyyy/M/d[ ...]", and ISO 8601 "yyyy-MM-dd[(T| )HH:mm[:ss[.f...]]]"
  // followed by an optional zone "Z", "+hh:mm", "+hhmm" or "+hh". Surrounding white space is allowed;
  // fraction digits past the seventh round the tick. Result kind: Unspecified unless a zone was given
  // (Z or an offset gives a Local time converted to the system zone, as the platform parser does).
  static std::optional<DateTime> TryParse(std::string_view text);

  // ISO 8601 round trip as the JSON serializer writes it: "yyyy-MM-ddTHH:mm:ss[.fffffff]" with trailing
  // fraction zeros removed, then "Z" for Utc, the local offset "+hh:mm" for Local, nothing for Unspecified.
  // Example: "2024-01-31T13:05:09.1234567+01:00"; MinValue is "0001-01-01T00:00:00".
  std::string ToIsoString() const;
  // Reads that form back: Z gives Utc, an offset gives Local (converted to the system zone, clamped to the
  // range), none Unspecified. The other forms TryParse reads are accepted too, as the JSON reader does.
  static std::optional<DateTime> TryParseIso(std::string_view text);

  constexpr bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  constexpr auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }
  TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks_ - o.ticks_); }
  DateTime operator+(TimeSpan s) const { return Add(s); }
  DateTime operator-(TimeSpan s) const { return AddTicks(-s.Ticks()); }

 private:
  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace corvanta
