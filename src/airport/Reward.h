#pragma once
// One entry of the airport's reward table: so many of an item (hard cash or a booster), with the
// chance that decides which pools and draws it takes part in.

#include <cstdint>
#include <string>

#include "airport/RewardType.h"

namespace corvanta {

class Purchasable;

class Reward {
 public:
  std::string name;      // for the log ("Gems x15")
  std::string itemName;  // what the item is called on the reveal ("Gems", "Speed x2")
  Purchasable* purchasable = nullptr;
  std::int32_t count = 1;
  std::int32_t chance = 100;  // percent, 0..100
  RewardType rewardType = RewardType::MAIN;

  std::int32_t Count() const { return count; }
  std::int32_t Chance() const { return chance; }
  RewardType GetRewardType() const { return rewardType; }
  bool IsHardCash() const;
  const std::string& Icon() const;
  const std::string& TypeIcon() const;

  // Hands the items to the player; nothing while no player record is set.
  void ClaimReward() const;
};

}  // namespace corvanta
