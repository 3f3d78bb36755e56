// The pilot grid: the first visit's two pilots, the stack made anew from the time away and its
// refill, hiring, dragging pilots (merge equal ones, swap, move), the advert refill, and where the
// grid's keys are kept.

#include <gtest/gtest.h>

#include <cmath>

#include "AirportGame.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "platform/Adverts.h"
#include "platform/AdvertsScripted.h"

namespace corvanta {
namespace {

using airport_test::AirportGame;

class PilotGridTest : public AirportGame {
 protected:
  // The airport was last closed `seconds` ago.
  void ClosedAgo(double seconds) {
    CurrentPreferences().SetString(keys::LastAirportOpenTime, Now().AddSeconds(-seconds).ToString());
  }
  int Stack() { return Grid().PilotsInStackCount(); }
};

TEST_F(PilotGridTest, AFirstVisitStartsWithTwoLevelOnePilotsAndAThirdArrivesAfter21Seconds) {
  LoadPilots();
  EXPECT_EQ(Levels(), (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Stack(), 0);
  EXPECT_EQ(AirportStorage::GetString(keys::PilotsInGrid), "[1,1,0,0,0,0,0,0,0,0,0,0]");
  EXPECT_FALSE(Cell(2).Object().ActiveSelf()) << "an empty cell is not shown";
  EXPECT_TRUE(Grid().addPilotsByAdsButton->Object().ActiveSelf());
  EXPECT_FALSE(Grid().hirePilotsButton->Object().ActiveSelf());
  Advance(19.5);
  EXPECT_EQ(Stack(), 0);
  Advance(2);
  EXPECT_EQ(Stack(), 1);
  EXPECT_EQ(Grid().pilotsInStackCountText->GetText(), "1/10");
  EXPECT_TRUE(Grid().hirePilotsButton->Object().ActiveSelf());
  Grid().hirePilotsButton->Press();
  EXPECT_EQ(Cell(2).pilot.level, 1);
  EXPECT_TRUE(Cell(2).Object().ActiveSelf());
  EXPECT_EQ(Stack(), 0);
  EXPECT_EQ(AirportStorage::GetInt(keys::PilotsInStackCount), 0);
}

TEST_F(PilotGridTest, TheStackIsMadeAnewFromTheTimeAway) {
  const struct {
    const char* what;
    double away;  // seconds; NaN: no time stored
    int stored, expected;
  } cases[] = {
      {"100 s", 100, 7, 5},  // whatever it was before
      {"an hour", 3600, 2, 10},
      {"19 s", 19, 6, 0},
      {"a clock set back", -300, 4, 0},
      {"no time stored", std::nan(""), 6, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StoreGrid({2}, {1});
    AirportStorage::SetInt(keys::PilotsInStackCount, c.stored);
    if (std::isnan(c.away)) {
      CurrentPreferences().DeleteKey(keys::LastAirportOpenTime);
    } else {
      ClosedAgo(c.away);
    }
    LoadAirport();
    EXPECT_EQ(Stack(), c.expected);
    LoadScene("Map");
  }
  // Leaving keeps the time it was closed; a stored time that does not read counts as now.
  EXPECT_EQ(CurrentPreferences().GetString(keys::LastAirportOpenTime), Now().ToString());
  CurrentPreferences().SetString(keys::LastAirportOpenTime, "yesterday");
  LoadAirport();
  EXPECT_EQ(Stack(), 0);
}

TEST_F(PilotGridTest, EqualPilotsMergeOthersSwapAndEmptyCellsTakeThePilot) {
  StoreGrid({3, 3, 3, 25, 25}, {2, 2, 1, 0, 0});
  LoadPilots();
  std::vector<int> merged;
  Connection c = Grid().OnPilotMergeLevelEvent.Subscribe([&](int level) { merged.push_back(level); });
  DragCell(0, 1);  // two level-3 pilots of type 2
  EXPECT_EQ(Levels(), (std::vector<int>{0, 4, 3, 25, 25, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Cell(1).pilot.type, 2);
  EXPECT_FALSE(Cell(0).Object().ActiveSelf());
  DragCell(2, 1);  // level 3 onto level 4: they change places
  EXPECT_EQ(Levels(), (std::vector<int>{0, 3, 4, 25, 25, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Types(), (std::vector<int>{0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  DragCell(2, 7);  // onto an empty cell: it moves there
  EXPECT_EQ(Levels(), (std::vector<int>{0, 3, 0, 25, 25, 0, 0, 4, 0, 0, 0, 0}));
  EXPECT_TRUE(Cell(7).Object().ActiveSelf());
  DragCell(3, 4);  // levels have no upper limit
  EXPECT_EQ(Cell(4).pilot.level, 26);
  EXPECT_EQ(merged, (std::vector<int>{4, 26}));
  // A short drag that ends on the pilot's own cell changes nothing, and every pilot rests in its cell.
  Drag(CellPoint(1), CellPoint(1) + Vector2{30, 20});
  EXPECT_EQ(Cell(1).pilot.level, 3);
  for (int i : {1, 4, 7}) EXPECT_LT(Vector2::Distance(Cell(i).Position(), CellPoint(i)), 0.5f) << i;
  EXPECT_EQ(AirportStorage::GetString(keys::PilotsInGrid), "[0,3,0,0,26,0,0,4,0,0,0,0]");
  EXPECT_EQ(AirportStorage::GetString(keys::PilotsInGridTypes), "[0,1,0,0,0,0,0,2,0,0,0,0]");
}

TEST_F(PilotGridTest, ALevelThreeOfAnotherTypeChangesPlacesInsteadOfMerging) {
  StoreGrid({3, 3}, {1, 2});
  LoadPilots();
  DragCell(0, 1);
  EXPECT_EQ(Levels()[0], 3);
  EXPECT_EQ(Levels()[1], 3);
  EXPECT_EQ(Types()[0], 2);
  EXPECT_EQ(Types()[1], 1);
}

TEST_F(PilotGridTest, WhileAPilotIsDraggedTheOnesItCannotMergeWithFade) {
  StoreGrid({2, 2, 3}, {0, 0, 0});
  LoadPilots();
  InputDispatcher& input = GetEngine().GetInput();
  input.Dispatch({PointerEventType::Down, CellPoint(0), 0});
  input.Dispatch({PointerEventType::Move, CellPoint(0) + Vector2{80, 0}, 0});
  EXPECT_EQ(Cell(1).animator->CurrentState(), "Idle");
  EXPECT_EQ(Cell(2).animator->CurrentState(), "MergeHide");
  EXPECT_LT(Cell(2).picture->GetColor().a, 0.5f);
  input.Dispatch({PointerEventType::Up, CellPoint(0) + Vector2{80, 0}, 0});
  Frames(1);
  EXPECT_EQ(Cell(2).animator->CurrentState(), "Idle");
  EXPECT_FLOAT_EQ(Cell(2).picture->GetColor().a, 1.0f);
}

TEST_F(PilotGridTest, HiringNeedsAPilotInTheStackAndAFreeCell) {
  StoreGrid(std::vector<int>(12, 1), std::vector<int>(12, 0));
  ClosedAgo(60);
  LoadPilots();
  ASSERT_EQ(Stack(), 3);
  Grid().HirePilot();
  EXPECT_EQ(Stack(), 3) << "a full grid spends nothing";
  DragCell(0, 1);
  Grid().HirePilot();
  EXPECT_EQ(Stack(), 2);
  EXPECT_EQ(Cell(0).pilot.level, 1);
}

TEST_F(PilotGridTest, AnAdvertWatchedToTheEndFillsTheStackToTen) {
  auto& adverts = dynamic_cast<ScriptedAdvertService&>(CurrentAdverts());
  StoreGrid({1}, {0});
  ClosedAgo(80);
  LoadPilots();
  ASSERT_EQ(Stack(), 4);
  EnsureAdvertsInitialized();
  for (AdvertResult result : {AdvertResult::Skipped, AdvertResult::Failed}) {
    adverts.SetNextResult(result);
    adverts.SetReady(std::string(Adverts::RewardedPlacement), true);
    Grid().AddManagersByAds();
    EXPECT_EQ(Stack(), 4) << AdvertResultName(result);
  }
  adverts.SetNextResult(AdvertResult::Finished);
  adverts.SetReady(std::string(Adverts::RewardedPlacement), true);
  Grid().AddManagersByAds();
  EXPECT_EQ(Stack(), 10) << "4 waiting and 10 more make 10, not 14";
  // The button is there only with an empty stack, and can be pressed only while an advert is ready.
  for (int i = 0; i < 10; ++i) Grid().HirePilot();
  ASSERT_EQ(Stack(), 0);
  EXPECT_TRUE(Grid().addPilotsByAdsButton->Object().ActiveSelf());
  adverts.SetReady(std::string(Adverts::RewardedPlacement), false);
  Advance(1.1);
  EXPECT_FALSE(Grid().addPilotsByAdsButton->Interactable());
  adverts.SetReady(std::string(Adverts::RewardedPlacement), true);
  Advance(1.1);
  EXPECT_TRUE(Grid().addPilotsByAdsButton->Interactable());
}

class PilotGridWithoutRecordTest : public AirportGame {
 protected:
  PilotGridWithoutRecordTest() : AirportGame(false) {}
};

TEST_F(PilotGridWithoutRecordTest, WithoutAPlayerRecordTheKeysLiveInTheDevicePreferences) {
  LoadAirport();
  EXPECT_EQ(CurrentPreferences().GetString(keys::PilotsInGrid), "[1,1,0,0,0,0,0,0,0,0,0,0]");
  EXPECT_EQ(CurrentPreferences().GetString(keys::AirportExpeditionsRewardsJson).rfind("{\"rewardsIndexes\":[", 0), 0u);
  // The way back without a record is the start of the game.
  EXPECT_EQ(AirportController::LastSceneName(), "");
}

TEST_F(PilotGridTest, AGridThatCannotBeReadIsLoggedAndANewPlayersPilotsAreGiven) {
  AirportStorage::SetString(keys::PilotsInGrid, "[1,2");
  PData::SetInt(keys::HardCash, 77);
  LoadAirport();
  EXPECT_EQ(ErrorsContaining("\"pilotsInGrid\" cannot be read").size(), 1u);
  EXPECT_EQ(Grid().PilotCount(), 2);
  EXPECT_EQ(PData::GetInt(keys::HardCash), 77);
}

}  // namespace
}  // namespace corvanta
