// Line workers: the cycle, what one cycle delivers, taps and a seated manager.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "ChainGame.h"
#include "core/MyMath.h"
#include "core/Settings.h"
#include "engine/Text.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/InputDispatcher.h"
#include "engine/Transform.h"
#include "managers/BaseManager.h"
#include "managers/ManagerEntity.h"
#include "managers/ManagerEntityType.h"
#include "presentation/AudioController.h"

namespace corvanta::chain_test {
namespace {

class LineWorkerTest : public ChainGame {
 protected:
  void SetUp() override {
    Record().levels[0].level = 1;
    Load();
  }
  // Runs one whole cycle from a tap; true when the worker came back to rest within the time.
  bool RunCycle(double frame) {
    LineWorker& worker = Worker(1);
    worker.OnWorkerTap();
    // The worker starts at rest, so a refused tap has to end here; otherwise the wait below would
    // see IDLE at once and report a whole cycle.
    if (worker.state != MovingElementState::MOVE_TO_WORK) return false;
    return RunUntil([&] { return worker.state == MovingElementState::IDLE; }, 120, frame);
  }
};

TEST_F(LineWorkerTest, OneCycleDeliversExactlyTheCapacityWhateverTheFrameTimes) {
  const double capacity = Line(1).ResourcesCapacity();
  ASSERT_GT(capacity, 0);
  // The frames run from smooth ones to 3.7 seconds. The silo is compared exactly, so the sum of
  // the work steps must be brought to the capacity itself and not merely close to it.
  for (double frame : {1.0 / 60.0, 1.0 / 7.0, 0.5, 1.3, 3.7}) {
    SCOPED_TRACE(frame);
    // Emptied on every pass, since the deliveries of earlier passes would otherwise add up.
    Silo(1).SetResources(0);
    ASSERT_TRUE(RunCycle(frame));
    EXPECT_EQ(Silo(1).Resources(), capacity);
    EXPECT_EQ(Worker(1).Resources(), 0);
  }
}

TEST_F(LineWorkerTest, CarriedCountGrowsWithTheWorkTimeAndLandsOnTheCapacity) {
  LineWorker& worker = Worker(1);
  const double workTime = Line(1).WorkSpeed();
  const double capacity = Line(1).ResourcesCapacity();
  worker.OnWorkerTap();
  ASSERT_TRUE(RunUntil([&] { return worker.state == MovingElementState::WORK; }, 30));
  Advance(workTime / 2);
  // Half the work time should give half the load. The 3% margin covers the frame in which work
  // begins and the size of the frame steps.
  EXPECT_NEAR(worker.Resources(), capacity / 2, capacity * 0.03);
  EXPECT_EQ(worker.state, MovingElementState::WORK);
  ASSERT_TRUE(RunUntil([&] { return worker.state == MovingElementState::MOVE_TO_PUT; }, workTime));
  // Exact, unlike the halfway check: the last step must end on the capacity whatever the earlier
  // steps added up to.
  EXPECT_EQ(worker.Resources(), capacity);
}

TEST_F(LineWorkerTest, AVeryLongFrameLandsExactlyOnTheSpotNeverPastIt) {
  LineWorker& worker = Worker(1);
  worker.OnWorkerTap();
  // One frame of 30 seconds would carry the worker past the spot if the move were not cut at its
  // target. The position is compared exactly, and the worker must have switched to WORK on
  // arrival.
  GetEngine().Step(30);
  EXPECT_EQ(worker.GetTransform().Position(), worker.getPos->Position());
  EXPECT_EQ(worker.state, MovingElementState::WORK);
}

TEST_F(LineWorkerTest, TapsRestartTheCycleOnlyFromRestOrTheWalks) {
  struct Case {
    MovingElementState from;
    bool accepted;
  };
  // The walk towards the work spot refuses taps although it is a walk too; the two walks after the
  // work accept them and send the worker back.
  const Case cases[] = {
      {MovingElementState::IDLE, true},         {MovingElementState::MOVE_TO_WORK, false},
      {MovingElementState::WORK, false},        {MovingElementState::MOVE_TO_PUT, true},
      {MovingElementState::PUT, false},         {MovingElementState::MOVE_TO_START, true},
  };
  LineWorker& worker = Worker(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(MovingElementStateName(c.from));
    worker.InitState(c.from);
    // An accepted tap leaves the flag set, so it is cleared before each case to keep the result of
    // one from leaking into the next.
    worker.workerTap = false;
    worker.OnWorkerTap();
    EXPECT_EQ(worker.workerTap, c.accepted);
    EXPECT_EQ(worker.state, c.accepted ? MovingElementState::MOVE_TO_WORK : c.from);
  }
}

TEST_F(LineWorkerTest, ATapOnABusyWorkerGoesToTheOneItOverlapsThatCanTakeIt) {
  LineWorker& front = Worker(1);
  LineWorker& behind = Worker(1, 2);
  // At level 1 the second worker is hidden, so it must be switched on by hand to take part.
  behind.Object().SetActive(true);
  // The front worker is put in a state that refuses taps and the other in one that accepts them,
  // so only the second can take a tap that is passed on.
  front.InitState(MovingElementState::MOVE_TO_WORK);
  behind.InitState(MovingElementState::MOVE_TO_START);
  const Vector3 where = front.GetTransform().Position();

  behind.GetTransform().SetPosition(where + Vector3{50, 0, 0});  // far apart: nothing happens
  front.OnWorkerTap();
  EXPECT_EQ(behind.state, MovingElementState::MOVE_TO_START);

  behind.GetTransform().SetPosition(where + Vector3{0.05f, 0, 0.1f});  // passing behind the busy one
  front.OnWorkerTap();
  EXPECT_EQ(front.state, MovingElementState::MOVE_TO_WORK);
  // The busy worker must not remember the tap as well, or one tap would start two workers.
  EXPECT_FALSE(front.workerTap);
  EXPECT_EQ(behind.state, MovingElementState::MOVE_TO_WORK);
  EXPECT_TRUE(behind.workerTap);
}

TEST_F(LineWorkerTest, ATapWhileCarryingWorksAgainAndEndsWithTheCapacityNotMore) {
  LineWorker& worker = Worker(1);
  const double capacity = Line(1).ResourcesCapacity();
  worker.OnWorkerTap();
  ASSERT_TRUE(RunUntil([&] { return worker.state == MovingElementState::MOVE_TO_PUT; }, 30));
  worker.OnWorkerTap();
  ASSERT_EQ(worker.state, MovingElementState::MOVE_TO_WORK);
  ASSERT_TRUE(RunUntil([&] { return worker.state == MovingElementState::IDLE; }, 60));
  // The load carried at the moment of the tap and the second round of work together deliver one
  // capacity, not two.
  EXPECT_EQ(Silo(1).Resources(), capacity);
}

TEST_F(LineWorkerTest, AFingerOnTheWorkerStartsItThroughTheInputDispatch) {
  LineWorker& worker = Worker(1);
  ASSERT_NE(UiManager::Instance(), nullptr);
  // A missing controller turns into a null pointer here, so the test stops at the assertion below
  // instead of reading through it.
  const AudioSource* sounds = AudioController::Instance() != nullptr ? AudioController::Instance()->effectsPlayer : nullptr;
  ASSERT_NE(sounds, nullptr);
  const auto cues = sounds->OneShotCount();
  // The tap is sent to the worker's place on the screen rather than to OnWorkerTap, so the camera
  // mapping and the search for the touched object are tested as well.
  const Vector3 screen = Camera::Main()->WorldToScreenPoint(worker.GetTransform().Position());
  GetEngine().GetInput().Tap({screen.x, screen.y});
  EXPECT_EQ(worker.state, MovingElementState::MOVE_TO_WORK);
  EXPECT_EQ(sounds->OneShotCount(), cues + 1) << "the tap is heard";
  EXPECT_EQ(sounds->LastOneShot(), "commonButton");
}

TEST_F(LineWorkerTest, WithAManagerSeatedTapsDoNothingAndTheWorkersNeverStop) {
  ManagerEntityType kind;
  kind.type = ManagerSkill::Speed;
  kind.baseBoost = 2;
  kind.workSecondsBase = 60;
  kind.rechargeSecondsBase = 300;
  // A cast to a reference throws when the seat is of another type, so the test fails here and
  // never works on the wrong object.
  BaseManager& seat = dynamic_cast<BaseManager&>(*Line(1).Manager());
  seat.SetManagerEntity(std::make_shared<ManagerEntity>(kind));
  LineWorker& worker = Worker(1);
  // No tap comes before this wait: seating the manager is enough to set the worker off.
  ASSERT_TRUE(RunUntil([&] { return worker.state == MovingElementState::MOVE_TO_WORK; }, 2));
  // Rest is a state in which a tap counts when no manager is seated, so the refusal below can only
  // come from the manager.
  worker.InitState(MovingElementState::IDLE);
  worker.OnWorkerTap();
  EXPECT_FALSE(worker.workerTap);
  // From rest it starts again by itself, cycle after cycle.
  const double capacity = Line(1).ResourcesCapacity();
  Silo(1).SetResources(0);
  Advance(60);
  // Two loads need a second cycle, which shows that the worker started again without help.
  EXPECT_GE(Silo(1).Resources(), 2 * capacity);
}

// The lines' walk speeds are read once a frame, all together when the first walker asks: a skill
// that starts between frames speeds up its line from the next frame on, whichever line walks first.
TEST_F(LineWorkerTest, EveryLineWalksAtItsSpeedAsOfTheFrame) {
  Record().levels[1].level = 1;
  Record().levels[1].isUnlocked = true;
  Load();
  ManagerEntityType kind;
  kind.type = ManagerSkill::Speed;
  kind.baseBoost = 2;
  kind.workSecondsBase = 60;
  kind.rechargeSecondsBase = 300;
  auto manager = std::make_shared<ManagerEntity>(kind);
  dynamic_cast<BaseManager&>(*Line(2).Manager()).SetManagerEntity(manager);
  LineWorker& first = Worker(1);
  LineWorker& second = Worker(2);
  ASSERT_TRUE(first.Object().ActiveInHierarchy());
  ASSERT_TRUE(second.Object().ActiveInHierarchy());
  auto walkOneFrame = [&](LineWorker& a, LineWorker& b) {
    for (LineWorker* w : {&a, &b}) {
      // Both workers are put back at the same start before each measurement. One frame must be too
      // short to reach the rest spot, because an arrival would cut the measured distance.
      w->InitState(MovingElementState::MOVE_TO_START);
      w->GetTransform().SetPosition(w->getPos->Position());  // far from the rest spot
    }
    const Vector3 a0 = a.GetTransform().Position(), b0 = b.GetTransform().Position();
    Frames(1);
    return std::pair{Vector3::Distance(a.GetTransform().Position(), a0),
                     Vector3::Distance(b.GetTransform().Position(), b0)};
  };
  const float frame = GetEngine().FrameDeltaTime();
  const float plain = Line(2).MoveSpeed();
  auto [before1, before2] = walkOneFrame(first, second);
  EXPECT_NEAR(before2, plain * frame, 1e-5);
  manager->StartSkillWork();
  const float boosted = Line(2).MoveSpeed();
  // Makes sure the boost is large enough to tell the two speeds apart; baseBoost is 2, so 1.5
  // leaves some room.
  ASSERT_GT(boosted, plain * 1.5f);
  auto [after1, after2] = walkOneFrame(first, second);
  EXPECT_NEAR(after2, boosted * frame, 1e-5);
  EXPECT_NEAR(after1, before1, 1e-6);  // line 1 keeps its own
}

TEST_F(LineWorkerTest, OnlyTheWorkersOfTheLevelAreShownAndHiddenOnesStandStill) {
  EXPECT_TRUE(Worker(1).Object().ActiveInHierarchy());
  for (int w = 2; w <= 5; ++w) EXPECT_FALSE(Worker(1, w).Object().ActiveInHierarchy()) << w;
  LineWorker& hidden = Worker(1, 2);
  // Given a walking state on purpose: a hidden worker that was still updated would move during the
  // 30 frames.
  hidden.InitState(MovingElementState::MOVE_TO_WORK);
  const Vector3 before = hidden.GetTransform().Position();
  Frames(30);
  EXPECT_EQ(hidden.GetTransform().Position(), before);
  Line(1).SetLevel(10);  // the first worker boost level
  EXPECT_TRUE(Worker(1, 2).Object().ActiveInHierarchy());
  EXPECT_FALSE(Worker(1, 3).Object().ActiveInHierarchy());
}

TEST_F(LineWorkerTest, TheCountTextAlwaysReadsAsTheNumberFormatWritesTheLoad) {
  LineWorker& worker = Worker(1);
  std::vector<double> loads;
  // Rising loads like a work step's, around every kind of rounding boundary.
  for (double v = 0; v < 3000; v += 0.37) loads.push_back(v);
  // These sit on both sides of a change: 999.49 reads 999, 999.5 reads 1000 and 1000 reads 1K;
  // 1049.99 reads 1K and 1050 reads 1.1K.
  for (double v : {999.49, 999.5, 999.51, 999.95, 1000.0, 1049.99, 1050.0, 1050.01, 999949.0, 999950.0, 1e6, 2.5e17, 2.55e17})
    loads.push_back(v);
  // At this size the last digit shown is worth 1e17, so every step of 1.7e17 must change the text.
  for (double v = 1e20; v < 1.3e20; v += 1.7e17) loads.push_back(v);
  loads.push_back(12);  // and back down, as after a drop
  loads.push_back(0);
  for (double v : loads) {
    worker.SetResources(v);
    ASSERT_EQ(worker.resourcesCountText->GetText(), MyMath::ToMyString(v)) << v;
  }
  // Past the end of a short suffix table the digits grow instead of the suffix: so does the text.
  const std::vector<std::string> table = Settings::mFloatPostfixes();
  // The table is shared, so a copy was taken above and is put back at the end. With only these two
  // entries 5e6 reads 5000K.
  Settings::mFloatPostfixes() = {"", "K"};
  for (double v = 5e6; v < 5.2e6; v += 7.3e3) {
    worker.SetResources(v);
    // A mismatch does not leave the test here, as an ASSERT would, so the table is restored even
    // after a failure.
    EXPECT_EQ(worker.resourcesCountText->GetText(), MyMath::ToMyString(v)) << v;
  }
  Settings::mFloatPostfixes() = table;
}

}  // namespace
}  // namespace corvanta::chain_test
