/*
 * Turns a level and base stats into capacity, speed, workers and price, and turns prices into
 * upgrade steps and sums. Lift and tower prices are built on their capacities, so boosts and
 * prestige carry over into them, while line values are read from a table. The step functions take
 * the price as a callback for one level, which lets them serve any stage. The only state kept
 * between calls is the table of capacity walks, guarded by a mutex.
 */
#include "core/UpgradeEconomy.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

#include "core/BoostTables.h"
#include "remote/SettingsSO.h"

namespace corvanta {

double UpgradeEconomy::LineCapacity(const BaseStats& stats, int level, double prestigeFactor) {
  if (level <= 0 || stats.lineStats.empty()) return 0;
  // Levels past the table would read past its end: they keep the last row.
  const std::size_t row = std::min<std::size_t>(static_cast<std::size_t>(level - 1), stats.lineStats.size() - 1);
  return stats.lineStats[row].income * prestigeFactor;
}

namespace {

// Capacity of the lift or the shop at `level` from `base`, one level at a time: every step is
// the same double operation the game has always made, so the digits match.
double GrowCapacity(double amount, int fromLevel, int toLevel, bool liftBoosts) {
  const BoostTable& boosts = BoostTables::LiftBoost();
  for (int k = fromLevel + 1; k <= toLevel; ++k) {
    // The boost of a level applies before that level's growth.
    if (liftBoosts && boosts.Has(k, BoostType::CAPACITY)) amount *= UpgradeEconomy::LiftCapacityBoost;
    amount = amount + amount * UpgradeEconomy::CapacityGrowth;
  }
  return amount;
}

// Prices of many levels are asked for at once (the arrows, the Max step), and each capacity walks
// every level below it; the walk is kept per base amount so each level is grown once.
constexpr int CachedLevels = BoostTables::HighestBoostLevel;

double CachedCapacity(double base, int level, bool liftBoosts) {
  if (level <= 1) return base;
  // NaN cannot serve as a map key because it breaks the ordering, and levels past the table have
  // no slot; both take the full walk.
  if (!std::isfinite(base) || level > CachedLevels) return GrowCapacity(base, 1, level, liftBoosts);
  static std::mutex mutex;
  static std::map<std::pair<double, bool>, std::vector<double>> tables;
  std::lock_guard lock(mutex);
  auto it = tables.find({base, liftBoosts});
  if (it == tables.end()) {
    // Bounds the memory when many base amounts turn up; a dropped table is rebuilt on the next
    // request.
    if (tables.size() >= 64) tables.clear();
    std::vector<double> table(CachedLevels + 1, base);
    // Takes one step from the slot before, with the same operations in the same order as a single
    // walk, so cached and direct results agree. Slots 0 and 1 keep the base.
    for (int k = 2; k <= CachedLevels; ++k) table[k] = GrowCapacity(table[k - 1], k - 1, k, liftBoosts);
    it = tables.emplace(std::make_pair(base, liftBoosts), std::move(table)).first;
  }
  return it->second[static_cast<std::size_t>(level)];
}

}  // namespace

double UpgradeEconomy::LiftCapacity(const BaseStats& stats, int level, double prestigeFactor) {
  // The factor is multiplied in after the lookup, so a change of prestige needs no new table.
  return CachedCapacity(stats.baseCapacityAmount, level, true) * prestigeFactor;
}

double UpgradeEconomy::TowerCapacity(const BaseStats& stats, int level, double prestigeFactor) {
  return CachedCapacity(stats.baseCapacityAmount, level, false) * prestigeFactor;
}

int UpgradeEconomy::LineWorkers(int level) {
  return 1 + BoostTables::LineBoost().CountUpTo(level, BoostType::WORKERS);
}

int UpgradeEconomy::TowerWorkers(int level) {
  return 1 + BoostTables::TowerBoost().CountUpTo(level, BoostType::WORKERS);
}

float UpgradeEconomy::LineMovementSpeed(const BaseStats& stats, int /*level*/) { return stats.baseMoveSpeed; }

float UpgradeEconomy::LiftMovementSpeed(const BaseStats& stats, int level) {
  const float perLevel = static_cast<float>(level) * LiftSpeedPerLevel;
  return perLevel + stats.baseMoveSpeed;
}

double UpgradeEconomy::LinePrice(const BaseStats& stats, int level) {
  if (stats.lineStats.empty()) return 0;
  // Row 0 is never a price: reaching level 1 is the line purchase.
  const int last = std::min<int>(499, static_cast<int>(stats.lineStats.size()) - 1);
  // Levels 1 and 2 both give row 1; level 700 with a long table gives row 499. The inner min
  // lowers the floor to 0 for a one-row table, because std::clamp needs its low bound not above
  // its high one.
  const int row = std::clamp(level - 1, std::min(1, last), last);
  return stats.lineStats[static_cast<std::size_t>(row)].cost;
}

double UpgradeEconomy::LiftPrice(const BaseStats& stats, int level, double prestigeFactor) {
  return LiftCapacity(stats, level, prestigeFactor) * LiftPriceFactor;
}

float UpgradeEconomy::TowerPriceLevelFactor(int level) {
  // Repeats after 800 levels: 400 gives 0.6, 799 about 1.1, and 800 is back at 0.1.
  return static_cast<float>(level % 800) / 800.0f + 0.1f;
}

float UpgradeEconomy::TowerPriceWorkerFactor(int level) {
  const int workerBoosts = BoostTables::TowerBoost().CountUpTo(level, BoostType::WORKERS);
  // No boost gives 0.5, raised to 1; one gives 1, two give 1.5, and from 19 on it stays at 10.
  return std::clamp(0.5f + 0.5f * static_cast<float>(workerBoosts), 1.0f, 10.0f);
}

double UpgradeEconomy::TowerPrice(const BaseStats& stats, int level, double prestigeFactor) {
  const double capacity = TowerCapacity(stats, level, prestigeFactor);
  return capacity * static_cast<double>(TowerPriceLevelFactor(level)) *
         static_cast<double>(TowerPriceWorkerFactor(level));
}

int UpgradeEconomy::MaxLevel(ControllerType type, const SettingsSO& settings) {
  switch (type) {
    case ControllerType::LINE:
      return settings.maxLineLevel;
    case ControllerType::LIFT:
      return settings.maxLiftLevel;
    case ControllerType::TOWER:
      return settings.maxShopLevel;
  }
  return 0;
}

double UpgradeEconomy::PriceForUpgradeLevel(const PriceOfLevel& price, int level, int n) {
  double sum = 0;
  // From level 10 with n = 3 this adds the prices of 11, 12 and 13; an n of 0 or less gives 0.
  for (int i = 1; i <= n; ++i) sum += price(level + i);
  return sum;
}

std::vector<double> UpgradeEconomy::ArrowPrices(const PriceOfLevel& price, int level) {
  std::vector<double> sums;
  sums.reserve(ArrowSteps);
  double sum = 0;
  for (int i = 1; i <= ArrowSteps; ++i) {
    // One running sum serves all entries: entry i - 1 equals PriceForUpgradeLevel for i levels.
    sum += price(level + i);
    sums.push_back(sum);
  }
  return sums;
}

// Adds levels in turn while the sum stays below cash. From level 5 with 25 cash and a price of 10
// each, sums 10 and 20 pass, 30 does not, and the result is 2. It is at least 1 even when the
// first level costs too much, so affordability still has to be checked with CanUpgrade.
int UpgradeEconomy::GetMaxLevelByCash(const PriceOfLevel& price, int level, int maxLevel, double cash) {
  double sum = 0;
  int n = 1;
  int next = level + 1;
  while (sum < cash && next <= maxLevel) {
    sum += price(next);
    if (sum < cash) {
      n = next - level;
      ++next;
    } else {
      n = next - level - 1;
      break;
    }
  }
  return std::clamp(n, 1, std::max(1, maxLevel));
}

int UpgradeEconomy::StepForTab(UpgradeTab tab, int currentStep, int level, int maxLevel, int maxByCash) {
  if (level >= maxLevel) return currentStep;
  const int remaining = maxLevel - level;
  int wanted = 1;
  switch (tab) {
    case UpgradeTab::X1:
      wanted = 1;
      break;
    case UpgradeTab::X10:
      wanted = 10;
      break;
    case UpgradeTab::X50:
      wanted = 50;
      break;
    case UpgradeTab::Max:
      wanted = maxByCash;
      break;
  }
  // Near the top the step shrinks: the X10 tab at level 1495 of 1500 gives 5.
  return std::min(wanted, remaining);
}

UpgradeTab UpgradeEconomy::TabForStep(int step, bool isMaxTabActive) {
  if (isMaxTabActive) return UpgradeTab::Max;
  switch (step) {
    case 1:
      return UpgradeTab::X1;
    case 10:
      return UpgradeTab::X10;
    case 50:
      return UpgradeTab::X50;
    default:
      // A step cut short by StepForTab, such as 5, also lands here.
      return UpgradeTab::Max;
  }
}

bool UpgradeEconomy::CanUpgrade(int level, int step, int maxLevel, double price, double cash) {
  return price <= cash && level + step <= maxLevel && level < maxLevel;
}

int UpgradeEconomy::BoostHardPrizeCount(ControllerType type, int level, int step) {
  if (step <= 0) return 0;
  // From level 9 with step 3 the bounds are 10 and 12, leaving out the level already reached.
  return BoostTables::ForType(type).CountInRange(level + 1, level + step);
}

int UpgradeEconomy::HardPrize(ControllerType type, int prizeCount, const SettingsSO& settings) {
  if (prizeCount <= 0) return 0;
  const int base = type == ControllerType::LINE ? settings.hardPriceBaseForLine : settings.hardPriceBaseForShopAndLift;
  return prizeCount * base;
}

int UpgradeEconomy::NextBoostLevel(ControllerType type, int level, int& lastBoostLevel) {
  const BoostTable& table = BoostTables::ForType(type);
  // lastBoostLevel keeps the caller's value when the table finds no boost at or below the level,
  // so it must be set beforehand.
  if (int last = table.LastAtOrBelow(level); last > 0) lastBoostLevel = last;
  return table.FirstAbove(std::max(level, 0), BoostTables::HighestBoostLevel);
}

}  // namespace corvanta
