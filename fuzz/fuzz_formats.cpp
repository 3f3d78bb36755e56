// Arbitrary text through every parser of the base formats (dates, spans, integers, floating point),
// and every value that reads written back and read again: the second read must give the same value.
// The input's first bytes are also taken as a raw double so the writers see every bit pattern.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "base/NumberFormat.h"
#include "base/TimeSpan.h"

namespace {

using namespace corvanta;

void Check(bool condition) {
  if (!condition) std::abort();
}

bool SameDouble(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

void CheckDate(DateTime d) {
  auto general = DateTime::TryParse(d.ToString());
  Check(general.has_value());
  Check(general->Ticks() == d.Ticks() - d.Ticks() % TimeSpan::TicksPerSecond);
  auto iso = DateTime::TryParseIso(d.ToIsoString());
  Check(iso.has_value());
  Check(iso->Kind() == d.Kind());
  // A local time may name a wall-clock time that the zone skips, so only the others must be exact.
  if (d.Kind() != DateTimeKind::Local) Check(iso->Ticks() == d.Ticks());
}

void CheckDouble(double v, int decimals, std::string_view pattern) {
  if (std::isfinite(v)) {
    auto back = fmt::ParseDouble(fmt::RoundTrip(v));
    Check(back.has_value() && *back == v && std::signbit(*back) == std::signbit(v));
    auto general = fmt::ParseDouble(fmt::General(v));
    Check(general.has_value() && fmt::General(*general) == fmt::General(v));
  } else {
    auto back = fmt::ParseDouble(fmt::RoundTrip(v));
    Check(back.has_value() && SameDouble(*back, v));
  }
  const std::string fixed = fmt::Fixed(v, decimals);
  Check(!fixed.empty() && fixed.size() <= 320u + static_cast<unsigned>(decimals));
  if (std::isfinite(v)) {
    // Only the values whose 15 digits round up past the largest double read back out of range.
    auto readBack = fmt::ParseDouble(fixed);
    Check(readBack.has_value() || std::fabs(v) >= 1.797693134862315e308);
  }
  (void)fmt::Custom(v, pattern);
  const float f = static_cast<float>(v);
  const std::string fixedFloat = fmt::Fixed(f, decimals);
  Check(!fixedFloat.empty() && fixedFloat.size() <= 50u + static_cast<unsigned>(decimals));
  (void)fmt::Custom(f, pattern);
  auto fb = fmt::ParseFloat(fmt::RoundTrip(f));
  Check(fb.has_value() && (std::isnan(f) ? std::isnan(*fb) : *fb == f));
  (void)fmt::General(f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A zone with daylight saving time, so the local conversions meet gaps and repeated hours.
  ::setenv("TZ", "Europe/Berlin", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int decimals = size > 0 ? data[0] % 24 : 0;
  const std::string_view pattern = text.substr(0, 16);

  if (auto d = DateTime::TryParse(text)) {
    Check(d->Kind() != DateTimeKind::Utc);
    CheckDate(*d);
  }
  if (auto d = DateTime::TryParseIso(text)) CheckDate(*d);

  if (auto span = TimeSpan::TryParse(text)) {
    auto back = TimeSpan::TryParse(span->ToString());
    Check(back.has_value() && *back == *span);
  }
  if (auto i = fmt::ParseInt32(text)) Check(fmt::ParseInt32(fmt::Integer(*i)) == i);
  if (auto i = fmt::ParseInt64(text)) Check(fmt::ParseInt64(fmt::Integer(*i)) == i);
  if (auto v = fmt::ParseDouble(text)) CheckDouble(*v, decimals, pattern);
  if (auto v = fmt::ParseFloat(text)) {
    auto back = fmt::ParseFloat(fmt::RoundTrip(*v));
    Check(back.has_value() && (std::isnan(*v) ? std::isnan(*back) : *back == *v));
  }

  if (size >= 8) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, sizeof bits);
    double raw = 0;
    std::memcpy(&raw, &bits, sizeof raw);
    CheckDouble(raw, decimals, text.substr(8, 16));
    const auto ticks = static_cast<std::int64_t>(bits);
    for (DateTimeKind kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
      CheckDate(DateTime(ticks < 0 ? -(ticks + 1) : ticks, kind));
      CheckDate(DateTime(ticks, kind).ToLocalTime());
      CheckDate(DateTime(ticks, kind).ToUniversalTime());
    }
    const TimeSpan span(ticks);
    Check(TimeSpan::TryParse(span.ToString()) == span);
  }
  return 0;
}
