// The manager seat of a stage: restoring its save string, the skill timer and what it boosts, the
// expiry of work that ended while the game was away, and the seat's share of offline income.

#include <gtest/gtest.h>

#include "core/Settings.h"
#include "engine/Animator.h"
#include "managers/ManagerSaveString.h"
#include "managers/ManagersScene.h"

namespace corvanta {
namespace {

using managers_test::ManagersScene;

class BaseManagerTest : public ManagersScene {};

TEST_F(BaseManagerTest, RestoresTheSavedManagerThroughTheRestoreRule) {
  // Saved while working, 20 s before the end; and a lift manager whose work ended 50 s ago.
  const DateTime saved = Now();
  Record().levels[0].SetManagerStringJson("3," + saved.AddSeconds(20).ToString() + ",True,4");
  Record().SaveLiftManager("2," + saved.AddSeconds(-50).ToString() + ",True,3");
  Load();
  ASSERT_NE(lineSeat->ManagerEntity(), nullptr);
  EXPECT_EQ(lineSeat->SkillType(), ManagerSkill::Work);
  EXPECT_EQ(lineSeat->ManagerLevel(), 4);
  EXPECT_TRUE(lineSeat->SkillActivated());
  ASSERT_NE(liftSeat->ManagerEntity(), nullptr);
  EXPECT_FALSE(liftSeat->SkillActivated());
  // Old end + base recharge 300 + the table's entry at level 3 (30).
  EXPECT_EQ(liftSeat->EndOfManagerTime(), saved.AddSeconds(-50 + 300 + 30));
  EXPECT_EQ(shopSeat->ManagerEntity(), nullptr);
  EXPECT_TRUE(lineSeat->Ready && liftSeat->Ready && shopSeat->Ready);
}

TEST_F(BaseManagerTest, DamagedSaveStringLeavesOnlyThatSeatEmptyAndSaysWhy) {
  Record().levels[0].SetManagerStringJson("2," + Now().ToString() + ",False,3");
  Record().SaveLiftManager("2,tomorrow,False,3");
  Record().SaveShopManager("9," + Now().ToString() + ",False,3");  // no kind has skill 9
  Load();
  EXPECT_NE(lineSeat->ManagerEntity(), nullptr);
  EXPECT_EQ(liftSeat->ManagerEntity(), nullptr);
  EXPECT_EQ(shopSeat->ManagerEntity(), nullptr);
  EXPECT_EQ(ErrorsContaining("Lift manager").size(), 1u);
  EXPECT_EQ(ErrorsContaining("Shop manager").size(), 1u);
  EXPECT_EQ(Record().liftManagerStringJson, "2,tomorrow,False,3") << "an unreadable seat is not overwritten by reading it";
}

TEST_F(BaseManagerTest, EmptySeatIsReadyHasNoSkillAndEarnsNothing) {
  Load();
  EXPECT_TRUE(shopSeat->SkillUseAvailable());
  EXPECT_EQ(shopSeat->SkillType(), ManagerSkill::NONE);
  EXPECT_EQ(shopSeat->ManagerLevel(), 0);
  EXPECT_EQ(shopSeat->CurrencyPerSecondByTime(TimeSpan::FromHours(1)), 0);
  EXPECT_FALSE(shopSeat->Active());
  EXPECT_EQ(shopSeat->Name(), "Shop manager");
}

TEST_F(BaseManagerTest, WorkSkillHalvesTheWorkStepUntilTheCheckFindsItOver) {
  Load();
  const double plain = line->WorkSpeed();
  lineSeat->SetManagerEntity(Make(ManagerSkill::Work, 1));  // boost 2, works 60 s
  EXPECT_DOUBLE_EQ(line->WorkSpeed(), plain) << "seated but not started";
  lineSeat->StartSkill();
  EXPECT_DOUBLE_EQ(line->WorkSpeed(), plain / 2);
  Advance(59, 0.5);
  EXPECT_TRUE(lineSeat->SkillActivated());
  Advance(2, 0.5);
  EXPECT_FALSE(lineSeat->SkillActivated()) << "the once-a-second check ends the work";
  EXPECT_DOUBLE_EQ(line->WorkSpeed(), plain);
  // The recharge starts when the check found the work over and is saved at once.
  const auto saved = ManagerSaveString::Parse(Record().levels[0].managerJson.value_or(""));
  ASSERT_TRUE(saved);
  EXPECT_FALSE(saved->isWork);
  EXPECT_GT(saved->endOfSkillTime, Now());
}

// The check that finds the work over keeps the work look for that tick ("Recharge" false, the effect
// on) and only the next one shows the recharge.
TEST_F(BaseManagerTest, TheTickThatEndsTheWorkShowsTheRechargeOnlyOnTheNext) {
  Load();
  Animator& animator = lineSeat->Object().AddComponent<Animator>();
  lineSeat->animator = &animator;
  SceneObject& effect = SceneObject::Create("WorkEffect", &lineSeat->Object());
  lineSeat->workEffect = &effect;
  lineSeat->SetManagerEntity(Make(ManagerSkill::Work, 1));  // works 60 s
  lineSeat->StartSkill();
  std::vector<bool> raised;
  Connection listening = lineSeat->OnTimeChangeEvent().Subscribe([&](bool active, TimeSpan, int) { raised.push_back(active); });
  const DateTime started = Now();

  SetLocalNow(started.AddSeconds(60.5));
  lineSeat->CheckSkillAvailability();  // the tick that ends the work
  EXPECT_FALSE(lineSeat->SkillActivated());
  EXPECT_FALSE(animator.GetBool("Recharge"));
  EXPECT_TRUE(effect.ActiveSelf());
  EXPECT_TRUE(raised.empty());

  SetLocalNow(started.AddSeconds(61.5));
  lineSeat->CheckSkillAvailability();
  EXPECT_TRUE(animator.GetBool("Recharge"));
  EXPECT_FALSE(effect.ActiveSelf());
  EXPECT_EQ(raised, (std::vector<bool>{false}));
}

TEST_F(BaseManagerTest, CostSkillLowersTheUpgradePriceOnlyWhileItWorks) {
  Load();
  liftSeat->SetManagerEntity(Make(ManagerSkill::Cost, 1));  // x0.8
  const double price = lift->CalculateUpgradePrice(2);
  EXPECT_DOUBLE_EQ(liftSeat->CalculateSkillBonus(price), price * static_cast<double>(0.8f));
  EXPECT_FALSE(liftSeat->SkillActivated());
}

// Started at 12:00 for 60 s with a recharge of 300 s, paused at 12:00:30.
TEST_F(BaseManagerTest, WorkThatEndedWhilePausedRechargesFromItsEnd) {
  struct Case {
    int resumeMinutes;
    bool recharging;
    DateTime end;
  };
  const DateTime noon = StartTime;
  for (Case c : {Case{2, true, noon.AddMinutes(6)}, Case{10, false, noon.AddMinutes(10)}}) {
    SCOPED_TRACE("resumed at 12:" + std::to_string(c.resumeMinutes));
    if (panel.controller == nullptr) Load();
    SetLocalNow(noon);
    liftSeat->SetManagerEntity(Make(ManagerSkill::Speed, 1));
    liftSeat->StartSkill();
    SetLocalNow(noon.AddSeconds(30));
    GetEngine().SendApplicationPause(true);
    SetLocalNow(noon.AddMinutes(c.resumeMinutes));
    GetEngine().SendApplicationPause(false);
    EXPECT_FALSE(liftSeat->SkillActivated());
    EXPECT_EQ(liftSeat->EndOfManagerTime(), c.end);
    EXPECT_EQ(liftSeat->ManagerEntity()->State(Now()), c.recharging ? ManagerSkillState::Recharging : ManagerSkillState::Ready);
    const auto saved = ManagerSaveString::Parse(Record().liftManagerStringJson.value_or(""));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->endOfSkillTime, c.end) << "the expiry is saved";
  }
}

TEST_F(BaseManagerTest, SaveStringOfARechargingManager) {
  Load();
  liftSeat->SetManagerEntity(Make(ManagerSkill::Speed, 3));
  liftSeat->StartSkill();
  Advance(81, 0.5);  // level 3 works 80 s, then recharges
  ASSERT_FALSE(liftSeat->SkillActivated());
  EXPECT_EQ(Record().liftManagerStringJson, "2," + liftSeat->EndOfManagerTime().ToString() + ",False,3");
}

TEST_F(BaseManagerTest, OfflineIncomeSplitsTheSpanAtTheEndOfTheWork) {
  Load();
  const double capacity = lift->ResourceCapacityClear();
  ASSERT_DOUBLE_EQ(capacity, liftCapacity);
  const TimeSpan span = TimeSpan::FromSeconds(600);
  struct Case {
    ManagerSkill skill;
    bool working;
    double endSecondsFromNow;
    double expected;
  };
  const double divisor = Settings::SoftPerSecondDelimeters()[0];
  const Case cases[] = {
      // Ended 100 s ago: 500 s boosted, 100 s plain, both at the plain capacity for Speed.
      {ManagerSkill::Speed, true, -100, capacity * 600},
      {ManagerSkill::Speed, false, -100, capacity * 600},
      // A Cost manager earns the full rate only while its skill works.
      {ManagerSkill::Cost, false, -100, capacity / divisor * 600},
      {ManagerSkill::Cost, true, -100, capacity / divisor * 100 + capacity * 500},
      // Still working, or ended long before the span: never more than all, nor less than none, of it.
      {ManagerSkill::Cost, true, 30, capacity * 600},
      {ManagerSkill::Cost, true, -86400, capacity / divisor * 600},
  };
  for (const Case& c : cases) {
    auto manager = Make(c.skill, 1);
    manager->isWork = c.working;
    manager->endOfSkillTime = Now().AddSeconds(c.endSecondsFromNow);
    liftSeat->AssignManagerEntity(manager);
    EXPECT_NEAR(liftSeat->CurrencyPerSecondByTime(span), c.expected, 1e-6)
        << ManagerSkillName(c.skill) << (c.working ? " working" : " not working") << ", end " << c.endSecondsFromNow;
  }
}

TEST_F(BaseManagerTest, TappingASeatOpensItsPanelUnlessAPanelIsOpen) {
  Load();
  TapWorld(liftSeat->Object());
  EXPECT_TRUE(panel.controller->IsPanelOpen());
  EXPECT_EQ(panel.controller->ActiveManager(), liftSeat);
  panel.controller->CloseSkillsPanel();
  Advance(0.5);
  EXPECT_FALSE(panel.controller->IsPanelOpen());

  overlay.upgradePanel->SetActive(true);
  TapWorld(shopSeat->Object());
  EXPECT_FALSE(panel.controller->IsPanelOpen()) << "the open upgrade panel takes the tap";
}

}  // namespace
}  // namespace corvanta
