/*
 * Checks the timed life of a manager and the level tables behind it. A ManagerEntityType holds the
 * boosts and durations of a kind, and a ManagerEntity adds a level, a work flag and one end time
 * that serves both work and recharge. Time is passed in as an argument, so the tests step through
 * it from a fixed noon without a clock. The normal path is StartSkillWork, StartSkillRecharge,
 * then ready once the end time is reached; CheckWorkState stands in for the middle step when the
 * work ran out while the game was away.
 */
#include "managers/ManagerEntity.h"

#include <gtest/gtest.h>

#include "managers/ManagerEntityType.h"
#include "managers/ManagerTestTypes.h"

namespace corvanta {
namespace {

using managers_test::MakeType;

const DateTime kNoon(2024, 1, 1, 12, 0, 0, 0, DateTimeKind::Local);

// A new manager's end time is the moment it was made, and an end equal to now already counts as
// ready. The address check shows that the entity refers to the type it was given and holds no
// copy, so the type must outlive it.
TEST(ManagerEntity, NewManagerIsLevelOneAndReadyAtOnce) {
  const ManagerEntityType type = managers_test::SpeedType();
  ManagerEntity manager(type, kNoon);
  EXPECT_EQ(manager.Level(), 1);
  EXPECT_FALSE(manager.isWork);
  EXPECT_EQ(manager.State(kNoon), ManagerSkillState::Ready);
  EXPECT_EQ(&manager.Type(), &type);
}

TEST(ManagerEntity, SetLevelKeepsOneToNine) {
  const ManagerEntityType type = managers_test::SpeedType();
  ManagerEntity manager(type, kNoon);
  // Out-of-range levels are pulled to the nearest limit, not refused: 12 is stored as 9 and -4 as
  // 1. Only the first entry spells out its type, since the list's type is deduced from it.
  for (auto [given, stored] : {std::pair{0, 1}, {12, 9}, {-4, 1}, {5, 5}, {9, 9}}) {
    manager.SetLevel(given);
    EXPECT_EQ(manager.Level(), stored) << "SetLevel(" << given << ")";
  }
}

// The boost is the base plus the first `level` modifiers: level 2 gives 1.5 + 0.5 + 0.25 = 2.25.
// Past the third entry nothing is added, and levels of zero or less give the bare base.
TEST(ManagerEntityType, BoostByLevelAddsModifiersAndStopsAtTheEndOfTheTable) {
  const ManagerEntityType type = MakeType(ManagerSkill::Speed, 1.5f, {0.5f, 0.25f, 0.25f});
  struct Case {
    int level;
    float boost;
  };
  for (Case c : {Case{-1, 1.5f}, {0, 1.5f}, {1, 2.0f}, {2, 2.25f}, {3, 2.5f}, {4, 2.5f}, {9, 2.5f}}) {
    EXPECT_FLOAT_EQ(type.BoostPercentage(c.level), c.boost) << "level " << c.level;
  }
}

TEST(ManagerEntityType, TotalBonusSumsTheFirstEntries) {
  const std::vector<int> table{5, 10, 20};
  EXPECT_EQ(ManagerEntityType::TotalBonus(0, table), 0);
  EXPECT_EQ(ManagerEntityType::TotalBonus(-3, table), 0);
  EXPECT_EQ(ManagerEntityType::TotalBonus(2, table), 15);
  EXPECT_EQ(ManagerEntityType::TotalBonus(3, table), 35);
  EXPECT_EQ(ManagerEntityType::TotalBonus(9, table), 35);
}

TEST(ManagerEntityType, SkillsBoostTheirValueTheirOwnWay) {
  struct Case {
    ManagerSkill skill;
    float boost;
    double value;
    double boosted;
  };
  // Work divides its value (4 / 2 = 2) because a shorter step is faster, while the other real
  // skills multiply. NONE and a number outside the known skills leave the value as it is.
  for (Case c : {Case{ManagerSkill::Work, 2.0f, 4.0, 2.0}, {ManagerSkill::Cost, 0.8f, 1000.0, 800.0},
                 {ManagerSkill::Speed, 1.5f, 2.0, 3.0}, {ManagerSkill::Capacity, 3.0f, 10.0, 30.0},
                 {ManagerSkill::NONE, 3.0f, 10.0, 10.0}, {static_cast<ManagerSkill>(7), 3.0f, 10.0, 10.0}}) {
    const ManagerEntityType type = MakeType(c.skill, c.boost, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    // 0.8f is not exactly 0.8, so 1000 comes out slightly above 800 and needs the tolerance.
    EXPECT_NEAR(type.CalculateBoostedValue(c.value, 1), c.boosted, 1e-4) << ManagerSkillName(c.skill);
  }
}

TEST(ManagerEntity, EffectTextNamesTheSkillAndItsBoost) {
  struct Case {
    ManagerSkill skill;
    float base;
    const char* text;
  };
  for (Case c : {Case{ManagerSkill::Cost, 0.8f, "Reduce upgrade cost to 80%"}, {ManagerSkill::Speed, 1.5f, "Move Speed 1.5x"},
                 {ManagerSkill::Work, 2.0f, "Work Speed 2x"}, {ManagerSkill::Capacity, 2.25f, "Capacity 2.25x"},
                 {ManagerSkill::NONE, 2.0f, ""}}) {
    const ManagerEntityType type = MakeType(c.skill, c.base, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(ManagerEntity(type, kNoon).EffectText(), c.text);
  }
}

TEST(ManagerEntity, TimerRunsWorkingThenRechargingThenReady) {
  const ManagerEntityType type = managers_test::SpeedType();  // level 3: works 80 s, recharges 300 + 0 + 10 + 20 s
  ManagerEntity manager(type, kNoon);
  manager.SetLevel(3);
  EXPECT_EQ(manager.WorkSeconds(3), 80);
  EXPECT_EQ(manager.RechargeSeconds(3), 330);

  manager.StartSkillWork(kNoon);
  EXPECT_EQ(manager.State(kNoon.AddSeconds(79)), ManagerSkillState::Working);
  // The recharge counts from the time passed in: 80 + 330 = 410 s after noon.
  manager.StartSkillRecharge(kNoon.AddSeconds(80));
  EXPECT_EQ(manager.endOfSkillTime, kNoon.AddSeconds(410));
  EXPECT_EQ(manager.State(kNoon.AddSeconds(409)), ManagerSkillState::Recharging);
  EXPECT_EQ(manager.State(kNoon.AddSeconds(410)), ManagerSkillState::Ready);
}

TEST(ManagerEntity, IncreaseRankRaisesTheLevelAndMakesItReady) {
  const ManagerEntityType type = managers_test::SpeedType();
  ManagerEntity manager(type, kNoon);
  manager.SetLevel(3);
  manager.StartSkillWork(kNoon);
  // The new rank cuts the work short: 75 of the 80 s were left, yet the manager is ready at once.
  manager.IncreaseRank(kNoon.AddSeconds(5));
  EXPECT_EQ(manager.Level(), 4);
  EXPECT_EQ(manager.State(kNoon.AddSeconds(5)), ManagerSkillState::Ready);
}

// The restore rule reads the recharge table at the level itself (one entry, not a sum).
TEST(ManagerEntity, RestoreRuleTurnsWorkThatEndedWhileAwayIntoARechargeFromItsEnd) {
  const ManagerEntityType type = managers_test::SpeedType();  // recharge table {0, 10, 20, ..., 90}
  const DateTime workEnd = kNoon.AddSeconds(60);
  struct Case {
    int level;
    double secondsAfterEnd;  // when it is restored, relative to the end of its work
    bool isWork;
    DateTime endAfter;
  };
  // Levels 9 and 1 tell the two readings of the table apart. At level 9 the single entry is 90,
  // while the sum used by RechargeSeconds would be 360; at level 1 they are 10 and 0. At level 3
  // both give 30.
  const Case cases[] = {
      {3, 10, false, workEnd.AddSeconds(300 + 30)},   // ended 10 s ago: recharges from the old end
      {9, 10, false, workEnd.AddSeconds(300 + 90)},   // table index 9
      {1, 0, false, workEnd.AddSeconds(300 + 10)},    // ending right now counts as ended
      {3, 5000, false, workEnd.AddSeconds(300 + 30)}, // long ago: the end lies in the past, so it is ready
      {3, -10, true, workEnd},                        // still working
  };
  for (const Case& c : cases) {
    ManagerEntity manager(type, kNoon);
    manager.SetLevel(c.level);
    manager.isWork = true;
    manager.endOfSkillTime = workEnd;
    const DateTime restoredAt = workEnd.AddSeconds(c.secondsAfterEnd);
    manager.CheckWorkState(restoredAt);
    EXPECT_EQ(manager.isWork, c.isWork) << "level " << c.level << ", " << c.secondsAfterEnd << " s after";
    EXPECT_EQ(manager.endOfSkillTime, c.endAfter) << "level " << c.level << ", " << c.secondsAfterEnd << " s after";
  }
  ManagerEntity ready(type, kNoon);
  ready.CheckWorkState(kNoon.AddSeconds(100));
  EXPECT_EQ(ready.endOfSkillTime, kNoon) << "a manager that was not working is left alone";
}

}  // namespace
}  // namespace corvanta
