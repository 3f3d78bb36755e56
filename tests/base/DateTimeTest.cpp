/*
 * Checks DateTime as a count of 100-nanosecond ticks since 0001-01-01 with a kind (Local, Utc or
 * Unspecified) beside it. The tests go from calendar parts and arithmetic to Unix time, then to
 * the general and ISO texts, and end with conversions between local time and UTC. Equality ignores
 * the kind, so the tests check it separately where it matters. Those that depend on a time zone
 * hold a ScopedTimeZone for as long as they need it, which makes their results independent of the
 * machine's own zone.
 */
#include "base/DateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ScopedTimeZone.h"
#include "base/ValuePrinters.h"

namespace corvanta {

namespace {

using testing_support::ScopedTimeZone;

constexpr std::int64_t Hour = TimeSpan::TicksPerHour;

// One date with the values expected for it. The day count is written out, not computed by the
// class under test.
struct CalendarCase {
  int year, month, day;
  std::int64_t days;  // since 0001-01-01
  DayOfWeek weekday;
  int dayOfYear;
};

// Each row is checked both ways: from parts to ticks, and from ticks back to parts.
TEST(DateTime, CalendarTable) {
  const std::vector<CalendarCase> cases = {
      {1, 1, 1, 0, DayOfWeek::Monday, 1},
      {1, 12, 31, 364, DayOfWeek::Monday, 365},
      {4, 2, 29, 365 * 3 + 59, DayOfWeek::Sunday, 60},  // the first leap day
      {1900, 2, 28, 693653, DayOfWeek::Wednesday, 59},
      {1900, 3, 1, 693654, DayOfWeek::Thursday, 60},  // 1900 is not a leap year
      {1970, 1, 1, DateTime::UnixEpochTicks / TimeSpan::TicksPerDay, DayOfWeek::Thursday, 1},
      {2000, 2, 29, 730178, DayOfWeek::Tuesday, 60},  // but 2000 is
      {2024, 12, 31, 739250, DayOfWeek::Tuesday, 366},
      {9999, 12, 31, 3652058, DayOfWeek::Friday, 365},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    const DateTime d(c.year, c.month, c.day);
    EXPECT_EQ(d.Ticks(), c.days * TimeSpan::TicksPerDay);
    // A time of 23:59:58.007 plus 1234 ticks. A millisecond has 10,000 ticks, so the extra must
    // not show in Millisecond, and being this close to midnight must not push the date to the next
    // day.
    const DateTime back(d.Ticks() + 23 * Hour + 59 * TimeSpan::TicksPerMinute + 58 * TimeSpan::TicksPerSecond +
                        7 * TimeSpan::TicksPerMillisecond + 1234);
    EXPECT_EQ(back.Year(), c.year);
    EXPECT_EQ(back.Month(), c.month);
    EXPECT_EQ(back.Day(), c.day);
    EXPECT_EQ(back.Hour(), 23);
    EXPECT_EQ(back.Minute(), 59);
    EXPECT_EQ(back.Second(), 58);
    EXPECT_EQ(back.Millisecond(), 7);
    EXPECT_EQ(back.GetDayOfWeek(), c.weekday);
    EXPECT_EQ(back.DayOfYear(), c.dayOfYear);
    EXPECT_EQ(back.Date(), d);
    EXPECT_EQ(back.TimeOfDay().Ticks(), back.Ticks() - d.Ticks());
  }
  // The largest value is the last tick of the last day, one short of the midnight that would begin
  // year 10000.
  EXPECT_EQ(DateTime::MaxValue().Ticks(), DateTime(9999, 12, 31).Ticks() + TimeSpan::TicksPerDay - 1);
}

TEST(DateTime, InvalidPartsAreRefused) {
  // The year 2000 has this day, so the refusals of 2023 and 1900 below come from the leap year
  // rule and not from the 29th as such.
  EXPECT_TRUE(DateTime::TryFromParts(2000, 2, 29, 0, 0, 0));
  // Each row has a single part out of range, so no other part can be the cause of its refusal.
  const int bad[][6] = {{2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2024, 4, 31, 0, 0, 0},
                        {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0}, {2024, 13, 1, 0, 0, 0},
                        {2024, 0, 1, 0, 0, 0},  {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0},
                        {2024, 1, 1, 0, 0, -1}};
  for (const auto& p : bad) {
    EXPECT_FALSE(DateTime::TryFromParts(p[0], p[1], p[2], p[3], p[4], p[5])) << p[0] << "-" << p[1] << "-" << p[2];
  }
  // The constructor cannot report a failure as TryFromParts does: impossible parts give MinValue,
  // and raw ticks out of range are clamped to the nearer end.
  EXPECT_EQ(DateTime(2023, 2, 29), DateTime::MinValue());
  EXPECT_FALSE(DateTime::TryFromParts(2024, 1, 1, 0, 0, 0, 1000));
  EXPECT_EQ(DateTime(-5).Ticks(), 0);
  EXPECT_EQ(DateTime(INT64_MAX).Ticks(), DateTime::MaxTicks);
}

TEST(DateTime, ArithmeticClampsAndKeepsKind) {
  // A 31st shows the clamping of the day, and the Local kind shows whether results keep it.
  const DateTime jan31(2024, 1, 31, 10, 0, 0, 0, DateTimeKind::Local);
  EXPECT_EQ(jan31.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0));
  EXPECT_EQ(jan31.AddMonths(-2), DateTime(2023, 11, 30, 10, 0, 0));
  // Thirteen months on is February 2025, which has 28 days: the clamp follows the target year, not
  // the leap year it started from.
  EXPECT_EQ(jan31.AddMonths(13), DateTime(2025, 2, 28, 10, 0, 0));
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
  // Needs its own check, since the equality used above would pass with any kind.
  EXPECT_EQ(jan31.AddMonths(1).Kind(), DateTimeKind::Local);

