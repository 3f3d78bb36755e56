#include "core/MyMath.h"

#include <array>
#include <cmath>

#include "base/NumberFormat.h"
#include "core/Settings.h"

namespace corvanta {

namespace {

// A tenth of the k-th suffix's step, 0.1 x 1000^k, multiplied up as a step at a time would.
double TenthOfSuffixStep(std::size_t k) {
  static const auto steps = [] {
    std::array<double, 104> table{};
    double unit = 0.1;
    for (double& entry : table) {
      entry = unit;
      unit *= 1000;
    }
    return table;
  }();
  return k < steps.size() ? steps[k] : HUGE_VAL;
}

// `k` suffixes past the first; whether the number shows a decimal.
std::string Format(double value, std::size_t& k, bool& tenths) {
  const auto& postfixes = Settings::mFloatPostfixes();
  k = 0;
  int decimals = 0;
  if (std::isfinite(value) && value >= 1000) {
    decimals = 1;
    while (value >= 1000 && k + 1 < postfixes.size()) {
      value /= 1000;
      ++k;
    }
  }
  tenths = decimals > 0;
  std::string text;
  fmt::AppendFixed(text, value, decimals);
  // The text holds at most one point, so a ".0" at its end starts at it.
  if (text.size() >= 3 && text.ends_with(".0")) text.resize(text.size() - 2);
  if (k < postfixes.size()) text += postfixes[k];
  return text;
}

}  // namespace

std::string MyMath::ToMyString(double value) {
  std::size_t k;
  bool tenths;
  return Format(value, k, tenths);
}

std::string MyMath::ToMyString(double value, SameText& same) {
  std::size_t k;
  bool tenths;
  std::string text = Format(value, k, tenths);
  same = SameText{};
  if (!std::isfinite(value) || value < 0) return text;
  // Whole units below 1000, tenths of the suffix's step above: the text stays while the value
  // stays within the same half step between two rounding boundaries.
  const double unit = tenths ? TenthOfSuffixStep(k) : 1;
  const double half = unit / 2;
  const double step = std::floor(value / half);
  const double margin = half * 1e-6;
  same.from = step * half + margin;
  same.to = (step + 1) * half - margin;
  return text;
}

double MyMath::Clamp(double value, double minValue, double maxValue) {
  if (value >= minValue && value <= maxValue) return value;
  return value > maxValue ? maxValue : minValue;
}

}  // namespace corvanta
