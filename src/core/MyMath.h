#pragma once
// The game's compact number format and two small numeric helpers.

#include <cstdint>
#include <string>

namespace corvanta {

class MyMath {
 public:
  // At most three digits before the point and one decimal, with a suffix per power of 1000
  // ("1.2K", "999", "1000" for 999.6: rounding happens after the suffix is chosen). The digits are
  // fmt::Fixed's: 15 significant digits first, then the decimal, so 2050 shows "2.1K". Suffixes come
  // from Settings::mFloatPostfixes(); past the end of that list the last suffix is kept and the
  // digits grow instead, so the value shown stays right. NaN and infinities are written as the
  // fixed-point format writes them, without a suffix past entry 0.
  static std::string ToMyString(double value);
  static std::string ToMyString(std::int32_t value) { return ToMyString(static_cast<double>(value)); }
  static std::string ToMyString(std::int64_t value) { return ToMyString(static_cast<double>(value)); }

  // `value` when within the bounds; otherwise maxValue when value > maxValue, else minValue.
  static double Clamp(double value, double minValue, double maxValue);
  // b when a > b, else a.
  static double Min(double a, double b) { return a > b ? b : a; }
};

}  // namespace corvanta
