#pragma once
// What an achievement counts, and so which game event advances it.

#include <array>
#include <string_view>

namespace corvanta {

enum class EAchievementType {
  MANAGERS_5 = 0,                     // a merge's new manager level, exact
  LINE_BLOCKS = 1,                    // a block removed: its line number, exact
  CASH = 2,                           // the soft cash held, at least
  PRESTIGE = 3,                       // the prestige level bought
  OPEN_LINES = 4,                     // the number of the line bought
  UPGRADE_ONE_LINE = 5,               // a line's level passing a target
  UPGRADE_5_LINES = 6,                // lines passing a target, counted
  BOOSTERS_TOTAL_USE_COUNTER = 7,     // boosters for sale activated
  BOOSTERS_CASH_USE_COUNTER = 8,
  BOOSTERS_CAPACITY_USE_COUNTER = 9,
  BOOSTERS_SPEED_USE_COUNTER = 10,
  BOOSTERS_WORK_USE_COUNTER = 11,
  UPGRADE_LIFT = 12,                  // the lift's level passing a target
  UPGRADE_SHOP = 13,                  // the shop's level passing a target
  CASH_INCOME_MULTIPLIER = 14,        // the cash modifier, at least
  TIME_IN_GAME_TOTAL = 15,            // connected to nothing: never advances
};

inline constexpr std::array<std::string_view, 16> AchievementTypeNames{
    "MANAGERS_5",          "LINE_BLOCKS",
    "CASH",                "PRESTIGE",
    "OPEN_LINES",          "UPGRADE_ONE_LINE",
    "UPGRADE_5_LINES",     "BOOSTERS_TOTAL_USE_COUNTER",
    "BOOSTERS_CASH_USE_COUNTER", "BOOSTERS_CAPACITY_USE_COUNTER",
    "BOOSTERS_SPEED_USE_COUNTER", "BOOSTERS_WORK_USE_COUNTER",
    "UPGRADE_LIFT",        "UPGRADE_SHOP",
    "CASH_INCOME_MULTIPLIER", "TIME_IN_GAME_TOTAL",
};

inline std::string_view AchievementTypeName(EAchievementType type) {
  const auto index = static_cast<std::size_t>(type);
  return index < AchievementTypeNames.size() ? AchievementTypeNames[index] : std::string_view("?");
}

// How a type's targets are met.
enum class AchievementRule { ValueExact, ValueAtLeast, Prestige, OpenLines, LevelCrossing, BoosterUse, None };

constexpr AchievementRule RuleOf(EAchievementType type) {
  switch (type) {
    case EAchievementType::MANAGERS_5:
    case EAchievementType::LINE_BLOCKS: return AchievementRule::ValueExact;
    case EAchievementType::CASH:
    case EAchievementType::CASH_INCOME_MULTIPLIER: return AchievementRule::ValueAtLeast;
    case EAchievementType::PRESTIGE: return AchievementRule::Prestige;
    case EAchievementType::OPEN_LINES: return AchievementRule::OpenLines;
    case EAchievementType::UPGRADE_ONE_LINE:
    case EAchievementType::UPGRADE_5_LINES:
    case EAchievementType::UPGRADE_LIFT:
    case EAchievementType::UPGRADE_SHOP: return AchievementRule::LevelCrossing;
    case EAchievementType::BOOSTERS_TOTAL_USE_COUNTER:
    case EAchievementType::BOOSTERS_CASH_USE_COUNTER:
    case EAchievementType::BOOSTERS_CAPACITY_USE_COUNTER:
    case EAchievementType::BOOSTERS_SPEED_USE_COUNTER:
    case EAchievementType::BOOSTERS_WORK_USE_COUNTER: return AchievementRule::BoosterUse;
    case EAchievementType::TIME_IN_GAME_TOTAL: return AchievementRule::None;
  }
  return AchievementRule::None;
}

}  // namespace corvanta
