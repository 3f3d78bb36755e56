/*
 * Turns a kind's base values and per-level tables into the figures for one level. The tables hold
 * steps, not totals, so changing an entry shifts that level and those above it.
 */
#include "managers/ManagerEntityType.h"

namespace corvanta {

float ManagerEntityType::BoostPercentage(int level) const {
  float boost = baseBoost;
  if (level <= 0) return boost;
  for (std::size_t i = 0; i < boostLevelModifiers.size() && static_cast<int>(i) < level; ++i) boost += boostLevelModifiers[i];
  return boost;
}

std::int32_t ManagerEntityType::TotalBonus(int maxIndex, const std::vector<std::int32_t>& array) {
  std::int64_t total = 0;
  // The index is cast to int so that a negative maxIndex stops the loop; compared as unsigned it
  // would pass for a huge one. The 64-bit total is then clamped to the 32-bit range.
  for (std::size_t i = 0; i < array.size() && static_cast<int>(i) < maxIndex; ++i) total += array[i];
  if (total > INT32_MAX) return INT32_MAX;
  if (total < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(total);
}

double ManagerEntityType::CalculateBoostedValue(double value, int level) const {
  switch (type) {
    case ManagerSkill::Cost:
    case ManagerSkill::Speed:
    case ManagerSkill::Capacity:
      return value * static_cast<double>(BoostPercentage(level));
    case ManagerSkill::Work:
      // A value of 10 at boost 2 becomes 5.
      return value / static_cast<double>(BoostPercentage(level));
    case ManagerSkill::NONE:
      break;
  }
  return value;
}

Color ManagerEntityType::SkillColor(int level) const {
  if (level < 0 || static_cast<std::size_t>(level) >= colors.size()) return Color::White();
  return colors[static_cast<std::size_t>(level)];
}

}  // namespace corvanta
