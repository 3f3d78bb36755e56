#pragma once
// One kind of manager, as designed: its pictures, its name, its skill, and how strong the skill
// is and how long it works and recharges at each level. Filled from assets/managers/*.json.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "core/ManagerSkill.h"

namespace corvanta {

class ManagerEntityType {
 public:
  static constexpr int MinLevel = 1;
  static constexpr int MaxLevel = 9;

  std::string skillIcon_active;        // skill icon in the manager panel of the seated manager
  std::string skillIcon;               // skill icon on the stage's skill button
  std::string skillName;               // display name, shown as the manager's type
  std::string managerFace;             // face while working or ready
  std::string managerSceneSprite;      // scene sprite (art only)
  std::string managerBackSceneSprite;  // back light behind the seated manager
  std::string sleepFace;               // face while recharging
  ManagerSkill type = ManagerSkill::NONE;
  float baseBoost = 1;
  std::vector<float> boostLevelModifiers;
  std::int32_t workSecondsBase = 0;
  std::vector<std::int32_t> workSecondsLevelModifiers;
  std::int32_t rechargeSecondsBase = 0;
  std::vector<std::int32_t> rechargeSecondsLevelModifiers;
  std::vector<Color> colors;  // by level

  // baseBoost plus the first `level` modifiers (fewer when the table is shorter).
  float BoostPercentage(int level) const;
  // Sum of the first maxIndex entries; 0 when maxIndex is 0 or less. A table shorter than
  // maxIndex adds what it has (the asset loader refuses tables shorter than the levels need).
  static std::int32_t TotalBonus(int maxIndex, const std::vector<std::int32_t>& array);
  // Cost, Speed, Capacity: value × boost; Work: value ÷ boost (work time gets shorter);
  // NONE or an unknown skill: the value unchanged.
  double CalculateBoostedValue(double value, int level) const;
  // Entry `level` of colors; white when the table has no such entry.
  Color SkillColor(int level) const;

  bool operator==(const ManagerEntityType&) const = default;
};

}  // namespace corvanta
