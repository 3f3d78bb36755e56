/*
 * Calendar, time zone and text work on one number, the ticks since 0001-01-01 00:00, which the
 * constructor clamps to 0..MaxTicks. Dates are split out of that number by CivilFromTicks and put
 * back by DaysFromDate. Zone conversions ask the C library for offsets and must call
 * ReadZoneSetting first. Parsing runs in two stages: ParseDateText yields the wall-clock value and
 * zone as written, then TryParse or TryParseIso decides the kind and converts.
 */
#include "base/DateTime.h"

#include <charconv>
#include <ctime>

#include "base/TextCursor.h"
#include "base/TickMath.h"

namespace corvanta {

namespace {

constexpr std::int64_t TicksPerDay = TimeSpan::TicksPerDay;
constexpr std::int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
// Leap days included: 400 * 365 + 97, 100 * 365 + 24 and 4 * 365 + 1.
constexpr int DaysPer400Years = 146097;
constexpr int DaysPer100Years = 36524;
constexpr int DaysPer4Years = 1461;

// Days before each month: entry m - 1 is where month m starts and entry m where it ends. The
// thirteenth entry gives December an end, which the month search and DaysInMonth rely on.
constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

std::int64_t Clamp(std::int64_t ticks) {
  return ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}

// Days from 0001-01-01 to the given valid date.
std::int64_t DaysFromDate(int year, int month, int day) {
  const int* toMonth = DateTime::IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
  const std::int64_t y = year - 1;
  // Each past year gives 365 days plus the leap days so far. For 1970-01-01, y is 1969: 718685 +
  // 492 - 19 + 4 = 719162 days.
  return y * 365 + y / 4 - y / 100 + y / 400 + toMonth[month - 1] + day - 1;
}

struct Civil {
  int year;
  int month;
  int day;
  int dayOfYear;  // 1-based
};

// Peels off 400, 100, 4 and 1 year cycles in turn. For 0400-12-31, n is 146096: y100 comes out as
// 4 and is held at 3, leaving 36524; y4 is 24, leaving 1460; y1 comes out as 4 and is held at 3,
// leaving 365. That makes year 300 + 96 + 3 + 1 = 400, day 366. Without the two caps this day
// would fall into the next year.
Civil CivilFromTicks(std::int64_t ticks) {
  int n = static_cast<int>(ticks / TicksPerDay);
  const int y400 = n / DaysPer400Years;
  n -= y400 * DaysPer400Years;
  int y100 = n / DaysPer100Years;
  if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
  n -= y100 * DaysPer100Years;
  const int y4 = n / DaysPer4Years;
  n -= y4 * DaysPer4Years;
  int y1 = n / 365;
  if (y1 == 4) y1 = 3;  // the last day of a leap year
  n -= y1 * 365;
  Civil c{};
  c.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
  c.dayOfYear = n + 1;
  // The fourth year of a group is leap, except that y4 == 24 makes it a century year, which is
  // leap only as the last of its 400-year cycle.
  const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
  const int* toMonth = leap ? DaysToMonth366 : DaysToMonth365;
  // Dividing by 32 gives a first guess that is never too late, as no month is longer than 31 days.
  // For March 1 of a common year, n is 59: the guess is 2, entry 2 is 59, so m moves on to 3 and
  // the day is 1.
  int m = (n >> 5) + 1;
  while (n >= toMonth[m]) ++m;
  c.month = m;
  c.day = n - toMonth[m - 1] + 1;
  return c;
}

// Rounds down, where C++ division rounds toward zero. One tick before the Unix epoch must belong
// to second -1, not to second 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// ---- System time zone -------------------------------------------------------------------------

struct ZoneState {
  std::int64_t offsetSeconds = 0;
  bool daylight = false;
};

// Offsets are kept to whole minutes (old local-mean-time offsets have seconds), so that a local time
// written with its "+hh:mm" offset reads back to the same instant.
ZoneState ZoneAtUtc(std::int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  // A time the C library cannot convert counts as UTC, with offset 0 and no daylight time.
  if (localtime_r(&t, &local) == nullptr) return {};
  // The integer division drops the seconds toward zero: an offset of 1172 s becomes 1140 s, or
  // +00:19.
  return {local.tm_gmtoff / 60 * 60, local.tm_isdst > 0};
}

std::int64_t UnixSecondsOf(std::int64_t ticks) { return FloorDiv(ticks - DateTime::UnixEpochTicks, TicksPerSecond); }

// The zone's offset for a wall-clock time. A time that occurs twice (clocks turned back) takes
// standard time; a time that never occurs (clocks turned forward) takes the offset in force before
// the change, so it lands after the gap.
std::int64_t OffsetSecondsForLocal(std::int64_t localTicks) {
  // The wall time is treated as if it were UTC, which is wrong by the very offset sought; the
  // probes on both sides make up for that.
  const std::int64_t wall = UnixSecondsOf(localTicks);
  // Real offsets stay well within +-27 h, so these probes bracket the instant the wall time can mean.
  constexpr std::int64_t Reach = 100'000;
  const ZoneState before = ZoneAtUtc(wall - Reach);
  const ZoneState middle = ZoneAtUtc(wall);
  const ZoneState after = ZoneAtUtc(wall + Reach);
  // The usual case: no change of offset among the probes, so there is nothing to choose.
  if (before.offsetSeconds == middle.offsetSeconds && middle.offsetSeconds == after.offsetSeconds) {
    return middle.offsetSeconds;
  }
  const ZoneState candidates[3] = {before, middle, after};
  const ZoneState* chosen = nullptr;
  for (const ZoneState& c : candidates) {
    // An offset fits only if the instant it leads to has that same offset. In a repeated hour two
    // candidates pass this test, in a skipped hour none does.
    if (ZoneAtUtc(wall - c.offsetSeconds).offsetSeconds != c.offsetSeconds) continue;
    // When clocks go back from +2 to +1 at 03:00, 02:30 fits both offsets; +1 wins as standard
    // time. If both are standard time, the earlier candidate stays.
    if (chosen == nullptr || (chosen->daylight && !c.daylight)) chosen = &c;
  }
  // When clocks go forward from +1 to +2 at 02:00, 02:30 fits neither offset. The +1 before the
  // change makes it 01:30 UTC, which shows as 03:30 local.
  return chosen != nullptr ? chosen->offsetSeconds : before.offsetSeconds;
}

std::int64_t OffsetSecondsForUtc(std::int64_t utcTicks) { return ZoneAtUtc(UnixSecondsOf(utcTicks)).offsetSeconds; }

// POSIX does not oblige localtime_r to look at TZ, so each public method that needs an offset
// calls this before it asks for one.
void ReadZoneSetting() {
  // Picks up a changed TZ; cheap when nothing changed.
  tzset();
}

// ---- Text -------------------------------------------------------------------------------------

void AppendPadded(std::string& out, std::int64_t value, int width) {
  // Room for the longest 64-bit value, sign included, so to_chars cannot run out.
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;
  // The value must not be negative, or the zeros would land before its minus sign. A value wider
  // than the width is written in full.
  for (int n = static_cast<int>(end - buf); n < width; ++n) out.push_back('0');
  out.append(buf, end);
}

enum class Zone { None, Utc, Offset };

struct ParsedText {
  std::int64_t ticks = 0;  // the wall-clock value as written
  Zone zone = Zone::None;
  // Positive when local time is ahead of UTC, so it is subtracted to reach UTC. Stays 0 for None
  // and Utc.
  std::int64_t offsetTicks = 0;
};

// Seven fraction digits to ticks; further digits round the last one.
std::optional<std::int64_t> ReadFraction(TextCursor& in) {
  if (!TextCursor::IsDigit(in.Peek())) return std::nullopt;
  std::int64_t ticks = 0;
  int digits = 0;
  bool roundUp = false;
  while (TextCursor::IsDigit(in.Peek())) {
    const int d = in.Peek() - '0';
    // Only the eighth digit decides the rounding: ".12345678" gives 1234567 and rounds up to
    // 1234568. Digits after it are read and dropped.
    if (digits < 7) {
      ticks = ticks * 10 + d;
    } else if (digits == 7) {
      roundUp = d >= 5;
    }
    ++digits;
    in.Skip();
  }
  // Short fractions are scaled up: ".5" becomes 5000000 ticks.
  for (; digits < 7; ++digits) ticks *= 10;
  // Can return a full second: ".99999999" gives 10000000, which carries over when the caller adds
  // it to the time.
  return ticks + (roundUp ? 1 : 0);
}

// "H:mm[:ss[.f...]]" followed by an optional AM/PM designator.
std::optional<std::int64_t> ReadTimeOfDay(TextCursor& in) {
  auto hour = in.ReadNumber(1, 2);
  if (!hour || !in.Accept(':')) return std::nullopt;
  auto minute = in.ReadNumber(1, 2);
  if (!minute) return std::nullopt;
  std::int64_t second = 0;
  std::int64_t fraction = 0;
  if (in.Accept(':')) {
    auto s = in.ReadNumber(1, 2);
    if (!s) return std::nullopt;
    second = s->value;
    if (in.Accept('.')) {
      auto f = ReadFraction(in);
      if (!f) return std::nullopt;
      fraction = *f;
    }
  }
  std::int64_t h = hour->value;
  // Looks ahead on a copy, so without a designator the cursor stays where the time ended and the
  // zone can be read from there.
  TextCursor probe = in;
  probe.SkipSpaces();
  const bool am = probe.AcceptWord("AM");
  const bool pm = !am && probe.AcceptWord("PM");
  if (am || pm) {
    // Hours run to 12 with a designator. 12 becomes 0 first, so 12 AM is 0, 12 PM is 12 and 1 PM
    // is 13.
    if (h > 12) return std::nullopt;
    if (h == 12) h = 0;
    if (pm) h += 12;
    in = probe;
  }
  // 24:00 and a leap second written as 60 are refused.
  if (h > 23 || minute->value > 59 || second > 59) return std::nullopt;
  return h * TimeSpan::TicksPerHour + minute->value * TimeSpan::TicksPerMinute + second * TicksPerSecond + fraction;
}

// "Z", "+hh:mm", "+hhmm" or "+hh" (and the same with "-").
bool ReadZone(TextCursor& in, ParsedText& out) {
  if (in.Accept('Z') || in.Accept('z')) {
    out.zone = Zone::Utc;
    return true;
  }
  const char sign = in.Peek();
  // No zone is not an error: true with the zone left at None. False means a zone was begun but is
  // malformed.
  if (sign != '+' && sign != '-') return true;
  in.Skip();
  auto hours = in.ReadFixedDigits(2);
  if (!hours) return false;
  std::int64_t minutes = 0;
  if (in.Accept(':') || TextCursor::IsDigit(in.Peek())) {
    auto m = in.ReadFixedDigits(2);
    // The digit check refuses a third minute digit, as in "+05300".
    if (!m || TextCursor::IsDigit(in.Peek())) return false;
    minutes = *m;
  }
  // Up to 23:59: wider than any zone today, but old local-mean-time offsets reach past 14:00 and
  // what ToIsoString writes must read back.
  if (minutes > 59 || *hours > 23) return false;
  out.zone = Zone::Offset;
  // "-05:30" gives -(5 * 60 + 30), or -330 minutes, in ticks.
  out.offsetTicks = (*hours * 60 + minutes) * TimeSpan::TicksPerMinute * (sign == '-' ? -1 : 1);
  return true;
}

std::optional<ParsedText> ParseDateText(std::string_view text) {
  TextCursor in(text);
  in.SkipSpaces();
  auto first = in.ReadNumber(1, 4);
  if (!first) return std::nullopt;
  std::int64_t year = 0;
  std::int64_t month = 0;
  std::int64_t day = 0;
  bool iso = false;
  // The digit count of the first number picks the form: four digits start a year, one or two a
  // month. Anything else is refused.
  if (first->digits == 4 && (in.Peek() == '-' || in.Peek() == '/')) {
    // yyyy-MM-dd, or yyyy/M/d
    const char separator = in.Peek();
    iso = separator == '-';
    in.Skip();
    auto m = in.ReadNumber(1, 2);
    if (!m || !in.Accept(separator)) return std::nullopt;
    auto d = in.ReadNumber(1, 2);
    if (!d) return std::nullopt;
    year = first->value;
    month = m->value;
    day = d->value;
  } else if (first->digits <= 2 && in.Accept('/')) {
    // M/d/yyyy (two-digit years fall in 1930..2029)
    auto d = in.ReadNumber(1, 2);
    if (!d || !in.Accept('/')) return std::nullopt;
    auto y = in.ReadNumber(1, 4);
    // Three digits would be neither a short year nor a full one.
    if (!y || y->digits == 3) return std::nullopt;
    year = y->digits <= 2 ? (y->value <= 29 ? 2000 : 1900) + y->value : y->value;
    month = first->value;
    day = d->value;
  } else {
    return std::nullopt;
  }
  // The month is tested before DaysInMonth is asked, and a day past the month's end is refused,
  // not carried into the next month.
  if (year < 1 || month < 1 || month > 12 || day < 1 ||
      day > DateTime::DaysInMonth(static_cast<int>(year), static_cast<int>(month))) {
    return std::nullopt;
  }
  ParsedText out;
  out.ticks = DaysFromDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)) * TicksPerDay;

