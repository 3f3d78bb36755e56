#pragma once
// Anything a reward can hand out: an item whose count is kept in the player record under its
// save tag (hard cash is the special item whose count is the player's hard cash).

#include <cstdint>
#include <string>

#include "persistence/StorageKeys.h"

namespace corvanta {

class Purchasable {
 public:
  virtual ~Purchasable() = default;

  std::string icon;
  std::string rewardTypeIcon;
  std::string saveTag;
  std::string description;

  virtual std::int32_t Count() const;
  virtual void SetCount(std::int32_t value);

  bool IsHardCash() const { return saveTag == keys::HardCash; }
  void AddCount(std::int32_t count);
  const std::string& TypeIcon() const { return rewardTypeIcon; }
  const std::string& Description() const { return description; }
  const std::string& Icon() const { return icon; }
};

}  // namespace corvanta
