/*
 * Defines the kinds and qualities of boosters and turns a kind into its label.
 */
#pragma once

#include <string_view>

namespace corvanta {

enum class BoosterType { WORK_SPEED = 0, CAPACITY = 1, MOVE_SPEED = 2, CASH = 3, ANY = 4 };
enum class BoosterQuality { COMMON = 0, UNCOMMON = 1, RARE = 2, EPIC = 3, LEGENDARY = 4, ARTIFACT = 5 };

// The name shown on the active-booster icon.
inline std::string_view BoosterTypeDisplayName(BoosterType type) {
  switch (type) {
    case BoosterType::WORK_SPEED: return "Work";
    case BoosterType::CAPACITY: return "Capacity";
    case BoosterType::MOVE_SPEED: return "Speed";
    case BoosterType::CASH:
    case BoosterType::ANY: return "Cash";
  }
  // Reached by a value outside the enumerators, such as a cast integer; it gets the same label as
  // CASH and ANY.
  return "Cash";
}

}  // namespace corvanta