  bool hasTime = false;
  // After a "T" a time must follow, so "2024-01-01T" fails. Only the dashed form may use the
  // letter.
  if (iso && (in.Peek() == 'T' || in.Peek() == 't')) {
    in.Skip();
    hasTime = true;
  } else {
    TextCursor probe = in;
    probe.SkipSpaces();
    // Without the "T", at least one space and then a digit must follow. In "2024-01-01 +02:00" the
    // sign fails this test, so the rest is left to ReadZone.
    if (probe.Position() != in.Position() && TextCursor::IsDigit(probe.Peek())) {
      in = probe;
      hasTime = true;
    }
  }
  if (hasTime) {
    auto time = ReadTimeOfDay(in);
    if (!time) return std::nullopt;
    out.ticks += *time;
  }
  TextCursor probe = in;
  probe.SkipSpaces();
  if (!ReadZone(probe, out)) return std::nullopt;
  if (out.zone != Zone::None) in = probe;
  in.SkipSpaces();
  // Text left over makes the whole parse fail. A fraction rounded up can carry the sum past
  // MaxTicks; that is refused here, as the constructor would clamp it silently.
  if (!in.AtEnd() || out.ticks > DateTime::MaxTicks) return std::nullopt;
  return out;
}

// A written instant as the system zone's wall-clock time; beyond the range it clamps, as the
// platform's conversion does.
DateTime LocalFromWritten(const ParsedText& parsed) {
  // "2024-01-01T12:00+02:00" becomes 10:00 UTC; the system zone's offset at that instant is then
  // added.
  const std::int64_t utc = parsed.ticks - parsed.offsetTicks;  // cannot overflow: both are small
  const std::int64_t offset = OffsetSecondsForUtc(Clamp(utc)) * TicksPerSecond;
  // The offset is added to the unclamped instant, so one slightly before year 1 can still come out
  // as a valid local time. Only the lookup above needs a clamped value.
  return DateTime(Clamp(utc + offset), DateTimeKind::Local);
}

}  // namespace

