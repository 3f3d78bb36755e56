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
  // The values around a number that ToMyString writes with the same text: an open interval a hair
  // inside the rounding boundaries of its last shown digit, so a value at or next to one is always
  // formatted anew. Empty (from > to) for a negative or non-finite number.
  struct SameText {
    double from = 1;
    double to = 0;
    bool Holds(double value) const { return value > from && value < to; }
  };
  // ToMyString, and the range of values that write the same text, from one pass over the number.
  static std::string ToMyString(double value, SameText& same);
  static std::string ToMyString(std::int32_t value) { return ToMyString(static_cast<double>(value)); }
  static std::string ToMyString(std::int64_t value) { return ToMyString(static_cast<double>(value)); }

  // `value` when within the bounds; otherwise maxValue when value > maxValue, else minValue.
  static double Clamp(double value, double minValue, double maxValue);
  // b when a > b, else a.
  static double Min(double a, double b) { return a > b ? b : a; }
};

}  // namespace corvanta