  EXPECT_EQ(jan31.AddYears(-3000), DateTime::MinValue());
  // Twelve times this many years does not fit in 32 bits; the result must still land on the upper
  // end and not wrap around.
  EXPECT_EQ(jan31.AddYears(INT32_MAX), DateTime::MaxValue());
  // A result clamped to the end of the range keeps its kind too.
  EXPECT_EQ(jan31.AddYears(INT32_MIN).Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime::MaxValue().AddTicks(1), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
  EXPECT_EQ(DateTime::MinValue().AddTicks(INT64_MIN), DateTime::MinValue());
  // Far more days than a 64-bit tick count can hold, so the limit has to apply before the value
  // becomes an integer.
  EXPECT_EQ(DateTime::MaxValue().AddDays(1e300), DateTime::MaxValue());
  // Not a number compares false with both limits; the date is then left as it was.
  EXPECT_EQ(jan31.AddDays(std::nan("")), jan31);

  EXPECT_EQ(jan31.AddSeconds(0.3).Ticks() - jan31.Ticks(), 3'000'000);  // to the nearest tick, not truncated
  EXPECT_EQ(jan31.AddHours(-1.5).Hour(), 8);
  // 1.5 ms is 15,000 ticks: the fraction counts and is not cut to whole milliseconds.
  EXPECT_EQ(jan31.AddMilliseconds(1.5).Ticks() - jan31.Ticks(), 15'000);
  EXPECT_EQ((jan31.AddDays(2) - jan31), TimeSpan::FromDays(2));
  EXPECT_EQ(jan31 + TimeSpan::FromHours(14), DateTime(2024, 2, 1));
  // Comparison looks at the ticks only.
  EXPECT_EQ(DateTime(5, DateTimeKind::Utc), DateTime(5, DateTimeKind::Local));
  EXPECT_LT(DateTime(4, DateTimeKind::Utc), DateTime(5));
}

TEST(DateTime, UnixMilliseconds) {
  EXPECT_EQ(DateTime::FromUnixMilliseconds(0), DateTime(1970, 1, 1));
  EXPECT_EQ(DateTime::FromUnixMilliseconds(0).Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::FromUnixMilliseconds(1'706'706'309'123).ToIsoString(), "2024-01-31T13:05:09.123Z");
  EXPECT_EQ(DateTime(2024, 1, 31, 13, 5, 9, 123).ToUnixMilliseconds(), 1'706'706'309'123);
  // This is half a millisecond before the epoch, or -0.5. Rounding down gives -1, where cutting
  // off the fraction would give 0.
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 999).AddTicks(5000).ToUnixMilliseconds(), -1);  // floors
  // Turning milliseconds into ticks multiplies by 10,000, which would overflow here; the result is
  // the end of the range instead.
  EXPECT_EQ(DateTime::FromUnixMilliseconds(INT64_MAX), DateTime::MaxValue());
  EXPECT_EQ(DateTime::FromUnixMilliseconds(INT64_MIN), DateTime::MinValue());
}

TEST(DateTime, GeneralTextIsMonthDayYearWith24HourClock) {
  // The 999 milliseconds are dropped, not rounded up to second 10.
  EXPECT_EQ(DateTime(2024, 1, 31, 13, 5, 9, 999).ToString(), "01/31/2024 13:05:09");
  EXPECT_EQ(DateTime::MinValue().ToString(), "01/01/0001 00:00:00");
  EXPECT_EQ(DateTime::MaxValue().ToString(), "12/31/9999 23:59:59");
  // The kind leaves no mark in this text, so it cannot be recovered from it.
  EXPECT_EQ(DateTime(2024, 7, 4, 0, 0, 0, 0, DateTimeKind::Utc).ToString(), "07/04/2024 00:00:00");
}

TEST(DateTime, ParsesTheFormsAnInvariantParserReads) {
  struct Case {
    const char* text;
    DateTime expected;
  };
  // Slashes with the year last mean month first. Twelve o'clock is the odd one with AM and PM:
  // 12:05 am is hour 0 and 12:05 PM stays 12. A fraction has seven places, so an eighth digit
  // rounds: .12345678 becomes 1234568 ticks.
  const std::vector<Case> accepted = {
      {"01/31/2024 13:05:09", DateTime(2024, 1, 31, 13, 5, 9)},
      {"1/5/2024 3:04:05", DateTime(2024, 1, 5, 3, 4, 5)},
      {"1/5/2024 3:04", DateTime(2024, 1, 5, 3, 4, 0)},
      {"1/5/2024", DateTime(2024, 1, 5)},
      {"  01/31/2024 13:05:09\t", DateTime(2024, 1, 31, 13, 5, 9)},
      {"1/31/2024 1:05:09 PM", DateTime(2024, 1, 31, 13, 5, 9)},
      {"1/31/2024 12:05:09 am", DateTime(2024, 1, 31, 0, 5, 9)},
      {"1/31/2024 12:05 PM", DateTime(2024, 1, 31, 12, 5, 0)},
      {"02/29/2024 00:00:00", DateTime(2024, 2, 29)},
      {"01/01/0001 00:00:00", DateTime::MinValue()},
      {"12/31/9999 23:59:59", DateTime(9999, 12, 31, 23, 59, 59)},
      {"1/31/24 10:00", DateTime(2024, 1, 31, 10, 0, 0)},  // two-digit years up to 29 are 20xx
      {"1/31/30", DateTime(1930, 1, 31)},
      {"2024-01-31", DateTime(2024, 1, 31)},
      {"2024-01-31T13:05", DateTime(2024, 1, 31, 13, 5, 0)},
      {"2024-01-31 13:05:09", DateTime(2024, 1, 31, 13, 5, 9)},
      {"2024-01-31T13:05:09.1234567", DateTime(DateTime(2024, 1, 31, 13, 5, 9).Ticks() + 1234567)},
      {"2024-01-31T13:05:09.12345678", DateTime(DateTime(2024, 1, 31, 13, 5, 9).Ticks() + 1234568)},
      {"2024/1/31", DateTime(2024, 1, 31)},
  };
  for (const auto& c : accepted) {
    auto parsed = DateTime::TryParse(c.text);
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(parsed->Ticks(), c.expected.Ticks()) << c.text << " read as " << parsed->ToIsoString();
    // None of these texts names a zone, so the result must not claim one.
    EXPECT_EQ(parsed->Kind(), DateTimeKind::Unspecified) << c.text;
  }
  // Near misses of the accepted forms: a month of 13, an hour of 13 with PM, years of three and
  // five digits, a T after a slashed date. The last moment of 9999 with eight nines rounds up to
  // the next second, which is past the range, and is refused rather than clamped.
  const std::vector<const char*> refused = {
      "", "   ", "abc", "13/01/2024", "02/30/2023", "00/10/2024", "01/31/2024 24:00:00",
      "01/31/2024 13:60", "01/31/2024 13:05:60", "1/31/2024 13:05 PM", "31.01.2024", "01/31/2024 13:05:09 xyz",
      "01/31/20245", "01/31/202", "2024-01-31T", "2024-13-01", "01/31/2024 13", "01/31/2024 13:", "1//2024",
      "2024-01-31T13:05:09.", "01/31/2024 13:05:09+25:00", "12/31/9999 23:59:59.99999999", "0/0/0000",
      "01/31/2024T13:05:09"};
  for (const char* text : refused) EXPECT_FALSE(DateTime::TryParse(text)) << text;
}

TEST(DateTime, GeneralTextRoundTripsToTheSecond) {
  for (const DateTime& d : {DateTime(2024, 1, 31, 13, 5, 9), DateTime::MinValue(), DateTime(9999, 12, 31, 23, 59, 59),
                            DateTime(1999, 12, 31, 23, 59, 59), DateTime(2024, 2, 29, 12, 0, 0)}) {
    auto back = DateTime::TryParse(d.ToString());
    ASSERT_TRUE(back) << d.ToString();
    EXPECT_EQ(*back, d);
  }
  // The text ends at whole seconds, so MaxValue loses its fraction of 9,999,999 ticks on the way.
  EXPECT_EQ(DateTime::TryParse(DateTime::MaxValue().ToString()).value().Ticks(), DateTime::MaxTicks - 9'999'999);
}

TEST(DateTime, IsoTextAsTheJsonSerializerWritesIt) {
  auto tz = ScopedTimeZone::Berlin();
  // A whole second, to which the cases add ticks so that the fraction in the text is exactly what
  // they added.
  const std::int64_t base = DateTime(2024, 1, 31, 13, 5, 9).Ticks();
  struct Case {
    DateTime value;
    const char* text;
  };
  // The kind chooses the ending: an offset for Local, Z for Utc, nothing for Unspecified. Trailing
  // zeros of the fraction are dropped, so 1,230,000 ticks print as .123 and a whole second prints
  // no fraction, while a single tick needs all seven places.
  const std::vector<Case> cases = {
      {DateTime(base + 1234567, DateTimeKind::Local), "2024-01-31T13:05:09.1234567+01:00"},
      {DateTime(base + 1230000, DateTimeKind::Local), "2024-01-31T13:05:09.123+01:00"},
      {DateTime(base, DateTimeKind::Local), "2024-01-31T13:05:09+01:00"},
      {DateTime(DateTime(2024, 7, 31, 13, 5, 9).Ticks(), DateTimeKind::Local), "2024-07-31T13:05:09+02:00"},
      {DateTime(base + 1, DateTimeKind::Utc), "2024-01-31T13:05:09.0000001Z"},
      {DateTime(base, DateTimeKind::Unspecified), "2024-01-31T13:05:09"},
      {DateTime::MinValue(), "0001-01-01T00:00:00"},
      {DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Utc), "9999-12-31T23:59:59.9999999Z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.ToIsoString(), c.text);
    // Local values come back with the same ticks because Berlin is still the zone when the offset
    // is read.
    auto back = DateTime::TryParseIso(c.text);
    ASSERT_TRUE(back) << c.text;
    EXPECT_EQ(back->Ticks(), c.value.Ticks()) << c.text;
    EXPECT_EQ(back->Kind(), c.value.Kind()) << c.text;
  }
  {
    // The same ticks now print with another offset, so the zone is looked up at each call and not
    // kept from the first. The inner scope ends this change.
    auto tzNewYork = ScopedTimeZone::NewYork();
    EXPECT_EQ(DateTime(base, DateTimeKind::Local).ToIsoString(), "2024-01-31T13:05:09-05:00");
  }
}

TEST(DateTime, IsoTextFromAnotherZoneIsReadAsLocalTime) {
  auto tz = ScopedTimeZone::Berlin();
  // 21:05:09 at +09:00 is 12:05:09 UTC, which is 13:05:09 in Berlin in winter.
  auto fromTokyo = DateTime::TryParseIso("2024-01-31T21:05:09+09:00");
  ASSERT_TRUE(fromTokyo);
  EXPECT_EQ(fromTokyo->Kind(), DateTimeKind::Local);
  EXPECT_EQ(*fromTokyo, DateTime(2024, 1, 31, 13, 5, 9));
  // The offset may also be written without a colon or as hours alone. These three texts name one
  // instant, 11:05:09 UTC, which is 13:05:09 in Berlin in summer.
  EXPECT_EQ(DateTime::TryParseIso("2024-07-31T06:05:09-0500").value(), DateTime(2024, 7, 31, 13, 5, 9));
  EXPECT_EQ(DateTime::TryParseIso("2024-07-31T14:35:09+0330").value(), DateTime(2024, 7, 31, 13, 5, 9));
  EXPECT_EQ(DateTime::TryParseIso("2024-07-31T11:05:09+00").value(), DateTime(2024, 7, 31, 13, 5, 9));

  // The general parser turns any zone, Z included, into local time.
  auto utc = DateTime::TryParse("2024-01-31T12:05:09Z");
  ASSERT_TRUE(utc);
  EXPECT_EQ(utc->Kind(), DateTimeKind::Local);
  EXPECT_EQ(*utc, DateTime(2024, 1, 31, 13, 5, 9));
  // Unlike the general parser, the ISO one leaves a time with Z in UTC.
  EXPECT_EQ(DateTime::TryParseIso("2024-01-31T12:05:09Z").value().Kind(), DateTimeKind::Utc);

  // Beyond the range after conversion: clamped, not refused.
  auto early = DateTime::TryParseIso("0001-01-01T00:00:00+05:00");
  ASSERT_TRUE(early);
  EXPECT_EQ(early->Ticks(), 0);
  // An offset is two digits, four digits, or two and two with a colon. One, three or five digits
  // are refused, as are 24 hours, 60 minutes and anything after the zone.
  for (const char* bad : {"2024-01-31T13:05:09+1", "2024-01-31T13:05:09+013", "2024-01-31T13:05:09+01:0",
                          "2024-01-31T13:05:09+01300", "2024-01-31T13:05:09+24:00", "2024-01-31T13:05:09+01:60",
                          "2024-01-31T13:05:09ZZ", "2024-01-31T13:05:09 +01:00 x"}) {
    EXPECT_FALSE(DateTime::TryParseIso(bad)) << bad;
  }
}

TEST(DateTime, LocalOffsetFollowsDaylightSavingTime) {
  auto tz = ScopedTimeZone::Berlin();
  struct Case {
    DateTime local;
    int offsetHours;
    const char* utc;
  };
  // Berlin is one hour ahead of UTC in winter and two in summer. The rows stand on both sides of
  // each change, to the second in spring: 01:59:59 still has one hour, 03:00:00 already two.
  const std::vector<Case> cases = {
      {DateTime(2024, 1, 15, 12, 0, 0), 1, "2024-01-15T11:00:00Z"},
      {DateTime(2024, 7, 15, 12, 0, 0), 2, "2024-07-15T10:00:00Z"},
      {DateTime(2024, 3, 31, 1, 59, 59), 1, "2024-03-31T00:59:59Z"},
      {DateTime(2024, 3, 31, 3, 0, 0), 2, "2024-03-31T01:00:00Z"},
      // 02:30 never happens that night: read with the offset before the change.
      {DateTime(2024, 3, 31, 2, 30, 0), 1, "2024-03-31T01:30:00Z"},
      // 02:30 happens twice in October: the standard-time one.
      {DateTime(2024, 10, 27, 2, 30, 0), 1, "2024-10-27T01:30:00Z"},
      {DateTime(2024, 10, 27, 1, 59, 59), 2, "2024-10-26T23:59:59Z"},
      {DateTime(2024, 10, 27, 3, 0, 0), 1, "2024-10-27T02:00:00Z"},
  };
  for (const auto& c : cases) {
    const DateTime local = DateTime::SpecifyKind(c.local, DateTimeKind::Local);
    SCOPED_TRACE(local.ToString());
    EXPECT_EQ(DateTime::LocalUtcOffset(local), TimeSpan::FromHours(c.offsetHours));
    EXPECT_EQ(local.ToUniversalTime().ToIsoString(), c.utc);
    // A value of unspecified kind counts as local on the way to UTC, so it must give the same text
    // as the Local one.
    EXPECT_EQ(DateTime::SpecifyKind(c.local, DateTimeKind::Unspecified).ToUniversalTime().ToIsoString(), c.utc);
  }
  // UTC to local across the spring change: the hour 02:00..02:59 is skipped.
  EXPECT_EQ(DateTime(2024, 3, 31, 0, 59, 59, 0, DateTimeKind::Utc).ToLocalTime(), DateTime(2024, 3, 31, 1, 59, 59));
  // 01:00 UTC is the moment of the change: one second after local 01:59:59 comes 03:00:00.
  EXPECT_EQ(DateTime(2024, 3, 31, 1, 0, 0, 0, DateTimeKind::Utc).ToLocalTime(), DateTime(2024, 3, 31, 3, 0, 0));
  // And the autumn hour 02:00..02:59 comes twice.
  EXPECT_EQ(DateTime(2024, 10, 27, 0, 30, 0, 0, DateTimeKind::Utc).ToLocalTime(), DateTime(2024, 10, 27, 2, 30, 0));
  // An hour later in UTC but the same wall-clock time as the line above. Local time alone cannot
  // tell the two apart.
  EXPECT_EQ(DateTime(2024, 10, 27, 1, 30, 0, 0, DateTimeKind::Utc).ToLocalTime(), DateTime(2024, 10, 27, 2, 30, 0));
  // Asked with a UTC value, the instant is known, so the first 02:30 gets its summer offset of two
  // hours; asked with the local 02:30, the table above expects one.
  EXPECT_EQ(DateTime::LocalUtcOffset(DateTime(2024, 10, 27, 0, 30, 0, 0, DateTimeKind::Utc)), TimeSpan::FromHours(2));

  const DateTime local(2024, 6, 1, 8, 0, 0, 0, DateTimeKind::Local);
  // A value that is already local is not shifted a second time.
  EXPECT_EQ(local.ToLocalTime(), local);
  EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(local.ToUniversalTime().ToLocalTime(), local);
  EXPECT_EQ(local.ToUniversalTime().ToLocalTime().Kind(), DateTimeKind::Local);
  // Unspecified counts as UTC when made local.
  EXPECT_EQ(DateTime(2024, 6, 1, 8, 0, 0).ToLocalTime(), DateTime(2024, 6, 1, 10, 0, 0));
  // Conversion near the ends clamps.
  EXPECT_EQ(DateTime::SpecifyKind(DateTime::MinValue(), DateTimeKind::Local).ToUniversalTime().Ticks(), 0);
  // Berlin's extra hour would lead past the last tick, so the result stays there.
  EXPECT_EQ(DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Utc).ToLocalTime().Ticks(), DateTime::MaxTicks);
}