// ---- Construction -----------------------------------------------------------------------------

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(Clamp(ticks)), kind_(kind) {}

// Parts that form no date give tick 0 of the same kind, without a sign of failure; TryFromParts is
// the way to notice it.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : DateTime(TryFromParts(year, month, day, hour, minute, second, millisecond, kind).value_or(DateTime(0, kind))) {}

std::optional<DateTime> DateTime::TryFromParts(int year, int month, int day, int hour, int minute, int second,
                                               int millisecond, DateTimeKind kind) {
  // The order matters: DaysInMonth is reached only once year and month are in range.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    return std::nullopt;
  }
  const std::int64_t ticks = DaysFromDate(year, month, day) * TicksPerDay + hour * TimeSpan::TicksPerHour +
                             minute * TimeSpan::TicksPerMinute + second * TicksPerSecond +
                             millisecond * TimeSpan::TicksPerMillisecond;
  return DateTime(ticks, kind);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t ms, DateTimeKind kind) {
  return DateTime(tickmath::SaturatingAdd(UnixEpochTicks, tickmath::SaturatingMul(ms, TimeSpan::TicksPerMillisecond)),
                  kind);
}

// Changes the label only: the ticks stay, so the same wall-clock reading may now name another
// instant.
DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
  // With 0 days, a check of day >= 1 against the month's length refuses each day of a month that
  // does not exist.
  if (month < 1 || month > 12) return 0;
  const int* toMonth = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
  // February 2024 is 60 - 31 = 29.
  return toMonth[month] - toMonth[month - 1];
}

