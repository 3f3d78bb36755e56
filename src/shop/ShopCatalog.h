#pragma once
// The shop's and the reward calendar's design data: assets/shop.json (the soft-cash packages) and
// assets/daily_rewards.json (the calendar's boosters and what each day pays). Loaded and checked
// once per game; a bad field stops the start with the file and the field named.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shop/DailyRewardDay.h"
#include "shop/DaysPackage.h"

namespace corvanta {

class BoosterCatalog;
class GameBooster;

class ShopCatalog {
 public:
  static constexpr int MaxDays = 14;
  static constexpr int MaxHardCash = 1'000'000;

  std::vector<DaysPackage> packages;
  std::vector<std::string> dailyBoosterNames;  // save names, at least four
  std::vector<DailyRewardDay> days;

  // The calendar's boosters from `boosters`, in the order of the names.
  std::vector<GameBooster*> DailyBoosters(BoosterCatalog& boosters) const;

  // Throws DesignDataError naming every bad field. Booster names must be boosters for sale.
  static std::unique_ptr<ShopCatalog> Load(const std::filesystem::path& directory, const BoosterCatalog& boosters);
  // The current game's, loaded from the design-data folder on first use.
  static ShopCatalog& Current();
};

}  // namespace corvanta
