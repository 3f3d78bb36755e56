#pragma once
// The balance asset of one stage: a production line, the lift or the shop tower.

#include <string>
#include <vector>

#include "core/LineStat.h"
#include "remote/ILineNames.h"

namespace corvanta {

class BaseStats final : public ILineNames {
 public:

  std::string controllerName;
  float baseMoveSpeed = 1;
  double baseCapacityAmount = 0;  // capacity at level 1 (lift and shop)
  double baseCost = 0;            // kept for the asset's shape; no formula reads it
  double blockPrice = 0;          // kept for the asset's shape; a block is paid with linePrice
  double linePrice = 0;           // soft price of the line, also of unlocking its block
  int hardLinePrice = 0;
  int hardBlockPrice = 0;
  int blockTime = 0;  // seconds of the unlock wait; above 0 makes the line a blocked line
  std::string workersAbilityTitle;
  std::string moveSpeedAbilityTitle;
  std::string workSpeedAbilityTitle;
  std::string capacityAbilityTitle;
  std::string flowerSprite;
  std::string backgroundSprite;
  std::string weedAlias;  // product name of a line
  std::vector<LineStat> lineStats;  // lines only: one row per level

  // controllerName with every "Line" shown as "Floor".
  std::string ControllerName() const;
  // From the published sheet: lives in memory for the run.
  void SetLineNameAndAlias(const std::string& lineName, const std::string& lineAlias) override;

  bool operator==(const BaseStats&) const = default;
};

}  // namespace corvanta