// ---- Components -------------------------------------------------------------------------------

int DateTime::Year() const { return CivilFromTicks(ticks_).year; }
int DateTime::Month() const { return CivilFromTicks(ticks_).month; }
int DateTime::Day() const { return CivilFromTicks(ticks_).day; }
int DateTime::DayOfYear() const { return CivilFromTicks(ticks_).dayOfYear; }
// Tick 0 is a midnight, so whole hours since then modulo 24 give the hour; the smaller units work
// alike.
int DateTime::Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
// 0001-01-01 was a Monday.
DayOfWeek DateTime::GetDayOfWeek() const { return static_cast<DayOfWeek>((ticks_ / TicksPerDay + 1) % 7); }
DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay, kind_); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks_ % TicksPerDay); }

std::int64_t DateTime::ToUnixMilliseconds() const {
  // Both sides are divided before the subtraction. Ticks are never negative, so this rounds down
  // before 1970 too: one tick before the epoch is -1 ms, where subtracting first would give 0.
  return ticks_ / TimeSpan::TicksPerMillisecond - UnixEpochTicks / TimeSpan::TicksPerMillisecond;
}

// ---- Arithmetic -------------------------------------------------------------------------------

DateTime DateTime::AddTicks(std::int64_t ticks) const {
  return DateTime(tickmath::SaturatingAdd(ticks_, ticks), kind_);
}

