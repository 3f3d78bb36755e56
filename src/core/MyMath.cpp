#include "core/MyMath.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "base/NumberFormat.h"
#include "core/Settings.h"

namespace corvanta {

namespace {
// fmt::Fixed(value, decimals) for 0 or 1 decimals and |value| below 1e15, without its scratch
// buffer: the double is m x 2^-s exactly, so value x 10^decimals rounded half away from zero is
// integer arithmetic. False when the value is outside that range.
bool SmallFixed(double value, int decimals, std::string& out) {
  const double magnitude = std::fabs(value);
  if (!(magnitude < 1e15)) return false;
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int shift = 1074;
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << 52;
    shift = 1075 - biased;  // at least 3 below 1e15
  }
  const std::uint64_t scaled = decimals == 1 ? mantissa * 10 : mantissa;  // below 2^57
  std::uint64_t units = 0;
  if (shift < 58) {
    units = scaled >> shift;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
    if (rest >= (std::uint64_t{1} << (shift - 1))) ++units;
  }
  char digits[24];
  char* end = digits;
  if (value < 0 && units != 0) *end++ = '-';
  const std::uint64_t whole = decimals == 1 ? units / 10 : units;
  end = std::to_chars(end, digits + sizeof digits, whole).ptr;
  if (decimals == 1) {
    *end++ = '.';
    *end++ = static_cast<char>('0' + units % 10);
  }
  out.assign(digits, end);
  return true;
}
}  // namespace

std::string MyMath::ToMyString(double value) {
  const auto& postfixes = Settings::mFloatPostfixes();
  std::size_t k = 0;
  int decimals = 0;
  if (std::isfinite(value) && value >= 1000) {
    decimals = 1;
    while (value >= 1000 && k + 1 < postfixes.size()) {
      value /= 1000;
      ++k;
    }
  }
  std::string text;
  if (!SmallFixed(value, decimals, text)) text = fmt::Fixed(value, decimals);
  if (text.size() >= 3 && text.ends_with(".0")) text.erase(text.find('.'));
  if (k < postfixes.size()) text += postfixes[k];
  return text;
}

double MyMath::Clamp(double value, double minValue, double maxValue) {
  if (value >= minValue && value <= maxValue) return value;
  return value > maxValue ? maxValue : minValue;
}

}  // namespace corvanta