TEST(DateTime, LocalIsoTextRoundTripsAcrossTheYear) {
  auto tz = ScopedTimeZone::Berlin();
  // Every wall-clock hour of a year with both changes reads back unchanged, the repeated autumn hour
  // included. Only the spring hour that does not exist moves (to the same instant an hour later).
  DateTime local(DateTime(2024, 1, 1).Ticks() + 1234500, DateTimeKind::Local);
  // The whole hour from 02:00 is missing that night; the loop treats it apart.
  const DateTime skippedHour(2024, 3, 31, 2, 0, 0);
  // 2024 has 366 days, so this walks 8784 hours. AddHours only adds ticks and knows no zone, so
  // local steps through the clock readings one by one, the missing one too.
  for (int hour = 0; hour < 366 * 24; ++hour, local = local.AddHours(1)) {
    if (local.Date() == skippedHour.Date() && local.Hour() == 2) {
      // 02:00 is written with the winter offset, +01:00, which is 01:00 UTC; by then summer time
      // holds, and it reads back as 03:00.
      EXPECT_EQ(DateTime::TryParseIso(local.ToIsoString()).value().Hour(), 3);
      continue;
    }
    const std::string text = local.ToIsoString();
    auto back = DateTime::TryParseIso(text);
    ASSERT_TRUE(back) << text;
    // The repeated autumn hour passes because writing picks the standard-time offset and reading
    // turns that instant into the same clock reading.
    ASSERT_EQ(back->Ticks(), local.Ticks()) << text;
    ASSERT_EQ(back->Kind(), DateTimeKind::Local);
  }
}

}  // namespace
}  // namespace corvanta
