/*
 * Builds spans from units, splits them into parts, and writes and reads them as text, all over one
 * signed 64-bit tick count. Constructors and scaling clamp through tickmath when a result is out
 * of range, whereas TryParse refuses such input. What ToString writes, TryParse reads back to the
 * same tick count.
 */
#include "base/TimeSpan.h"

#include <charconv>

#include "base/TextCursor.h"

namespace corvanta {

namespace {

constexpr std::int64_t MaxDays = INT64_MAX / TimeSpan::TicksPerDay;  // 10675199

// Multiplies in floating point, then rounds to a whole tick, so NaN becomes a zero span and huge
// values clamp.
TimeSpan FromUnits(double value, std::int64_t ticksPerUnit) {
  return TimeSpan(tickmath::FromDouble(value * static_cast<double>(ticksPerUnit)));
}

// The width is a minimum: longer values are written whole. The buffer holds the 20 digits of the
// largest 64-bit value, so the conversion cannot fail.
void AppendPadded(std::string& out, std::uint64_t value, int width) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;
  for (int n = static_cast<int>(end - buf); n < width; ++n) out.push_back('0');
  out.append(buf, end);
}

}  // namespace

// Parts may exceed their usual range or be negative: (0, 90, 0) is one and a half hours. The sum
// of int parts fits 64 bits, so only the final multiplication can saturate.
TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_(tickmath::SaturatingMul(std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds,
                                     TicksPerSecond)) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(tickmath::SaturatingMul(std::int64_t{days} * 86'400'000 + std::int64_t{hours} * 3'600'000 +
                                         std::int64_t{minutes} * 60'000 + std::int64_t{seconds} * 1000 +
                                         milliseconds,
                                     TicksPerMillisecond)) {}

TimeSpan TimeSpan::FromDays(double value) { return FromUnits(value, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double value) { return FromUnits(value, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double value) { return FromUnits(value, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double value) { return FromUnits(value, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return FromUnits(value, TicksPerMillisecond); }

// Division truncates toward zero and the remainder keeps the sign, so minus 90 minutes gives Hours
// -1 and Minutes -30.
int TimeSpan::Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
int TimeSpan::Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
int TimeSpan::Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
int TimeSpan::Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
int TimeSpan::Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

double TimeSpan::TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
double TimeSpan::TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
double TimeSpan::TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
double TimeSpan::TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
double TimeSpan::TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? -*this : *this; }

// Tick counts beyond 2^53 may lose their lowest digits in the conversion to double.
TimeSpan TimeSpan::operator*(double factor) const {
  return TimeSpan(tickmath::FromDouble(static_cast<double>(ticks_) * factor));
}

// Dividing a nonzero span by zero gives infinity, which clamps; zero by zero gives NaN and so a
// zero span.
TimeSpan TimeSpan::operator/(double divisor) const {
  return TimeSpan(tickmath::FromDouble(static_cast<double>(ticks_) / divisor));
}

std::string TimeSpan::ToString() const {
  // The magnitude as unsigned, so MinValue has one too.
  const std::uint64_t magnitude =
      ticks_ < 0 ? static_cast<std::uint64_t>(-(ticks_ + 1)) + 1 : static_cast<std::uint64_t>(ticks_);
  const std::uint64_t days = magnitude / TicksPerDay;
  const std::uint64_t rest = magnitude % TicksPerDay;
  std::string out;
  // Fits the longest text, "-10675199.02:48:05.4775808".
  out.reserve(26);
  if (ticks_ < 0) out.push_back('-');
  if (days > 0) {
    AppendPadded(out, days, 1);
    out.push_back('.');
  }
  AppendPadded(out, rest / TicksPerHour, 2);
  out.push_back(':');
  AppendPadded(out, rest / TicksPerMinute % 60, 2);
  out.push_back(':');
  AppendPadded(out, rest / TicksPerSecond % 60, 2);
  // Padding to seven digits keeps the place value: 500 ticks give ".0000500".
  if (const std::uint64_t fraction = rest % TicksPerSecond; fraction != 0) {
    out.push_back('.');
    AppendPadded(out, fraction, 7);
  }
  return out;
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
  TextCursor in(text);
  in.SkipSpaces();
  const bool negative = in.Accept('-');
  // Eight digits are enough for MaxDays.
  auto first = in.ReadNumber(1, 8);
  if (!first) return std::nullopt;

  std::int64_t days = 0;
  std::int64_t hours = 0;
  std::int64_t minutes = 0;
  std::int64_t seconds = 0;
  std::int64_t fraction = 0;
  bool hasTime = true;
  // The character after the first number decides its meaning: "1.02:03" starts with days, "02:03"
  // with hours, and a bare "5" is five days.
  if (in.Accept('.')) {
    days = first->value;
    auto h = in.ReadNumber(1, 2);
    if (!h || !in.Accept(':')) return std::nullopt;
    hours = h->value;
  } else if (in.Accept(':')) {
    if (first->digits > 2) return std::nullopt;
    hours = first->value;
  } else {
    days = first->value;
    hasTime = false;
  }
  if (hasTime) {
    auto m = in.ReadNumber(1, 2);
    if (!m) return std::nullopt;
    minutes = m->value;
    if (in.Accept(':')) {
      auto s = in.ReadNumber(1, 2);
      if (!s) return std::nullopt;
      seconds = s->value;
      if (in.Accept('.')) {
        auto f = in.ReadNumber(1, 7);
        if (!f) return std::nullopt;
        fraction = f->value;
        // Scales to ticks: ".5" becomes 5000000 and ".05" becomes 500000.
        for (int d = f->digits; d < 7; ++d) fraction *= 10;
      }
    }
  }
  in.SkipSpaces();
  if (!in.AtEnd()) return std::nullopt;
  // Parts are not carried over, so "24:00" fails. The last day fits only partly: "10675199.23:59"
  // passes here and fails the range check below.
  if (days > MaxDays || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;

  // Exact in 128 bits, then checked against the 64-bit range (the negative side holds one tick more).
  const __int128 magnitude = static_cast<__int128>(days) * TicksPerDay + hours * TicksPerHour +
                             minutes * TicksPerMinute + seconds * TicksPerSecond + fraction;
  const __int128 limit = static_cast<__int128>(INT64_MAX) + (negative ? 1 : 0);
  if (magnitude > limit) return std::nullopt;
  return TimeSpan(static_cast<std::int64_t>(negative ? -magnitude : magnitude));
}

}  // namespace corvanta
