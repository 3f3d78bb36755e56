#pragma once
// The upgrade economy of lines, the lift and the shop tower: what a level gives and what the next
// levels cost. Pure functions of the balance asset and the level, so the controllers, the upgrade
// panel, offline income and the balance tools all agree. The prestige factor is passed in; the
// Settings wrappers fill it from the scene.
//
// The constants are single-precision values used in double arithmetic, as the game has always
// computed them: capacity grows by 1.30000001192092896 per level, not by 1.3.

#include <functional>
#include <vector>

#include "core/BaseStats.h"
#include "core/ControllerType.h"

namespace corvanta {

class SettingsSO;

// The step tabs of the upgrade panel.
enum class UpgradeTab { X1 = 0, X10 = 1, X50 = 2, Max = 3 };

class UpgradeEconomy {
 public:
  static constexpr double CapacityGrowth = 0.30000001192092896;     // 0.3f
  static constexpr double LiftCapacityBoost = 1.5;
  static constexpr double LiftPriceFactor = 0.07999999821186066;    // 0.08f
  static constexpr float LiftSpeedPerLevel = 0.015f;
  static constexpr int ArrowSteps = 50;  // the arrows price up to this many levels at once

  // Goods per load at `level`, before manager and boosters.
  static double LineCapacity(const BaseStats& stats, int level, double prestigeFactor = 1);
  static double LiftCapacity(const BaseStats& stats, int level, double prestigeFactor = 1);
  static double TowerCapacity(const BaseStats& stats, int level, double prestigeFactor = 1);

  static int LineWorkers(int level);
  static int TowerWorkers(int level);

  static float LineMovementSpeed(const BaseStats& stats, int level);
  static float LiftMovementSpeed(const BaseStats& stats, int level);

  // Price of reaching `level` (the level after an upgrade).
  static double LinePrice(const BaseStats& stats, int level);
  static double LiftPrice(const BaseStats& stats, int level, double prestigeFactor = 1);
  static double TowerPrice(const BaseStats& stats, int level, double prestigeFactor = 1);
  // The two factors of the tower price: f = (level mod 800) / 800 + 0.1 in single precision, and
  // w = 0.5 + 0.5 x (worker boosts up to level), clamped to 1 .. 10.
  static float TowerPriceLevelFactor(int level);
  static float TowerPriceWorkerFactor(int level);

  // 500, 1500, 1500 by type (from the settings asset), 0 for anything else.
  static int MaxLevel(ControllerType type, const SettingsSO& settings);

  using PriceOfLevel = std::function<double(int level)>;

  // Sum of price(level + i) for i = 1 .. n.
  static double PriceForUpgradeLevel(const PriceOfLevel& price, int level, int n);
  // Running sums of price(level + i) for i = 1 .. ArrowSteps: entry i - 1 is the price of i levels.
  static std::vector<double> ArrowPrices(const PriceOfLevel& price, int level);
  // The number of next levels whose cumulative price stays strictly below `cash`; at least 1.
  static int GetMaxLevelByCash(const PriceOfLevel& price, int level, int maxLevel, double cash);
  // The step a tab selects. At the maximum level the step is left as it is (`currentStep`).
  // `maxByCash` is GetMaxLevelByCash at the current soft cash (read by the Max tab only).
  static int StepForTab(UpgradeTab tab, int currentStep, int level, int maxLevel, int maxByCash);
  // The tab that shows a stored step: 1 -> x1, 10 -> x10, 50 -> x50, anything else -> Max.
  static UpgradeTab TabForStep(int step, bool isMaxTabActive);
  // A purchase of `step` levels at `price` is allowed with `cash`.
  static bool CanUpgrade(int level, int step, int maxLevel, double price, double cash);

  // Boost levels of the stage's table in level + 1 .. level + step.
  static int BoostHardPrizeCount(ControllerType type, int level, int step);
  // Hard cash paid for `prizeCount` boost levels: x2 for a line, x10 for the lift and the shop.
  static int HardPrize(ControllerType type, int prizeCount, const SettingsSO& settings);
  // The next boost level above `level` (up to 2400), or 0. `lastBoostLevel` becomes the highest
  // boost level at or below `level`, and keeps its value when there is none.
  static int NextBoostLevel(ControllerType type, int level, int& lastBoostLevel);
};

}  // namespace corvanta
