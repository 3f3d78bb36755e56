// The manager panel: hiring from the stack, dragging managers between slots and the seat, merging,
// swapping, the sale with its confirmation, and the grid's record.

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Text.h"
#include "managers/ManagerGridRecord.h"
#include "managers/ManagersScene.h"
#include "platform/Adverts.h"
#include "platform/AdvertsScripted.h"

namespace corvanta {
namespace {

using managers_test::ManagersScene;

// Tests place managers directly with Put or on a seat, then act through drags or the panel's
// methods, so a case does not depend on which manager a random hire brings.
class MergeGridTest : public ManagersScene {
 protected:
  // Replaces whatever the slot held and leaves the stack untouched.
  void Put(int slot, ManagerSkill skill, int level) { Slot(slot).SetManagerEntity(Make(skill, level), AnimationState::Idle); }
  // Gives an empty text both for a record that was never written and for one written from an empty
  // grid.
  std::string GridRecord() { return Record().managersInGridJson.value_or(""); }
};

TEST_F(MergeGridTest, HiringSeatsAnEmptySeatFirstThenFillsTheGridAndSpendsTheStack) {
  Record().managersInStackCount = 3;
  Load();
  // The panel has to be open on a seat before hiring, because the first hire goes to that seat.
  OpenPanel(*lineSeat);
  panel.grid->BuyRandomManager();
  ASSERT_NE(lineSeat->ManagerEntity(), nullptr) << "the open, empty seat takes the first hire";
  EXPECT_EQ(lineSeat->ManagerLevel(), 1);
  EXPECT_TRUE(lineSeat->SkillUseAvailable());
  EXPECT_FALSE(Record().levels[0].managerJson.value_or("").empty());
  panel.grid->BuyRandomManager();
  EXPECT_FALSE(Slot(0).IsEmpty());
  EXPECT_EQ(panel.controller->ManagersStackCount(), 1);
  // Two managers were hired, but the first sits on the seat and is not part of the grid's record.
  EXPECT_EQ(ManagerGridRecord::Parse(GridRecord(), ";").entries.size(), 1u);
}

TEST_F(MergeGridTest, HiringDoesNothingWithoutStackOrRoom) {
  Record().managersInStackCount = 0;
  Load();
  OpenPanel(*lineSeat);
  panel.grid->BuyRandomManager();
  EXPECT_EQ(lineSeat->ManagerEntity(), nullptr);

  // With the seat taken, the slots full and two managers waiting, room is the one thing missing.
  // An empty seat would let the hire succeed.
  lineSeat->SetManagerEntity(Make(ManagerSkill::Speed, 1));
  for (int i = 0; i < ManagersPanel::SlotCount; ++i) Put(i, ManagerSkill::Work, 1);
  panel.controller->SetManagersStackCount(2);
  panel.grid->BuyRandomManager();
  EXPECT_EQ(panel.controller->ManagersStackCount(), 2) << "a full grid under a taken seat spends nothing";
}

TEST_F(MergeGridTest, HiredLevelFollowsThePrestigeLevel) {
  for (auto [prestige, level] : {std::pair{2, 3}, {8, 9}}) {
    Record().prestigeLevel = prestige;
    Record().managersInStackCount = 1;
    // The scene is loaded on the first pass; the second reuses it with a new prestige level and a
    // refilled stack.
    if (panel.controller == nullptr) Load();
    panel.controller->SetManagersStackCount(1);
    OpenPanel(*lineSeat);
    // The seat still holds the manager of the previous pass. Emptying it makes the next hire land
    // there again, where its level is read.
    lineSeat->SetManagerEntity(nullptr);
    panel.grid->BuyRandomManager();
    EXPECT_EQ(lineSeat->ManagerLevel(), level) << "prestige " << prestige;
  }
}

TEST_F(MergeGridTest, DraggingOntoAnEqualManagerMergesItOneLevelUpAndReady) {
  Load();
  OpenPanel(*shopSeat);
  Put(0, ManagerSkill::Speed, 3);
  Put(5, ManagerSkill::Speed, 3);
  // The target is put to work first, so the Ready state checked below must come from the merge and
  // not from the manager it started with.
  Slot(5).ManagerEntity()->StartSkillWork(Now());
  std::vector<double> merged;
  Connection c = panel.grid->OnManagerMergeLevelEvent.Subscribe([&](double level) { merged.push_back(level); });
  Drag(SlotPoint(0), SlotPoint(5));
  EXPECT_TRUE(Slot(0).IsEmpty());
  ASSERT_FALSE(Slot(5).IsEmpty());
  EXPECT_EQ(Slot(5).Level(), 4);
  EXPECT_EQ(Slot(5).ManagerEntity()->State(Now()), ManagerSkillState::Ready);
  EXPECT_EQ(merged, std::vector<double>{4});
  // The piece names slot 5, the kind, a time, a flag and level 4. The time can be compared as text
  // because the clock does not move during the drag.
  EXPECT_EQ(GridRecord(), "5,Speed," + Now().ToString() + ",False,4;");
  EXPECT_LT(Vector2::Distance(SlotPoint(0), Slot(0).RootPosition()), 0.01f) << "the dragged slot is back in its place";
}

TEST_F(MergeGridTest, UnequalOrTopLevelManagersSwapAndEmptySlotsTakeTheManager) {
  Load();
  OpenPanel(*shopSeat);
  struct Case {
    ManagerSkill a;
    int levelA;
    ManagerSkill b;
    int levelB;
  };
  // Two level 9 managers cannot go higher, so both slots stay filled at level 9. The other pairs
  // differ in level or in kind, which makes the exchange visible.
  for (Case c : {Case{ManagerSkill::Speed, 9, ManagerSkill::Speed, 9}, {ManagerSkill::Speed, 3, ManagerSkill::Speed, 4},
                 {ManagerSkill::Work, 2, ManagerSkill::Cost, 2}}) {
    Put(1, c.a, c.levelA);
    Put(2, c.b, c.levelB);
    Drag(SlotPoint(1), SlotPoint(2));
    EXPECT_EQ(Slot(1).ManagerEntity()->Skill(), c.b);
    EXPECT_EQ(Slot(1).Level(), c.levelB);
    EXPECT_EQ(Slot(2).ManagerEntity()->Skill(), c.a);
    EXPECT_EQ(Slot(2).Level(), c.levelA);
  }
  // Slot 3 is emptied explicitly so that the drop is a plain move. Slot 2 holds the level 2 Work
  // manager from the last swap.
  Slot(3).Free();
  Drag(SlotPoint(2), SlotPoint(3));
  EXPECT_TRUE(Slot(2).IsEmpty());
  EXPECT_FALSE(Slot(3).IsEmpty());
}

TEST_F(MergeGridTest, DroppingOnTheSeatSeatsAndDroppingTheSeatViewOnASlotUnseats) {
  Load();
  OpenPanel(*liftSeat);
  Put(4, ManagerSkill::Capacity, 2);
  Drag(SlotPoint(4), SeatPoint());
  EXPECT_TRUE(Slot(4).IsEmpty());
  ASSERT_NE(liftSeat->ManagerEntity(), nullptr);
  EXPECT_EQ(liftSeat->SkillType(), ManagerSkill::Capacity);
  EXPECT_EQ(Record().liftManagerStringJson.value_or("").substr(0, 2), "4,");

  Drag(SeatPoint(), SlotPoint(7));
  EXPECT_EQ(liftSeat->ManagerEntity(), nullptr);
  // Unseating writes an empty text; an optional without a value would not equal it.
  EXPECT_EQ(Record().liftManagerStringJson, "");
  ASSERT_FALSE(Slot(7).IsEmpty());
  EXPECT_EQ(Slot(7).ManagerEntity()->Skill(), ManagerSkill::Capacity);
  // The seat picture has to return to its own place after the drop, just as a dragged slot does.
  EXPECT_LT(Vector2::Distance(SeatPoint(), panel.seatView->RootPosition()), 0.01f);
}

TEST_F(MergeGridTest, SeatMergesWithAnEqualManagerAndExchangesWithAnother) {
  Load();
  OpenPanel(*liftSeat);
  liftSeat->SetManagerEntity(Make(ManagerSkill::Work, 2));
  // The seat was filled behind the panel's back while it was open, so the picture must be told
  // about the manager before it can be dragged.
  panel.seatView->ShowSeatManager(liftSeat->ManagerEntity());
  Put(0, ManagerSkill::Work, 2);
  Drag(SlotPoint(0), SeatPoint());
  EXPECT_TRUE(Slot(0).IsEmpty());
  EXPECT_EQ(liftSeat->ManagerLevel(), 3);
  // The saved text ends with the level, so its last character shows that the merge to level 3 was
  // saved as well.
  EXPECT_EQ(Record().liftManagerStringJson.value_or("").back(), '3');

  // The seat now holds the merged Work manager of level 3, which differs in kind from this one, so
  // the two change places and the Work manager turns up in slot 1.
  Put(1, ManagerSkill::Cost, 5);
  Drag(SlotPoint(1), SeatPoint());
  EXPECT_EQ(liftSeat->SkillType(), ManagerSkill::Cost);
  ASSERT_FALSE(Slot(1).IsEmpty());
  EXPECT_EQ(Slot(1).ManagerEntity()->Skill(), ManagerSkill::Work);
  EXPECT_EQ(Slot(1).Level(), 3);
}

TEST_F(MergeGridTest, SaleDiscardsLevelOneAtOnceAndAsksAboveIt) {
  Load();
  OpenPanel(*shopSeat);
  Put(0, ManagerSkill::Speed, 1);
  Drag(SlotPoint(0), SalePoint());
  EXPECT_TRUE(Slot(0).IsEmpty());
  EXPECT_FALSE(panel.grid->removeManagerPanel->ActiveSelf());

  Put(1, ManagerSkill::Speed, 4);
  Drag(SlotPoint(1), SalePoint());
  // Above level 1 the drop merely opens the question; the slot keeps its manager until one of the
  // two answers is given.
  EXPECT_TRUE(panel.grid->removeManagerPanel->ActiveSelf());
  EXPECT_FALSE(Slot(1).IsEmpty());
  panel.grid->CloseAndNotRemoveManager();
  EXPECT_FALSE(Slot(1).IsEmpty()) << "kept";
  EXPECT_LT(Vector2::Distance(SlotPoint(1), Slot(1).RootPosition()), 0.01f);

  // Refusing left the manager in its slot, so the same drag asks a second time and this time the
  // sale is confirmed.
  Drag(SlotPoint(1), SalePoint());
  panel.grid->RemoveCurrentMangerEntity();
  EXPECT_TRUE(Slot(1).IsEmpty());
  EXPECT_EQ(GridRecord(), "");
}

TEST_F(MergeGridTest, SellingTheSeatViewEmptiesTheSeat) {
  Load();
  OpenPanel(*lineSeat);
  lineSeat->SetManagerEntity(Make(ManagerSkill::Speed, 2));
  panel.seatView->ShowSeatManager(lineSeat->ManagerEntity());
  Drag(SeatPoint(), SalePoint());
  ASSERT_TRUE(panel.grid->removeManagerPanel->ActiveSelf());
  panel.grid->RemoveCurrentMangerEntity();
  EXPECT_EQ(lineSeat->ManagerEntity(), nullptr);
  // The line seat's saver action from BuildScene carries the change into the record, where an
  // empty text stands for an empty seat.
  EXPECT_EQ(Record().levels[0].managerJson, "");
}

TEST_F(MergeGridTest, RestoresTheGridRecordSkippingDamagedPieces) {
  // Slot 0 is a sound piece, slot 2 lacks fields, slot 3 has an unreadable time and 40 lies
  // outside the grid. Slot 5 asks for level 12, which is cut to 9, and its time passed ten seconds
  // ago.
  Record().managersInGridJson = "0,Speed," + Now().ToString() + ",False,3;" + "2,Speed,garbage;" +
                                "3,Work,not a date,True,2;" + "40,Cost," + Now().ToString() + ",False,1;" + "5,Cost," +
                                Now().AddSeconds(-10).ToString() + ",True,12;";
  Load();
  EXPECT_EQ(Slot(0).Level(), 3);
  EXPECT_TRUE(Slot(2).IsEmpty());
  EXPECT_EQ(Slot(3).ManagerEntity()->State(Now()), ManagerSkillState::Ready) << "an unreadable end time restores ready";
  EXPECT_EQ(Slot(5).Level(), 9);
  EXPECT_EQ(Slot(5).ManagerEntity()->State(Now()), ManagerSkillState::Recharging) << "the restore rule ran";
  EXPECT_EQ(ErrorsContaining("grid record").size(), 2u);
}

// Every restored slot rewrites the record, so it holds what the grid holds; a slot listed twice
// takes the later piece.
TEST_F(MergeGridTest, RestoringRewritesTheRecordAndTheLaterPieceOfASlotWins) {
  Record().managersInGridJson = "1,Speed," + Now().ToString() + ",False,3;" + "1,Work," + Now().ToString() + ",False,2;" +
                                "4,Cost,garbage;";
  Load();
  ASSERT_FALSE(Slot(1).IsEmpty());
  EXPECT_EQ(Slot(1).ManagerEntity()->Skill(), ManagerSkill::Work);
  EXPECT_EQ(Slot(1).Level(), 2);
  EXPECT_TRUE(Slot(4).IsEmpty());
  // Every slot is listed in grid order, empty ones too, because Format gets bare pointers and has
  // nothing but the position to tell the slot number.
  std::vector<const ManagerEntity*> slots;
  for (const MergeEntity* slot : panel.grid->mergeEntities) slots.push_back(slot->ManagerEntity().get());
  EXPECT_EQ(Record().managersInGridJson, ManagerGridRecord::Format(slots, panel.grid->saveDelimeter));
}

TEST_F(MergeGridTest, StackRefillsForTheTimeAwayAndThenEveryThirtyOneSeconds) {
  Record().managersInStackCount = 1;
  // 100 s away makes three managers at one per 30 s, so the single one waiting becomes four.
  Record().lastGameTimeOfflineCash = Now().AddSeconds(-100);
  Load();
  EXPECT_EQ(panel.controller->ManagersStackCount(), 4);
  EXPECT_EQ(panel.controller->managersCountText->GetText(), "4/5");
  // Half a second more than the 31 s needed, so the fifth manager has arrived however the last
  // tick falls.
  Advance(31.5, 0.5);
  EXPECT_EQ(panel.controller->ManagersStackCount(), 5);
  Advance(40, 0.5);
  EXPECT_EQ(panel.controller->ManagersStackCount(), 5);
  EXPECT_EQ(panel.controller->NextTickCounter(), 0);
  // While managers are waiting the hire button shows; the advert button takes its place when the
  // stack is empty.
  EXPECT_TRUE(panel.controller->hireManager->Object().ActiveSelf());
  EXPECT_FALSE(panel.controller->addManagersByAds->Object().ActiveSelf());
}

// The only catch-up is the one before the first frame, from the start of the offline period: a
// pause brings nobody (the next start counts that time), and nothing is counted twice.
TEST_F(MergeGridTest, APauseBringsNoManagersTheStartAlone) {
  Record().managersInStackCount = 1;
  // The period starts now, so the load itself adds nobody and any later change would come from the
  // pause.
  Record().lastGameTimeOfflineCash = Now();
  Load();
  ASSERT_EQ(panel.controller->ManagersStackCount(), 1);
  GetEngine().SendApplicationPause(true);
  // Two minutes would be worth four managers if the return from the pause counted them.
  SetLocalNow(Now().AddMinutes(2));
  GetEngine().SendApplicationPause(false);
  Frames(1);
  EXPECT_EQ(panel.controller->ManagersStackCount(), 1);
}

TEST_F(MergeGridTest, AdvertRefillsTheStackToTenOnlyWhenWatchedToTheEnd) {
  Record().managersInStackCount = 0;
  Load();
  EXPECT_TRUE(panel.controller->addManagersByAds->Object().ActiveSelf());
  // A cast to a reference throws when another advert service is installed, so the test fails here
  // and not on a null pointer later.
  ScriptedAdvertService& adverts = dynamic_cast<ScriptedAdvertService&>(CurrentAdverts());
  EnsureAdvertsInitialized();
  for (AdvertResult result : {AdvertResult::Skipped, AdvertResult::Failed}) {
    // Result and readiness are scripted anew before each attempt, so the refused attempts and the
    // paid one differ in the result alone.
    adverts.SetNextResult(result);
    adverts.SetReady(std::string(Adverts::RewardedPlacement), true);
    panel.controller->AddManagersByAds();
    EXPECT_EQ(panel.controller->ManagersStackCount(), 0) << AdvertResultName(result);
  }
  adverts.SetNextResult(AdvertResult::Finished);
  adverts.SetReady(std::string(Adverts::RewardedPlacement), true);
  panel.controller->AddManagersByAds();
  // The advert goes past the five that waiting can reach, which is why the text reads ten out of
  // five.
  EXPECT_EQ(panel.controller->ManagersStackCount(), 10);
  EXPECT_EQ(panel.controller->managersCountText->GetText(), "10/5");
}

}  // namespace
}  // namespace corvanta
