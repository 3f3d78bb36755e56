/*
 * Checks how the stack of waiting managers grows with time and shrinks with hiring, without a
 * scene or a running clock. A ManagersStack works directly on the LevelData it is given, so the
 * tests set counts in the record first and read them back afterwards. Time comes in as a number of
 * seconds away or as a number of Tick calls.
 */
#include "managers/ManagersStack.h"

#include <gtest/gtest.h>

#include "core/LevelData.h"

namespace corvanta {
namespace {

const DateTime kNow(2024, 1, 1, 12, 0, 0, 0, DateTimeKind::Local);

TEST(ManagersStack, RefillAfterTimeAwayBringsOneManagerPerThirtySecondsUpToFive) {
  struct Case {
    int total;
    double awaySeconds;
    int after;
  };
  // Only whole periods count: 100 s makes 3 managers, so 1 becomes 4, while 29 s makes none. A
  // stack already above five keeps its 7, and a negative time takes nobody away.
  for (Case c : {Case{1, 100, 4}, {4, 3600, 5}, {0, 29, 0}, {0, 30, 1}, {0, 40 * 86400.0, 5}, {5, 3600, 5}, {7, 3600, 7},
                 {2, -600, 2}}) {
    LevelData record(kNow);
    record.managersInStackCount = c.total;
    ManagersStack stack(&record);
    stack.RefillAfterAway(c.awaySeconds);
    EXPECT_EQ(stack.Total(), c.after) << c.total << " waiting, away " << c.awaySeconds << " s";
  }
}

TEST(ManagersStack, TickBringsTheFifthManagerAfterThirtyOneTicks) {
  LevelData record(kNow);
  record.managersInStackCount = 4;
  ManagersStack stack(&record);
  for (int tick = 1; tick <= 30; ++tick) {
    EXPECT_FALSE(stack.Tick()) << "tick " << tick;
    EXPECT_EQ(stack.NextTickCounter(), tick);
  }
  EXPECT_TRUE(stack.Tick());
  EXPECT_EQ(stack.Total(), 5);
  EXPECT_EQ(stack.NextTickCounter(), 0);
  for (int tick = 0; tick < 40; ++tick) EXPECT_FALSE(stack.Tick());
  EXPECT_EQ(stack.NextTickCounter(), 0) << "a full stack does not count";
  EXPECT_EQ(stack.Total(), 5);
}

TEST(ManagersStack, SpendsPrestigeManagersFirstAndRaisesOnlyByWhatIsAsked) {
  LevelData record(kNow);
  record.managersInStackCount = 2;
  record.managersInStackAfterPrestigeCount = 3;
  ManagersStack stack(&record);
  ASSERT_EQ(stack.Total(), 5);

  stack.SetTotal(4);
  EXPECT_EQ(record.managersInStackAfterPrestigeCount, 2);
  EXPECT_EQ(record.managersInStackCount, 2);

  stack.SetTotal(5);  // a refill with prestige managers still waiting adds exactly one
  EXPECT_EQ(stack.Total(), 5);

  // Two prestige managers are still waiting beside three regular ones, so the five that are
  // missing go to the regular count: 3 + 5 = 8.
  stack.SetTotal(10);  // the advert refill
  EXPECT_EQ(stack.Total(), 10);
  EXPECT_EQ(record.managersInStackCount, 8);

  stack.SetTotal(0);
  EXPECT_EQ(record.managersInStackAfterPrestigeCount, 0);
  EXPECT_EQ(record.managersInStackCount, 0);
}

TEST(ManagersStack, RegularCountStaysWithinZeroToTen) {
  LevelData record(kNow);
  ManagersStack stack(&record);
  stack.SetTotal(25);
  EXPECT_EQ(record.managersInStackCount, 10);
  stack.SetTotal(-3);
  EXPECT_EQ(record.managersInStackCount, 0);
}

}  // namespace
}  // namespace corvanta