DateTime DateTime::AddMilliseconds(double value) const { return Add(TimeSpan::FromMilliseconds(value)); }
DateTime DateTime::AddSeconds(double value) const { return Add(TimeSpan::FromSeconds(value)); }
DateTime DateTime::AddMinutes(double value) const { return Add(TimeSpan::FromMinutes(value)); }
DateTime DateTime::AddHours(double value) const { return Add(TimeSpan::FromHours(value)); }
DateTime DateTime::AddDays(double value) const { return Add(TimeSpan::FromDays(value)); }

DateTime DateTime::AddMonths(int months) const {
  const Civil c = CivilFromTicks(ticks_);
  // Counts months from year 0 in 64 bits, so a large argument cannot overflow. For 2024-01-31 plus
  // 1 it is 2024 * 12 + 0 + 1 = 24289, which splits into year 2024 and month 2; the day then drops
  // to 29.
  const std::int64_t index = std::int64_t{c.year} * 12 + (c.month - 1) + months;
  // 12 is January of year 1 and 120000 would be January of year 10000, so results outside the
  // calendar stop at its ends.
  if (index < 12) return DateTime(0, kind_);
  if (index >= 10000 * 12) return DateTime(MaxTicks, kind_);
  const int year = static_cast<int>(index / 12);
  const int month = static_cast<int>(index % 12) + 1;
  const int dim = DaysInMonth(year, month);
  const int day = c.day > dim ? dim : c.day;  // Jan 31 + 1 month is the last day of February
  return DateTime(DaysFromDate(year, month, day) * TicksPerDay + ticks_ % TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
  // Twelve times an int may not fit an int, so the product is 64-bit and bounded before the cast.
  // February 29 plus one year becomes February 28, through the day limit in AddMonths.
  const std::int64_t months = std::int64_t{years} * 12;
  if (months > 12 * 10000) return DateTime(MaxTicks, kind_);
  if (months < -12 * 10000) return DateTime(0, kind_);
  return AddMonths(static_cast<int>(months));
}

// ---- Zones ------------------------------------------------------------------------------------

DateTime DateTime::ToUniversalTime() const {
  // An Unspecified value passes this test and is read as local time; ToLocalTime reads the same
  // value as UTC. Converting one there and back can therefore shift it.
  if (kind_ == DateTimeKind::Utc) return *this;
  ReadZoneSetting();
  return DateTime(ticks_ - OffsetSecondsForLocal(ticks_) * TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  ReadZoneSetting();
  return DateTime(ticks_ + OffsetSecondsForUtc(ticks_) * TicksPerSecond, DateTimeKind::Local);
}

TimeSpan DateTime::LocalUtcOffset(DateTime instant) {
  ReadZoneSetting();
  // Unspecified counts as local here, as it does in ToUniversalTime.
  const std::int64_t seconds = instant.kind_ == DateTimeKind::Utc ? OffsetSecondsForUtc(instant.ticks_)
                                                                  : OffsetSecondsForLocal(instant.ticks_);
  return TimeSpan(seconds * TicksPerSecond);
}

// ---- Text -------------------------------------------------------------------------------------

std::string DateTime::ToString() const {
  // One split serves year, month and day; Year(), Month() and Day() would each repeat it.
  const Civil c = CivilFromTicks(ticks_);
  std::string out;
  out.reserve(19);
  AppendPadded(out, c.month, 2);
  out.push_back('/');
  AppendPadded(out, c.day, 2);
  out.push_back('/');
  AppendPadded(out, c.year, 4);
  out.push_back(' ');
  AppendPadded(out, Hour(), 2);
  out.push_back(':');
  AppendPadded(out, Minute(), 2);
  out.push_back(':');
  AppendPadded(out, Second(), 2);
  return out;
}

std::string DateTime::ToIsoString() const {
  const Civil c = CivilFromTicks(ticks_);
  std::string out;
  // Room for the longest form: 19 for date and time, 8 for the fraction, 6 for the offset.
  out.reserve(33);
  AppendPadded(out, c.year, 4);
  out.push_back('-');
  AppendPadded(out, c.month, 2);
  out.push_back('-');
  AppendPadded(out, c.day, 2);
  out.push_back('T');
  AppendPadded(out, Hour(), 2);
  out.push_back(':');
  AppendPadded(out, Minute(), 2);
  out.push_back(':');
  AppendPadded(out, Second(), 2);
  // Trailing zeros go, leading ones stay: 500000 ticks shrink to 5 while the width falls from 7 to
  // 2, giving ".05". A fraction of 0 must not enter, as the loop below would never end.
  if (std::int64_t fraction = ticks_ % TicksPerSecond; fraction != 0) {
    int width = 7;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --width;
    }
    out.push_back('.');
    AppendPadded(out, fraction, width);
  }
  // An Unspecified value gets no suffix and so reads back as Unspecified.
  if (kind_ == DateTimeKind::Utc) {
    out.push_back('Z');
  } else if (kind_ == DateTimeKind::Local) {
    // Nothing is lost here, since ZoneAtUtc already cut the offset to whole minutes.
    const std::int64_t minutes = LocalUtcOffset(*this).Ticks() / TimeSpan::TicksPerMinute;
    // The sign is written apart from the digits: -210 minutes become "-", 3 and 30, or "-03:30".
    const std::int64_t magnitude = minutes < 0 ? -minutes : minutes;
    out.push_back(minutes < 0 ? '-' : '+');
    AppendPadded(out, magnitude / 60, 2);
    out.push_back(':');
    AppendPadded(out, magnitude % 60, 2);
  }
  return out;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
  std::optional<ParsedText> parsed = ParseDateText(text);
  if (!parsed) return std::nullopt;
  // Without a zone the value stays as written; with one, "Z" included, the result is Local.
  if (parsed->zone == Zone::None) return DateTime(parsed->ticks, DateTimeKind::Unspecified);
  ReadZoneSetting();
  return LocalFromWritten(*parsed);
}

std::optional<DateTime> DateTime::TryParseIso(std::string_view text) {
  std::optional<ParsedText> parsed = ParseDateText(text);
  if (!parsed) return std::nullopt;
  switch (parsed->zone) {
    case Zone::None:
      return DateTime(parsed->ticks, DateTimeKind::Unspecified);
    // The difference from TryParse: a "Z" time keeps its ticks and stays Utc. Only a numeric
    // offset goes on to the conversion to local time.
    case Zone::Utc:
      return DateTime(parsed->ticks, DateTimeKind::Utc);
    case Zone::Offset:
      break;
  }
  ReadZoneSetting();
  return LocalFromWritten(*parsed);
}

}  // namespace corvanta
