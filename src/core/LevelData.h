#pragma once
// The progress record of one location: everything its factory must remember. Stored as JSON under
// "LocationLevelJson_{index}" in the player record, with members in declaration order.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "core/Achievements.h"
#include "core/Boosters.h"
#include "core/Line.h"

namespace corvanta {

class LevelData {
 public:
  static constexpr int LineCount = 30;

  // A new record; `now` is the local time the two session clocks start from.
  explicit LevelData(DateTime now);

  std::optional<std::string> locationSoftPostfix;
  bool isPropertyInUse = false;
  int prestigeLevel = 0;
  int playerScore = 0;
  int prestigeScore = 0;
  std::vector<Line> levels;
  std::optional<std::string> managersInGridJson;
  int managersInStackCount = 0;
  int managersInStackAfterPrestigeCount = 0;
  DateTime lastSessionTime;
  DateTime lastGameTimeOfflineCash;
  double offlineIncome = 0;
  double resPerSecond = 0;
  Achievements achievements;
  Boosters boosters;
  int liftLevel = 1;
  double liftBaseResourcesAmount = 0;
  std::optional<std::string> liftManagerStringJson;
  int shopLevel = 1;
  std::optional<std::string> shopManagerStringJson;

  void SaveShopManager(std::string data) { shopManagerStringJson = std::move(data); }
  void SaveLiftManager(std::string data) { liftManagerStringJson = std::move(data); }
  void SetSoftCashPostfix(std::string postfix) { locationSoftPostfix = std::move(postfix); }

  std::string ToJson() const;
  // Missing members keep the values of a new record. A text that is not a JSON object, or whose
  // members have the wrong types, gives nullopt and the reason in `error`.
  static std::optional<LevelData> FromJson(std::string_view text, DateTime now, std::string* error = nullptr);
};

}  // namespace corvanta
