/*
 * Exercises the shared stage logic of BaseController through a small stage whose formulas come
 * from UpgradeEconomy. The fixture enters its own runtime with a fresh player record, and
 * MakeStage builds a stage, fills it in and steps the engine once so that it starts. The tests
 * then change the soft cash or the level and read back arrows, upgrade step, purchases and panel
 * rows. Several of them write level directly, which skips the event and the Init that SetLevel
 * would run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/BaseController.h"
#include "core/GameServices.h"
#include "engine/Engine.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataContainer.h"

namespace corvanta {
namespace {

// The smallest real stage: the level lives in a member, the formulas are the line's (or the
// lift's), and Init does what every stage's Init does for the shared part.
class TestStage : public BaseController {
 public:
  int level = 1;
  int initCount = 0;

  int Level() const override { return level; }
  // Listeners are called before the new level is stored, so one that reads Level() still gets the
  // old value and must use the argument. Before Start the level is just stored, since Start runs
  // Init itself.
  void SetLevel(int value) override {
    InvokeEvent(value);
    level = value;
    if (isStartExecuted) Init();
  }
  // Reads baseStats without a null check, so the stats must be assigned before the stage starts or
  // changes level.
  void Init() override {
    ++initCount;
    resourcesCapacity = CalculateResourcesCapacity(*baseStats, level);
    moveSpeed = CalculateMovementSpeed(*baseStats, level);
    workerCount = CalculateWorkersCount(level);
    InitWorkers();
    CalculatePrices();
  }
  void RefreshView() override {}
  double CalculateResourcesCapacity(const BaseStats& stats, int l) const override {
    return type == ControllerType::LINE ? UpgradeEconomy::LineCapacity(stats, l) : UpgradeEconomy::LiftCapacity(stats, l);
  }
  float CalculateMovementSpeed(const BaseStats& stats, int l) const override {
    return type == ControllerType::LINE ? UpgradeEconomy::LineMovementSpeed(stats, l)
                                        : UpgradeEconomy::LiftMovementSpeed(stats, l);
  }
  // A line gains workers with its level, one at level 9 and two at level 10, while a lift keeps a
  // single worker.
  int CalculateWorkersCount(int l) const override {
    return type == ControllerType::LINE ? UpgradeEconomy::LineWorkers(l) : 1;
  }
  double CalculateUpgradePrice(int l) const override {
    return type == ControllerType::LINE ? UpgradeEconomy::LinePrice(*baseStats, l)
                                        : UpgradeEconomy::LiftPrice(*baseStats, l);
  }
};

class BaseControllerTest : public ::testing::Test {
 protected:
  // The scope is entered before the body runs, so the player record and the save callback below
  // are set up with this test's runtime current.
  BaseControllerTest() : scope_(runtime_) {
    PData::SetDataContainer(std::make_shared<PlayerDataContainer>());
    // Every level of the line costs 100, and carries 10 + the row number.
    for (int k = 0; k < 500; ++k) lineStats_.lineStats.push_back({100, 10.0 + k});
    lineStats_.baseMoveSpeed = 2;
    lineStats_.controllerName = "Line 7";
    lineStats_.capacityAbilityTitle = "Load";
    liftStats_.baseCapacityAmount = 12;
    liftStats_.baseMoveSpeed = 2.5f;
    // Counts save requests so that tests can tell a purchase that saved from one that was refused.
    GameServices::Current().saveLocalData = [this] { ++saves_; };
  }

  // A stage on its own object, with arrows for 1, 10 and 50 levels.
  TestStage& MakeStage(ControllerType type, int level) {
    SceneObject& object = SceneObject::Create(type == ControllerType::LINE ? "Line" : "Lift");
    // The object stays off until type, level, stats and arrows are filled in, so the component is
    // not enabled half set up.
    object.SetActive(false);
    TestStage& stage = object.AddComponent<TestStage>();
    stage.type = type;
    stage.level = level;
    stage.baseStats = type == ControllerType::LINE ? &lineStats_ : &liftStats_;
    for (int index : {1, 10, 50}) {
      SceneObject& view = SceneObject::Create("Arrow" + std::to_string(index), &object);
      // The price starts at 0 and is filled in during the start, at 100 per level: 100, 1000 and
      // 5000.
      stage.arrows.push_back({&view, index, 0});
    }
    object.SetActive(true);
    Engine::Current().Step(1.0 / 60);  // Start: Init and the first arrow check
    return stage;
  }

  static std::vector<bool> ArrowsShown(const TestStage& stage) {
    std::vector<bool> shown;
    for (const Arrow& arrow : stage.arrows) shown.push_back(arrow.view->ActiveSelf());
    return shown;
  }

  // The scope is built from the runtime, so the runtime is declared first; members are destroyed
  // in reverse, which ends the scope before its runtime.
  Runtime runtime_;
  RuntimeScope scope_;
  BaseStats lineStats_;
  BaseStats liftStats_;
  int saves_ = 0;
};

TEST_F(BaseControllerTest, ArrowsShowTheAffordableSteps) {
  PlayerData::SetSoftCash(150);
  TestStage& line = MakeStage(ControllerType::LINE, 5);
  EXPECT_TRUE(line.isStartExecuted);
  EXPECT_EQ(line.arrows[0].price, 100);
  EXPECT_EQ(line.arrows[1].price, 1000);
  EXPECT_EQ(line.arrows[2].price, 5000);
  EXPECT_EQ(ArrowsShown(line), (std::vector<bool>{true, false, false}));
  // Every soft-cash change re-evaluates them while the stage is enabled.
  PlayerData::SetSoftCash(1000);
  // Cash equal to the price is enough for an arrow: ten levels cost exactly 1000.
  EXPECT_EQ(ArrowsShown(line), (std::vector<bool>{true, true, false}));
  PlayerData::SetSoftCash(99);
  EXPECT_EQ(ArrowsShown(line), (std::vector<bool>{false, false, false}));
  line.Object().SetActive(false);
  PlayerData::SetSoftCash(10000);
  line.Object().SetActive(true);
  EXPECT_EQ(ArrowsShown(line), (std::vector<bool>{false, false, false}));  // not listening while off
  // Enabling the stage again does not catch up on the cash change it missed; an explicit
  // recalculation does.
  line.RecalculateStats();
  EXPECT_EQ(ArrowsShown(line), (std::vector<bool>{true, true, true}));
}

TEST_F(BaseControllerTest, ALineAtItsMaximumSwitchesItsArrowsOffForGood) {
  PlayerData::SetSoftCash(1e9);
  TestStage& line = MakeStage(ControllerType::LINE, 500);
  EXPECT_EQ(ArrowsShown(line), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(line.active);
  // One level would now be possible and affordable, yet the cash change must not bring the arrows
  // back.
  line.level = 499;
  PlayerData::SetSoftCash(2e9);
  EXPECT_EQ(ArrowsShown(line), (std::vector<bool>{false, false, false}));

  // The lift keeps evaluating its arrows at its maximum.
  TestStage& lift = MakeStage(ControllerType::LIFT, 1500);
  PlayerData::SetSoftCash(1e300);
  EXPECT_TRUE(lift.active);
  EXPECT_TRUE(lift.arrows[0].view->ActiveSelf());
}

TEST_F(BaseControllerTest, UpgradeBuysTheStepAndSaves) {
  PlayerData::SetSoftCash(1000);
  TestStage& line = MakeStage(ControllerType::LINE, 9);
  EXPECT_EQ(line.workerCount, 1);
  std::vector<int> levels;
  Connection watch = line.OnLevelChangeEvent.Subscribe([&](int level) { levels.push_back(level); });

  line.SelectUpgradeTab(UpgradeTab::X1);
  EXPECT_EQ(line.BoostHardPrize(), 2);  // crossing level 10
  ASSERT_TRUE(line.CanUpgrade());
  EXPECT_TRUE(line.UpgradeLevel(line.PriceForUpgradeLevel(line.CurrentUpgradeModX)));
  EXPECT_EQ(line.Level(), 10);
  EXPECT_EQ(PlayerData::SoftCash(), 900);
  EXPECT_EQ(line.workerCount, 2);  // level 10 brings the second worker
  EXPECT_EQ(saves_, 1);
  // The purchase raises the event once, with the new level.
  EXPECT_EQ(levels, std::vector<int>{10});

  // A price above the cash, or a step past the maximum, buys nothing.
  line.SelectUpgradeTab(UpgradeTab::X10);
  // Ten levels cost 1000 and 900 is left after the first purchase.
  EXPECT_FALSE(line.CanUpgrade());
  EXPECT_FALSE(line.UpgradeLevel(1000));
  line.level = 495;
  // The step is set by hand because choosing the tab would cut it to the 5 levels left. 495 + 10
  // passes 500, so the purchase is refused even at price 0, which shows that the level limit is
  // checked apart from the cash.
  line.CurrentUpgradeModX = 10;
  EXPECT_FALSE(line.UpgradeLevel(0));
  EXPECT_EQ(line.Level(), 495);
  EXPECT_EQ(PlayerData::SoftCash(), 900);
  EXPECT_EQ(saves_, 1);
}

TEST_F(BaseControllerTest, TabsChooseTheStep) {
  PlayerData::SetSoftCash(450);
  TestStage& line = MakeStage(ControllerType::LINE, 1);
  line.SelectUpgradeTab(UpgradeTab::Max);
  EXPECT_TRUE(line.IsMaxTabActive);
  EXPECT_EQ(line.CurrentUpgradeModX, 4);  // 4 x 100 < 450
  PlayerData::SetSoftCash(1000);
  // Recounts the step for the new cash. The count needs cash strictly above the total, unlike the
  // arrows, which accept an equal amount: nine levels cost 900, ten would cost exactly 1000.
  line.RefreshMaxStep();
  EXPECT_EQ(line.CurrentUpgradeModX, 9);  // 1000 itself is not counted
  line.SelectUpgradeTab(UpgradeTab::X50);
  EXPECT_FALSE(line.IsMaxTabActive);
  EXPECT_EQ(line.CurrentUpgradeModX, 50);
  line.level = 480;
  line.SelectUpgradeTab(UpgradeTab::X50);
  // The step is cut to the levels that remain: 500 - 480 = 20.
  EXPECT_EQ(line.CurrentUpgradeModX, 20);
  line.level = 500;
  line.SelectUpgradeTab(UpgradeTab::X1);
  EXPECT_EQ(line.CurrentUpgradeModX, 20);  // left as it was at the maximum
  EXPECT_FALSE(line.CanUpgrade());
}

TEST_F(BaseControllerTest, ALiftCreatedAtLevelZeroStartsAtOne) {
  TestStage& lift = MakeStage(ControllerType::LIFT, 0);
  EXPECT_EQ(lift.Level(), 1);
  EXPECT_EQ(lift.resourcesCapacity, 12);
  EXPECT_EQ(lift.GetMaxControllerLevel(), 1500);
  EXPECT_EQ(lift.GetNextBoostLevel(), 10);
  lift.level = 1500;
  // The next boost level can lie beyond the maximum of 1500, so it is not proof that a further
  // boost can be reached.
  EXPECT_EQ(lift.GetNextBoostLevel(), 1600);
  EXPECT_EQ(lift.LastBoostLevel, 1500);
}

TEST_F(BaseControllerTest, LiveValuesWithoutManagerOrBooster) {
  TestStage& line = MakeStage(ControllerType::LINE, 10);
  // Level n reads row n - 1, so level 10 carries 10 + 9 = 19.
  EXPECT_EQ(line.ResourcesCapacity(), 19);
  EXPECT_EQ(line.ResourceCapacityClear(), 19);
  EXPECT_EQ(line.MoveSpeed(), 2.0f);
  EXPECT_EQ(line.WorkSpeed(), 3.0);  // the settings' baseWorkTime
  EXPECT_EQ(line.LineIndex(), 1);    // no holder
  EXPECT_EQ(line.ControllerName(), "Floor 7");
  EXPECT_EQ(line.SaveTag(), "Line");
}

TEST_F(BaseControllerTest, UpgradePanelRows) {
  TestStage& line = MakeStage(ControllerType::LINE, 9);
  line.SelectUpgradeTab(UpgradeTab::X1);
  const auto workers = line.SetupAbilityWorkers();
  EXPECT_EQ(workers.currentValue, "1");
  // The added value is the gain from the selected step: going from level 9 to 10 brings the second
  // worker, and capacity goes from 18 to 19.
  EXPECT_EQ(workers.addedValue, "1");
  const auto capacity = line.SetupAbilityCapacity();
  EXPECT_EQ(capacity.title, "Load");
  EXPECT_EQ(capacity.currentValue, "18");
  EXPECT_EQ(capacity.addedValue, "1");
  const auto work = line.SetupAbilityWorkSpeed();
  EXPECT_EQ(work.currentValue, "6");  // the smaller of 18 and 18 / 3
  const auto speed = line.SetupAbilityMoveSpeed();
  EXPECT_EQ(speed.currentValue, "2.0");
  EXPECT_EQ(speed.addedValue, "0");
  // Past the maximum the added values are 0.
  line.level = 495;
  // 495 + 10 is past 500, so there is no row to compare with and the gain is shown as 0.
  line.CurrentUpgradeModX = 10;
  EXPECT_EQ(line.SetupAbilityCapacity().addedValue, "0");
  EXPECT_EQ(line.SetupAbilityWorkers().addedValue, "0");
}

}  // namespace
}  // namespace corvanta
