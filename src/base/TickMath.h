#pragma once
// Saturating tick arithmetic shared by TimeSpan and DateTime: overflow must clamp, never wrap.

#include <cmath>
#include <cstdint>
#include <limits>

namespace corvanta::tickmath {

constexpr std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT64_MAX : INT64_MIN;
  return r;
}

constexpr std::int64_t SaturatingSub(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? INT64_MAX : INT64_MIN;
  return r;
}

constexpr std::int64_t SaturatingNegate(std::int64_t a) { return a == INT64_MIN ? INT64_MAX : -a; }

constexpr std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_mul_overflow(a, b, &r)) return (a < 0) != (b < 0) ? INT64_MIN : INT64_MAX;
  return r;
}

// A tick count given as a double, rounded half away from zero; NaN gives 0, anything beyond the
// 64-bit range saturates.
inline std::int64_t FromDouble(double ticks) {
  if (std::isnan(ticks)) return 0;
  // 2^63 is exactly representable; every double below it converts without overflow.
  constexpr double limit = 9223372036854775808.0;
  const double rounded = std::round(ticks);
  if (rounded >= limit) return INT64_MAX;
  if (rounded < -limit) return INT64_MIN;
  return static_cast<std::int64_t>(rounded);
}

}  // namespace corvanta::tickmath
