/*
 * Checks the decisions behind a drag as plain functions, with no scene or panel. CheckNearest
 * turns a drop point into a target, then OnSlot or OnSeat compares the manager already there with
 * the dragged one and names the outcome, relying on Mergable. HireLevel is separate and turns a
 * prestige level into the level of a hired manager.
 */
#include "managers/MergeRules.h"

#include <gtest/gtest.h>

#include "managers/ManagerEntity.h"
#include "managers/ManagerTestTypes.h"

namespace corvanta {
namespace {

const DateTime kNow(2024, 1, 1, 12, 0, 0, 0, DateTimeKind::Local);

TEST(MergeRules, DropGoesToTheNearestPlace) {
  const std::vector<Vector2> slots{{0, 0}, {100, 0}, {200, 0}};
  const Vector2 sale{300, 200};
  const Vector2 seat{100, -300};
  struct Case {
    Vector2 dropped;
    DropTarget target;
  };
  // Distance alone decides: (300, 100) is 100 from the sale and about 141 from the last slot, so
  // it is a sale. At (100, -150) the seat and the middle slot are both 150 away, and the slot
  // wins.
  for (Case c : {Case{{10, 5}, {DropPlace::Slot, 0}},
                 {{150, 0}, {DropPlace::Slot, 1}},  // halfway between two slots: the earlier wins
                 {{290, 190}, {DropPlace::Sale, -1}},
                 {{100, -250}, {DropPlace::Seat, -1}},
                 {{100, -150}, {DropPlace::Slot, 1}},  // equally near the seat and a slot: the slot
                 {{300, 100}, {DropPlace::Sale, -1}}}) {
    EXPECT_EQ(MergeRules::CheckNearest(c.dropped, slots, sale, seat), c.target) << c.dropped.x << "," << c.dropped.y;
  }
  // Without a sale place the same point falls to the last slot, about 210 away, as the seat is
  // over 500 away.
  EXPECT_EQ(MergeRules::CheckNearest({290, 190}, slots, std::nullopt, seat), (DropTarget{DropPlace::Slot, 2}));
  // With no places at all the answer is still a slot, but with index -1, so a caller has to check
  // the index before using it.
  EXPECT_EQ(MergeRules::CheckNearest({0, 0}, {}, std::nullopt, std::nullopt), (DropTarget{DropPlace::Slot, -1}));
}

TEST(MergeRules, OnlyEqualKindAndLevelBelowNineMerge) {
  const ManagerEntityType speed = managers_test::SpeedType();
  const ManagerEntityType work = managers_test::WorkType();
  auto make = [&](const ManagerEntityType& type, int level) {
    ManagerEntity m(type, kNow);
    m.SetLevel(level);
    return m;
  };
  const ManagerEntity speed3 = make(speed, 3), otherSpeed3 = make(speed, 3), speed4 = make(speed, 4), work3 = make(work, 3);
  const ManagerEntity speed9 = make(speed, 9), otherSpeed9 = make(speed, 9);
  EXPECT_TRUE(MergeRules::Mergable(&speed3, &otherSpeed3));
  EXPECT_FALSE(MergeRules::Mergable(&speed3, &speed4));
  EXPECT_FALSE(MergeRules::Mergable(&speed3, &work3));
  EXPECT_FALSE(MergeRules::Mergable(&speed9, &otherSpeed9));
  EXPECT_FALSE(MergeRules::Mergable(nullptr, &speed3));
  EXPECT_FALSE(MergeRules::Mergable(&speed3, nullptr));
  EXPECT_FALSE(MergeRules::Mergable(&speed3, &speed3)) << "a manager never merges with itself";

  EXPECT_EQ(MergeRules::OnSlot(&speed3, &otherSpeed3, false), DropOutcome::Merge);
  EXPECT_EQ(MergeRules::OnSlot(&speed9, &otherSpeed9, false), DropOutcome::Swap);
  EXPECT_EQ(MergeRules::OnSlot(&speed3, &speed4, false), DropOutcome::Swap);
  // The first argument is what the target holds and the second is the dragged manager. An empty
  // slot gives Move, while an empty seat further down gives Swap.
  EXPECT_EQ(MergeRules::OnSlot(nullptr, &speed3, false), DropOutcome::Move);
  EXPECT_EQ(MergeRules::OnSlot(&speed3, &speed3, true), DropOutcome::Return);
  EXPECT_EQ(MergeRules::OnSlot(nullptr, nullptr, false), DropOutcome::Return);

  EXPECT_EQ(MergeRules::OnSeat(&speed3, &otherSpeed3), DropOutcome::Merge);
  EXPECT_EQ(MergeRules::OnSeat(nullptr, &speed3), DropOutcome::Swap) << "an empty seat takes the manager";
  EXPECT_EQ(MergeRules::OnSeat(&work3, &speed3), DropOutcome::Swap);
  EXPECT_EQ(MergeRules::OnSeat(nullptr, nullptr), DropOutcome::Return);
}

TEST(MergeRules, HiredLevelFollowsPrestige) {
  // The level is prestige plus one, held between 1 and 9: 8 gives 9, 20 is cut to 9 and -5 is
  // raised to 1.
  for (auto [prestige, level] : {std::pair{0, 1}, {2, 3}, {8, 9}, {20, 9}, {-5, 1}}) {
    EXPECT_EQ(MergeRules::HireLevel(prestige), level) << "prestige " << prestige;
  }
}

}  // namespace
}  // namespace corvanta
