#include "core/MyMath.h"

#include <cmath>

#include "base/NumberFormat.h"
#include "core/Settings.h"

namespace corvanta {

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
  fmt::AppendFixed(text, value, decimals);
  // The text holds at most one point, so a ".0" at its end starts at it.
  if (text.size() >= 3 && text.ends_with(".0")) text.resize(text.size() - 2);
  if (k < postfixes.size()) text += postfixes[k];
  return text;
}

double MyMath::Clamp(double value, double minValue, double maxValue) {
  if (value >= minValue && value <= maxValue) return value;
  return value > maxValue ? maxValue : minValue;
}

}  // namespace corvanta
