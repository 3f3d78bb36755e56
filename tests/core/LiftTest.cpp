// The lift: the order it loads the silos in, where it turns back, unloading at its base, taps and
// the boxes on the car.

#include <gtest/gtest.h>

#include <vector>

#include "ChainGame.h"

namespace corvanta::chain_test {
namespace {

class LiftTest : public ChainGame {
 protected:
  // Lines 1..stocks.size() bought, each silo holding its stock.
  void Prepare(const std::vector<double>& stocks) {
    // Clears the whole column first, so a later call with fewer stocks leaves no line over from an
    // earlier one. The type is qualified because plain Line means the accessor used as Line(1)
    // here.
    for (corvanta::Line& line : Record().levels) line = corvanta::Line();
    Record().liftBaseResourcesAmount = 0;
    for (std::size_t i = 0; i < stocks.size(); ++i) {
      Record().levels[i].level = 1;
      Record().levels[i].currentResources = stocks[i];
    }
    // Loading comes last so that the scene starts from the record written above.
    Load();
  }
  // One trip from a tap; true when the lift came back to rest.
  bool Trip() {
    Lift().OnWorkerTap();
    // A refused tap leaves the lift where it was. Without this return, a lift still at rest would
    // satisfy the wait below at once and pass for a finished trip.
    if (Lift().state != MovingElementState::MOVE_TO_WORK) return false;
    return RunUntil([&] { return Lift().state == MovingElementState::IDLE; }, 600);
  }
};

TEST_F(LiftTest, LoadsLineByLineUpToItsCapacityAndUnloadsEverythingAtTheBase) {
  struct Case {
    std::vector<double> stocks;
    double capacity;
    std::vector<double> left;
    double unloaded;
  };
  // In the first case 30 and 50 leave room for 20 of the 40 in the third silo, so 20 stays there
  // and 100 reaches the base.
  const Case cases[] = {
      {{30, 50, 40}, 100, {0, 0, 20}, 100},
      {{10, 10}, 100, {0, 0}, 20},          // turns back at line 3, which is not bought
      {{0, 0, 5}, 100, {0, 0, 0}, 5},       // empty silos take no time and do not stop the trip
      {{100, 40}, 100, {0, 40}, 100},       // full after the first stop
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stocks.size());
    Prepare(c.stocks);
    // Set after Prepare, so nothing worked out while loading can replace it.
    LiftStage().resourcesCapacity = c.capacity;
    // Only the gain is compared, so the result does not depend on what the base held before the
    // trip.
    const double before = Base().ResourcesAmount();
    ASSERT_TRUE(Trip());
    for (std::size_t i = 0; i < c.left.size(); ++i) EXPECT_DOUBLE_EQ(Silo(static_cast<int>(i) + 1).Resources(), c.left[i]) << i;
    EXPECT_DOUBLE_EQ(Base().ResourcesAmount() - before, c.unloaded);
    EXPECT_EQ(Lift().Resources(), 0);
    EXPECT_EQ(Lift().VisibleBoxes(), 0);
  }
}

TEST_F(LiftTest, GoodsDroppedWhileItLoadsStayInTheSilo) {
  Prepare({60});
  LiftStage().resourcesCapacity = 100;
  Lift().OnWorkerTap();
  // Waits for isInited as well as the state, so that the 7 arrives once loading at this stop has
  // been set up. The trip must then deliver the 60 that were there before.
  ASSERT_TRUE(RunUntil([&] { return Lift().state == MovingElementState::WORK && Lift().isInited; }, 60));
  Silo(1).PutResources(7);
  ASSERT_TRUE(RunUntil([&] { return Lift().state == MovingElementState::IDLE; }, 60));
  EXPECT_DOUBLE_EQ(Silo(1).Resources(), 7);
  EXPECT_DOUBLE_EQ(Base().ResourcesAmount(), 60);
}

TEST_F(LiftTest, LoadingAndUnloadingAFullLoadEachTakeTheWorkTime) {
  Prepare({50, 50});
  LiftStage().resourcesCapacity = 100;
  const double workTime = LiftStage().WorkSpeed();
  Lift().OnWorkerTap();
  ASSERT_TRUE(RunUntil([&] { return Lift().state == MovingElementState::WORK; }, 60));
  // Times are read from the game clock when a state change is noticed, so they can be off by a
  // frame or so; the tolerances below allow for that.
  const double loadingStart = GetEngine().GetClock().Time();
  ASSERT_TRUE(RunUntil([&] { return Lift().state == MovingElementState::MOVE_TO_PUT; }, 60));
  const double loading = GetEngine().GetClock().Time() - loadingStart;
  ASSERT_TRUE(RunUntil([&] { return Lift().state == MovingElementState::PUT; }, 60));
  const double unloadStart = GetEngine().GetClock().Time();
  ASSERT_TRUE(RunUntil([&] { return Lift().state == MovingElementState::IDLE; }, 60));
  const double unloading = GetEngine().GetClock().Time() - unloadStart;
  // Loading is split over the stops in proportion to what each gives, plus the ride between them.
  const double ride = (Silo(2).PositionForLift()->Position().y - Silo(1).PositionForLift()->Position().y) / LiftStage().MoveSpeed();
  // Each silo gives 50 of the 100, so each stop takes half the work time and the two halves add up
  // to workTime.
  EXPECT_NEAR(loading, workTime + ride, 0.1);
  EXPECT_NEAR(unloading, workTime, 0.05);
}

TEST_F(LiftTest, ATapWhileRidingDownStartsTheNextTripOnceRightAfterUnloading) {
  Prepare({5});
  Lift().OnWorkerTap();
  ASSERT_TRUE(RunUntil([&] { return Lift().state == MovingElementState::MOVE_TO_PUT; }, 60));
  // The tap is kept in workerTap and does not turn the car round; starting the next trip uses it
  // up.
  Lift().OnWorkerTap();
  EXPECT_TRUE(Lift().workerTap);
  EXPECT_EQ(Lift().state, MovingElementState::MOVE_TO_PUT);
  ASSERT_TRUE(RunUntil([&] { return Lift().state == MovingElementState::PUT; }, 60));
  ASSERT_TRUE(RunUntil([&] { return Lift().state == MovingElementState::MOVE_TO_WORK; }, 60));
  EXPECT_FALSE(Lift().workerTap);
  ASSERT_TRUE(RunUntil([&] { return Lift().state == MovingElementState::IDLE; }, 60));
  // Five more seconds at rest show that one tap gives one extra trip and not an endless chain.
  Advance(5);
  EXPECT_EQ(Lift().state, MovingElementState::IDLE);
}

TEST_F(LiftTest, TapsDuringARideUpOrLoadingAreIgnored) {
  Prepare({40});
  // PUT is in the list too: a tap is remembered on the way down, but not once unloading has begun.
  for (MovingElementState s : {MovingElementState::MOVE_TO_WORK, MovingElementState::WORK, MovingElementState::PUT}) {
    Lift().InitState(s);
    Lift().OnWorkerTap();
    EXPECT_FALSE(Lift().workerTap) << MovingElementStateName(s);
  }
}

TEST_F(LiftTest, BoxesOnTheCarFollowTheLoad) {
  Prepare({});
  LiftStage().resourcesCapacity = 100;
  struct Case {
    double load;
    bool show;
    int boxes;
  };
  // The expected counts fit five places times the share of the load, rounded down, with at least
  // one box while shown: 79 of 100 gives 3.95 and so 3, and 10 gives 0.5 and so 1. Hidden boxes
  // count 0 even at full load.
  const Case cases[] = {{10, true, 1}, {50, true, 2}, {79, true, 3}, {100, true, 5}, {0, true, 1}, {100, false, 0}};
  ASSERT_EQ(Lift().flowersPlaces.size(), 5u);
  for (const Case& c : cases) {
    Lift().SetResources(c.load);
    Lift().UpdateBoxes(c.show);
    EXPECT_EQ(Lift().VisibleBoxes(), c.boxes) << c.load << (c.show ? " shown" : " hidden");
  }
}

TEST_F(LiftTest, ALineShowsItsFlowWhileTheCarIsAtItsFloor) {
  Prepare({20, 20});
  LiftStage().resourcesCapacity = 100;
  EXPECT_FALSE(Line(1).beerFlow->ActiveSelf());
  Lift().OnWorkerTap();
  ASSERT_TRUE(RunUntil([&] { return Lift().state == MovingElementState::WORK; }, 60));
  EXPECT_TRUE(Line(1).beerFlow->ActiveSelf());
  EXPECT_FALSE(Line(2).beerFlow->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return Lift().state == MovingElementState::WORK && Lift().currentPosIndex == 1; }, 60));
  EXPECT_FALSE(Line(1).beerFlow->ActiveSelf());
  EXPECT_TRUE(Line(2).beerFlow->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return Lift().state == MovingElementState::IDLE; }, 60));
  EXPECT_FALSE(Line(1).beerFlow->ActiveSelf());
  EXPECT_FALSE(Line(2).beerFlow->ActiveSelf());
}

TEST_F(LiftTest, ItsLevelIsKeptWithinOneAndTheMaximum) {
  Prepare({});
  // Values below the range become 1 and values above it 1500, while 37 passes unchanged. The
  // limited value is what reaches the record.
  for (auto [written, stored] : {std::pair{0, 1}, {-4, 1}, {2000, 1500}, {37, 37}}) {
    LiftStage().SetLevel(written);
    EXPECT_EQ(Record().liftLevel, stored) << written;
  }
}

TEST_F(LiftTest, WithAColumnOfNoBoughtLineTheCarComesBackEmpty) {
  Prepare({});
  // The car must accept the tap, leave and come back even though no floor has anything to load; a
  // refusal or a lift that never returns fails here.
  ASSERT_TRUE(Trip());
  EXPECT_EQ(Base().ResourcesAmount(), 0);
}

}  // namespace
}  // namespace corvanta::chain_test
