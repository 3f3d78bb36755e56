/*
 * Checks the upgrade rules of lines, lift and shop: capacity, price, workers and speed by level,
 * then how many levels a step buys, what they cost and which prizes they earn. Lines read their
 * figures from table rows, while lift and shop grow from a base value, so small builders supply
 * one kind of stats or the other. Most tests walk a table of cases around the levels where a rule
 * changes. Where rounding is part of the rule the results are compared exactly, otherwise by
 * ratio.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/BoostTables.h"
#include "core/UpgradeEconomy.h"
#include "remote/SettingsSO.h"

namespace corvanta {
namespace {

// One plus the single-precision 0.3 widened to double. It exceeds 1.3 by about 9 parts in a
// billion, which repeated growth makes visible.
constexpr double Growth = 1.30000001192092896;

// A line whose rows can be told apart: row k costs 1000 + k and carries 10 + k.
BaseStats NumberedLine() {
  BaseStats stats;
  stats.baseMoveSpeed = 2;
  // Rows count from 0 and levels from 1, so level 9 reads row 8: capacity 18, price 1008.
  for (int k = 0; k < 500; ++k) stats.lineStats.push_back({1000.0 + k, 10.0 + k});
  return stats;
}

// No rows are filled in, as the lift and shop formulas need only the base capacity and speed.
BaseStats Stage(double capacity, float speed) {
  BaseStats stats;
  stats.baseCapacityAmount = capacity;
  stats.baseMoveSpeed = speed;
  return stats;
}

// Closed form of the lift capacity, independent of the loop: growth per level and x1.5 at
// every boost level from 2 up to the level.
double LiftClosedForm(double base, int level) {
  int boosts = 0;
  for (const auto& [boostLevel, kinds] : BoostTables::LiftBoost().Levels()) {
    // Growth and boosts both begin with the step to level 2, so a boost at level 1 would not
    // count. Level 10 has nine growths and one boost: base * Growth^9 * 1.5.
    if (boostLevel >= 2 && boostLevel <= level) ++boosts;
  }
  return base * std::pow(Growth, level - 1) * std::pow(1.5, boosts);
}

void ExpectRelativelyNear(double expected, double actual, double tolerance = 1e-11) {
  // The ratio is compared because capacities pass 1e170 by level 1500, where no fixed difference
  // would fit both ends. Repeated multiplication and pow also round differently, so exact equality
  // is out.
  EXPECT_NEAR(actual / expected, 1.0, tolerance) << "expected " << expected << ", found " << actual;
}

TEST(UpgradeEconomyTest, LineFormulasByLevel) {
  const BaseStats line = NumberedLine();
  struct Case {
    int level;
    double capacity;
    int workers;
    double price;  // of reaching this level
  };
  // The pairs 9/10 and 399/400 sit on either side of a new worker. At level 10 the line reads row
  // 9, so it carries 19, costs 1009 and has two workers.
  const std::vector<Case> cases{
      {1, 10, 1, 1001},  // row 0 is never a price: it is clamped to row 1
      {9, 18, 1, 1008},    {10, 19, 2, 1009},   {11, 20, 2, 1010},  {25, 34, 2, 1024},
      {50, 59, 3, 1049},   {100, 109, 3, 1099}, {200, 209, 4, 1199}, {399, 408, 4, 1398},
      {400, 409, 5, 1399}, {499, 508, 5, 1498}, {500, 509, 5, 1499},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line level " + std::to_string(c.level));
    EXPECT_EQ(UpgradeEconomy::LineCapacity(line, c.level), c.capacity);
    EXPECT_EQ(UpgradeEconomy::LineWorkers(c.level), c.workers);
    EXPECT_EQ(UpgradeEconomy::LinePrice(line, c.level), c.price);
    EXPECT_EQ(UpgradeEconomy::LineMovementSpeed(line, c.level), 2.0f);
  }
  // Level 0 is a line not yet bought; it carries nothing, rather than reading a row before the
  // first.
  EXPECT_EQ(UpgradeEconomy::LineCapacity(line, 0), 0);
  EXPECT_EQ(UpgradeEconomy::LineCapacity(line, 10, 3.0), 57);  // prestige multiplies the row
  // Past the table a level keeps the last row instead of reading beyond it.
  EXPECT_EQ(UpgradeEconomy::LineCapacity(line, 501), 509);
  EXPECT_EQ(UpgradeEconomy::LinePrice(line, 600), 1499);
}

TEST(UpgradeEconomyTest, LiftFormulasByLevel) {
  const BaseStats lift = Stage(12, 2.5f);
  // The boost of level 10 applies before that level's growth.
  EXPECT_DOUBLE_EQ(UpgradeEconomy::LiftCapacity(lift, 10), 12 * std::pow(Growth, 8) * 1.5 * Growth);
  EXPECT_EQ(UpgradeEconomy::LiftCapacity(lift, 1), 12);
  // Level 0 gives the base capacity, the same as level 1.
  EXPECT_EQ(UpgradeEconomy::LiftCapacity(lift, 0), 12);
  for (int level : {9, 11, 25, 50, 100, 499, 500, 1500}) {
    SCOPED_TRACE("lift level " + std::to_string(level));
    const double capacity = UpgradeEconomy::LiftCapacity(lift, level);
    ExpectRelativelyNear(LiftClosedForm(12, level), capacity);
    // The factor is the single-precision 0.08 widened to double; the exact comparison would fail
    // with a plain 0.08.
    EXPECT_EQ(UpgradeEconomy::LiftPrice(lift, level), capacity * 0.07999999821186066);
  }
  // The single-precision 0.3 matters: 1.3 would be about 1e-6 smaller by level 100.
  EXPECT_GT(UpgradeEconomy::LiftCapacity(lift, 100) / (LiftClosedForm(12, 100) * std::pow(1.3 / Growth, 99)) - 1,
            5e-7);
  EXPECT_DOUBLE_EQ(UpgradeEconomy::LiftCapacity(lift, 10, 2.0), 2 * UpgradeEconomy::LiftCapacity(lift, 10));
  // Digit for digit the level-by-level walk, whatever order levels are asked in.
  double walked = 7;
  // The index is the level itself: slot 0 is a filler and slot 1 holds the base of 7.
  std::vector<double> byLevel{0, 7};
  for (int k = 2; k <= 1500; ++k) {
    // The boost comes before the growth, and the growth is written as a sum rather than a product
    // with Growth, because either change can alter the last digits that are compared exactly
    // below.
    if (BoostTables::LiftBoost().Has(k, BoostType::CAPACITY)) walked *= 1.5;
    walked = walked + walked * 0.30000001192092896;
    byLevel.push_back(walked);
  }
  // The base differs from the lift used above, so figures belonging to that one would be caught.
  // The levels are asked out of order for the same reason.
  const BaseStats other = Stage(7, 1);
  for (int level : {1500, 3, 777, 10, 1499}) EXPECT_EQ(UpgradeEconomy::LiftCapacity(other, level), byLevel[level]);

  // Speed in single precision: level x 0.015f + base.
  EXPECT_EQ(UpgradeEconomy::LiftMovementSpeed(lift, 1), 0.015f + 2.5f);
  // 100 * 0.015 + 2.5 = 4, and at level 1500 it is 22.5 + 2.5 = 25.
  EXPECT_FLOAT_EQ(UpgradeEconomy::LiftMovementSpeed(lift, 100), 4.0f);
  EXPECT_FLOAT_EQ(UpgradeEconomy::LiftMovementSpeed(lift, 1500), 25.0f);
}

TEST(UpgradeEconomyTest, ShopFormulasByLevel) {
  const BaseStats shop = Stage(10, 2);
  struct Case {
    int level;
    int workers;
    float workerFactor;
  };
  // Workers are added at levels 20, 100, 500, 900 and 1500. The price factor is half the number of
  // workers but not below 1, so the second worker leaves it at 1 and the third makes it 1.5.
  const std::vector<Case> cases{
      {1, 1, 1.0f},    {9, 1, 1.0f},     {19, 1, 1.0f},    {20, 2, 1.0f},   {25, 2, 1.0f},  {50, 2, 1.0f},
      {100, 3, 1.5f},  {499, 3, 1.5f},   {500, 4, 2.0f},   {900, 5, 2.5f},  {1500, 6, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("shop level " + std::to_string(c.level));
    const double capacity = UpgradeEconomy::TowerCapacity(shop, c.level);
    ExpectRelativelyNear(10 * std::pow(Growth, c.level - 1), capacity);
    EXPECT_EQ(UpgradeEconomy::TowerWorkers(c.level), c.workers);
    EXPECT_EQ(UpgradeEconomy::TowerPriceWorkerFactor(c.level), c.workerFactor);
    // The level part starts over every 800 levels: level 500 gives 0.625 + 0.1 = 0.725, level 900
    // only 0.125 + 0.1 = 0.225. It is worked out in float so that the exact comparison below
    // holds.
    const float f = static_cast<float>(c.level % 800) / 800.0f + 0.1f;
    EXPECT_EQ(UpgradeEconomy::TowerPrice(shop, c.level),
              capacity * static_cast<double>(f) * static_cast<double>(c.workerFactor));
  }
  EXPECT_EQ(UpgradeEconomy::TowerWorkers(1700), 7);
  EXPECT_EQ(UpgradeEconomy::TowerPriceWorkerFactor(1700), 3.5f);
  // The price falls sharply at level 800.
  EXPECT_NEAR(UpgradeEconomy::TowerPriceLevelFactor(799), 1.09875f, 1e-6f);
  EXPECT_FLOAT_EQ(UpgradeEconomy::TowerPriceLevelFactor(800), 0.1f);
  // The level factor drops from 1.09875 to 0.1 while capacity grows by only 1.3, so the price
  // falls to about 0.12 of the one before.
  EXPECT_LT(UpgradeEconomy::TowerPrice(shop, 800), 0.2 * UpgradeEconomy::TowerPrice(shop, 799));
}

TEST(UpgradeEconomyTest, MaxLevelsComeFromTheSettings) {
  SettingsSO settings;
  EXPECT_EQ(UpgradeEconomy::MaxLevel(ControllerType::LINE, settings), 500);
  EXPECT_EQ(UpgradeEconomy::MaxLevel(ControllerType::LIFT, settings), 1500);
  EXPECT_EQ(UpgradeEconomy::MaxLevel(ControllerType::TOWER, settings), 1500);
  // A value outside the enum gets 0, which leaves no level to buy.
  EXPECT_EQ(UpgradeEconomy::MaxLevel(static_cast<ControllerType>(7), settings), 0);
}

TEST(UpgradeEconomyTest, StepTabsNearTheMaximum) {
  struct Case {
    UpgradeTab tab;
    int level;
    int maxLevel;
    int maxByCash;
    int step;
  };
  // A step is the tab's size cut to the levels that remain: X50 at 495 of 500 gives 5. Max takes
  // the affordable count instead, under the same limit, so 20 becomes 5 but 3 stays 3.
  const std::vector<Case> cases{
      {UpgradeTab::X1, 1, 500, 1, 1},         {UpgradeTab::X10, 1, 500, 1, 10},
      {UpgradeTab::X50, 1, 500, 1, 50},       {UpgradeTab::Max, 1, 500, 37, 37},
      {UpgradeTab::X10, 495, 500, 1, 5},      {UpgradeTab::X50, 495, 500, 1, 5},
      {UpgradeTab::Max, 495, 500, 20, 5},     {UpgradeTab::Max, 495, 500, 3, 3},
      {UpgradeTab::X1, 499, 500, 1, 1},       {UpgradeTab::X50, 1460, 1500, 1, 40},
      {UpgradeTab::X10, 1499, 1500, 1, 1},
      // At the maximum the step is left as it was (here 10).
      {UpgradeTab::X1, 500, 500, 1, 10},      {UpgradeTab::X50, 1500, 1500, 1, 10},
      {UpgradeTab::Max, 500, 500, 1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("tab " + std::to_string(static_cast<int>(c.tab)) + " at " + std::to_string(c.level));
    EXPECT_EQ(UpgradeEconomy::StepForTab(c.tab, 10, c.level, c.maxLevel, c.maxByCash), c.step);
  }

  // The last two arguments are price and cash. A price equal to the cash is allowed, but a step
  // past the maximum is refused whatever it costs: 495 + 10 is over 500.
  EXPECT_TRUE(UpgradeEconomy::CanUpgrade(499, 1, 500, 100, 100));
  EXPECT_FALSE(UpgradeEconomy::CanUpgrade(499, 1, 500, 100.5, 100));
  EXPECT_FALSE(UpgradeEconomy::CanUpgrade(495, 10, 500, 1, 100));
  EXPECT_FALSE(UpgradeEconomy::CanUpgrade(500, 1, 500, 0, 100));  // a line at 500 buys nothing

  EXPECT_EQ(UpgradeEconomy::TabForStep(1, false), UpgradeTab::X1);
  EXPECT_EQ(UpgradeEconomy::TabForStep(10, false), UpgradeTab::X10);
  EXPECT_EQ(UpgradeEconomy::TabForStep(50, false), UpgradeTab::X50);
  // A step that is none of 1, 10 or 50 can only have come from Max. The flag overrides the number,
  // as Max may happen to give 10.
  EXPECT_EQ(UpgradeEconomy::TabForStep(5, false), UpgradeTab::Max);
  EXPECT_EQ(UpgradeEconomy::TabForStep(10, true), UpgradeTab::Max);
}

TEST(UpgradeEconomyTest, StepPricesSumTheNextLevels) {
  // Each level costs its own number, so a sum shows which levels went into it: the current level
  // is left out and the last one reached is included.
  const auto price = [](int level) { return static_cast<double>(level); };
  EXPECT_EQ(UpgradeEconomy::PriceForUpgradeLevel(price, 10, 1), 11);
  EXPECT_EQ(UpgradeEconomy::PriceForUpgradeLevel(price, 10, 3), 11 + 12 + 13);
  EXPECT_EQ(UpgradeEconomy::PriceForUpgradeLevel(price, 10, 0), 0);
  // Entry i holds the total price of i + 1 levels, not the price of one. From level 10, entry 9 is
  // 11 + ... + 20 = 155.
  const std::vector<double> arrows = UpgradeEconomy::ArrowPrices(price, 10);
  ASSERT_EQ(arrows.size(), 50u);
  EXPECT_EQ(arrows[0], 11);
  EXPECT_EQ(arrows[9], UpgradeEconomy::PriceForUpgradeLevel(price, 10, 10));
  EXPECT_EQ(arrows[49], UpgradeEconomy::PriceForUpgradeLevel(price, 10, 50));
}

TEST(UpgradeEconomyTest, MaxLevelByCashCountsLevelsStrictlyBelowTheCash) {
  // At a flat 10 per level, n levels cost 10n and are counted only if that is less than the cash.
  // Cash of 35 covers 30 but not 40, so the step is 3. The result stays at least 1 and otherwise
  // stops at the maximum level.
  const auto ten = [](int) { return 10.0; };
  struct Case {
    int level;
    int maxLevel;
    double cash;
    int step;
  };
  const std::vector<Case> cases{
      {1, 500, 0, 1},         // nothing affordable: still a step of one
      {1, 500, 9.99, 1},      {1, 500, 10, 1},  // exactly the next level's price is not counted
      {1, 500, 10.01, 1},     {1, 500, 20, 1},  // two levels cost exactly 20: one counted
      {1, 500, 20.5, 2},      {1, 500, 35, 3},
      {1, 500, 1e300, 499},   // everything up to the maximum
      {498, 500, 1e300, 2},   {499, 500, 1e300, 1},
      {500, 500, 1e300, 1},   // at the maximum
      {1499, 1500, 1e300, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " cash " + std::to_string(c.cash));
    EXPECT_EQ(UpgradeEconomy::GetMaxLevelByCash(ten, c.level, c.maxLevel, c.cash), c.step);
  }
  // The x1 purchase at exactly the price is still allowed.
  EXPECT_TRUE(UpgradeEconomy::CanUpgrade(1, 1, 500, 10, 10));
}

TEST(UpgradeEconomyTest, HardCashPrizesAtBoostLevels) {
  SettingsSO settings;
  struct Case {
    ControllerType type;
    int level;
    int step;
    int count;
    int prize;
  };
  // The levels crossed run from level + 1 to level + step. From 20 a step of 29 covers 21 to 49,
  // so it misses both 20 and 50. Each crossing pays 2 for a line and 10 for lift or shop.
  const std::vector<Case> cases{
      {ControllerType::LINE, 9, 1, 1, 2},      // crosses 10
      {ControllerType::LINE, 5, 50, 3, 6},     // crosses 10, 25 and 50
      {ControllerType::LINE, 10, 1, 0, 0},     // 11 is no boost level
      {ControllerType::LINE, 0, 500, 8, 16},   // every line boost level
      {ControllerType::LINE, 499, 1, 1, 2},
      {ControllerType::LIFT, 9, 1, 1, 10},
      {ControllerType::LIFT, 1, 100, 4, 40},   // 10, 40, 80, 100
      {ControllerType::LIFT, 1499, 1, 1, 10},
      {ControllerType::TOWER, 19, 1, 1, 10},   // 20 (workers)
      {ControllerType::TOWER, 45, 10, 1, 10},  // 50 (capacity)
      {ControllerType::TOWER, 20, 29, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)) + " level " + std::to_string(c.level));
    const int count = UpgradeEconomy::BoostHardPrizeCount(c.type, c.level, c.step);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(UpgradeEconomy::HardPrize(c.type, count, settings), c.prize);
  }
}

TEST(UpgradeEconomyTest, NextBoostLevelAndLastBoostLevel) {
  struct Case {
    ControllerType type;
    int level;
    int lastBefore;
    int next;
    int lastAfter;
  };
  // The next boost level lies strictly above the current one, and 0 means there is none. The last
  // is the highest one reached: a line at 30 gives 50 and 25, and one standing exactly on 10 gives
  // 25 and 10.
  const std::vector<Case> cases{
      {ControllerType::LINE, 500, 0, 0, 500},
      {ControllerType::LINE, 5, 0, 10, 0},     // none reached yet: the last one keeps its value
      {ControllerType::LINE, 5, 7, 10, 7},
      {ControllerType::LINE, 10, 0, 25, 10},
      {ControllerType::LINE, 30, 0, 50, 25},
      {ControllerType::LIFT, 1500, 0, 1600, 1500},  // beyond the maximum still counts as next
      {ControllerType::LIFT, 2000, 0, 2400, 2000},
      {ControllerType::LIFT, 2400, 0, 0, 2400},
      {ControllerType::TOWER, 1, 0, 20, 0},
      {ControllerType::TOWER, 20, 0, 50, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)) + " level " + std::to_string(c.level));
    // The call writes its second result into this variable, so it starts from the case's value to
    // show when it is left untouched.
    int last = c.lastBefore;
    EXPECT_EQ(UpgradeEconomy::NextBoostLevel(c.type, c.level, last), c.next);
    EXPECT_EQ(last, c.lastAfter);
  }
}

}  // namespace
}  // namespace corvanta
