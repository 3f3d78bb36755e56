// Prestige in a real location scene: the panel at and below the table's end, the purchase and its
// refusals, the HUD entry around line 15, and the multiplier in every stage's capacity.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ChainGame.h"
#include "core/DesignData.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "managers/ManagerEntity.h"
#include "managers/ManagersController.h"
#include "managers/MergeEntity.h"
#include "managers/MergeGrid.h"
#include "progression/PrestigeController.h"
#include "progression/PrestigeTables.h"

namespace corvanta {
namespace {

// Runs against a real scene but with its own prices for location 0, so the expected amounts below
// do not move when the shipped table is rebalanced. Start prepares the record and loads the scene,
// and the helpers then read the panel through the scene's controller.
class PrestigeTest : public chain_test::ChainGame {
 protected:
  PrestigeTest() {
    // Six rows for location 0: level 5 closes the table.
    auto tables = std::make_unique<PrestigeTables>(*PrestigeTables::Load(DesignData::DefaultAssetDirectory() / "prestige.json"));
    // Each row is {multiplier, price}, and the row index is the prestige level. Going from level 3
    // to 4 costs row 4's 81000 and raises the multiplier from 5 to 8. Row 5 is the closing row, so
    // level 4 is the highest that can be bought.
    tables->locations[0] = {{1, 0}, {2, 3000}, {3, 9000}, {5, 27000}, {8, 81000}, {8, 1e300}};
    PrestigeTables::SetCurrent(std::move(tables));
  }

  // Location 0 with the first `lines` lines bought, at `level`, holding `cash`.
  void Start(int lines, int level, double cash) {
    const LevelData fresh(Now());
    Record() = fresh;  // copied in place: the holders of the scene still loaded keep their lines
    for (int i = 0; i < lines; ++i) {
      Record().levels[static_cast<std::size_t>(i)].level = 1;
      Record().levels[static_cast<std::size_t>(i)].isUnlocked = true;
    }
    Record().prestigeLevel = level;
    PlayerData::SetSoftCash(cash);
    // Load comes last because the scene takes its state from the record; values written afterwards
    // would not be in what the scene built.
    Load();
  }
  // Looked up through the scene on every call, so after another Start it gives the new scene's
  // controller. A reference kept from before belongs to the earlier scene.
  PrestigeController& Prestige() { return *static_cast<PrestigeController*>(scene.gameManager->prestigeController); }
  std::string TextOf(Text* text) { return text != nullptr ? text->GetText() : std::string("<none>"); }
  // Null counts as not shown, so a false result means either hidden or absent.
  static bool Shown(const SceneObject* object) { return object != nullptr && object->ActiveSelf(); }
};

TEST_F(PrestigeTest, PanelOffersTheNextLevelUntilTheTableEnds) {
  struct Case {
    int level;
    std::string next, label, newManagers;
    bool priceShown, interactable;
  };
  // The panel offers a level only while level < rows - 2. With six rows, 3 < 4 holds and 4 < 4
  // does not. The manager label for level 3 is "5": the new level 4, plus 1.
  const Case cases[] = {
      {3, "4", "Prestige", "5", true, true},       // 3 < 6 - 2: the next level is offered, and affordable
      {4, "-", "Max Level", "", false, false},     // the closing row is never offered
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Start(15, c.level, 1e6);
    PrestigeController& prestige = Prestige();
    prestige.OpenPrestigePanel();
    EXPECT_TRUE(Shown(prestige.prestigePanel));
    EXPECT_EQ(TextOf(prestige.currentPrestigeLevelText), std::to_string(c.level));
    EXPECT_EQ(TextOf(prestige.nextPrestigeLevelText), c.next);
    EXPECT_EQ(TextOf(prestige.prestigeUIPanelButtonText), c.label);
    EXPECT_EQ(Shown(prestige.priceBlock), c.priceShown);
    EXPECT_EQ(prestige.prestigeUIPanelButton->Interactable(), c.interactable);
    // The old boost is the current level's own row: row 3 holds 5 and row 4 holds 8.
    EXPECT_EQ(TextOf(prestige.oldPrestigeBoostMultiplier), c.level == 3 ? "x5" : "x8");
    if (c.priceShown) {
      EXPECT_EQ(TextOf(prestige.newPrestigeBoostMultiplier), "x8");
      EXPECT_EQ(TextOf(prestige.priceText), "81K");
    }
    // The manager label is hidden through its parent object, so the check goes to the parent and
    // not to the text itself.
    EXPECT_EQ(Shown(prestige.newManagerLevel->Object().Parent()), !c.newManagers.empty());
    if (!c.newManagers.empty()) {
      EXPECT_EQ(TextOf(prestige.newManagerLevel), c.newManagers);
    }
    // Star i is lit while i < level, so level 3 lights stars 0, 1 and 2.
    for (std::size_t i = 0; i < prestige.stars.size(); ++i) EXPECT_EQ(Shown(prestige.stars[i]), static_cast<int>(i) < c.level);
  }
}

TEST_F(PrestigeTest, BuyingResetsTheLocationPaysHardCashAndHiresAtTheNewLevelPlusOne) {
  Start(15, 0, 5000);
  // These values differ from what a reset leaves, so each check after the purchase can tell a
  // reset field from an untouched one.
  Record().liftLevel = 20;
  Record().shopLevel = 30;
  Record().liftBaseResourcesAmount = 77;
  Record().managersInStackCount = 3;
  PlayerData::SetHardCash(7);
  PlayerData::SetPlayerScore(55);
  std::vector<PrestigeResetStep> steps;
  Connection watch = GameManager::OnPrestigeResetEvent().Subscribe([&](PrestigeResetStep step) { steps.push_back(step); });
  // Starts at -1, a value no level has, so an event that was not raised is told apart from one
  // raised with a level.
  double raised = -1;
  Connection level = Prestige().OnPrestigeLevelChange.Subscribe([&](double value) { raised = value; });

  ASSERT_TRUE(Prestige().BuyPrestige());
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Record().prestigeLevel, 1);
  EXPECT_EQ(PlayerData::SoftCash(), 0) << "the 2 000 left over after the price are lost with the reset";
  // The 7 held before plus a reward of 100.
  EXPECT_EQ(PlayerData::HardCash(), 107);
  EXPECT_EQ(PlayerData::PlayerScore(), 0);
  EXPECT_GT(PlayerData::PrestigeScore(), 0);
  EXPECT_EQ(Record().levels[0].level, 1);
  for (int line = 2; line <= 30; ++line) EXPECT_EQ(Record().levels[static_cast<std::size_t>(line - 1)].level, 0) << line;
  // The first line of each group of five after the first group has to be locked again, not merely
  // set back to level 0.
  for (int blocked : {6, 11, 16, 21, 26}) EXPECT_FALSE(Record().levels[static_cast<std::size_t>(blocked - 1)].isUnlocked) << blocked;
  EXPECT_EQ(Record().liftLevel, 1);
  EXPECT_EQ(Record().shopLevel, 1);
  EXPECT_EQ(Record().liftBaseResourcesAmount, 0);
  EXPECT_EQ(Record().managersInStackCount, 3) << "the stack is kept";
  EXPECT_EQ(Record().resPerSecond, 0);
  // Compared as a whole list, so a missing, repeated or reordered step fails.
  EXPECT_EQ(steps, (std::vector<PrestigeResetStep>{PrestigeResetStep::ManagerGrid, PrestigeResetStep::Achievements}));
  EXPECT_TRUE(GetEngine().GetSceneManager().IsLoading()) << "the way back is the loading scene";

  // A manager hired from now on starts at the new level + 1.
  MergeGrid* grid = ManagersController::Instance()->grid;
  ASSERT_NE(grid, nullptr);
  grid->BuyRandomManager();
  // Stays 0 when every slot is empty, so a hire that did not happen fails the check below as well.
  int hired = 0;
  for (MergeEntity* slot : grid->MergeEntities())
    if (!slot->IsEmpty()) hired = slot->ManagerEntity()->Level();
  EXPECT_EQ(hired, 2);
}

TEST_F(PrestigeTest, PurchaseIsRefusedWithoutTheNextPriceOrAtTheLastRow) {
  struct Case {
    int level;
    double cash;
  };
  // 2999 is one short of the 3000 for level 1. In the second case the cash exceeds even the
  // closing row's 1e300, so only the end of the table can be the reason for the refusal.
  for (const Case& c : {Case{0, 2999}, Case{5, 1e301}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Start(15, c.level, c.cash);
    PlayerData::SetHardCash(7);
    EXPECT_FALSE(Prestige().prestigeUIPanelButton->Interactable());
    EXPECT_FALSE(Prestige().BuyPrestige());
    EXPECT_EQ(Record().prestigeLevel, c.level);
    EXPECT_EQ(PlayerData::SoftCash(), c.cash);
    EXPECT_EQ(PlayerData::HardCash(), 7);
    EXPECT_EQ(Record().levels[14].level, 1);
    EXPECT_FALSE(GetEngine().GetSceneManager().IsLoading());
  }
}

TEST_F(PrestigeTest, HudEntryShowsFromLineFifteenAndAlwaysAfterThePrestige) {
  // One line short of the fifteen the entry needs, with enough cash for the tap below to buy the
  // next one.
  Start(14, 0, 1e30);
  EXPECT_FALSE(Shown(Prestige().uiPrestigeBlock));
  Holder(15).seller->OnSellerTap();
  EXPECT_EQ(Record().levels[14].level, 1);
  // Checked without a reload: the purchase itself has to bring the entry up.
  EXPECT_TRUE(Shown(Prestige().uiPrestigeBlock));

  // Only three lines are owned here, so the entry can be visible only because of prestige level 1.
  Start(3, 1, 0);
  EXPECT_TRUE(Shown(Prestige().uiPrestigeBlock)) << "after the first prestige the entry stays";
}

TEST_F(PrestigeTest, MultiplierTwoDoublesEveryStagesCapacity) {
  Record().levels[0].level = 40;
  Record().levels[4].level = 12;
  Record().liftLevel = 15;
  Record().shopLevel = 25;
  Load();
  const std::vector<BaseController*> stages{&Line(1), &Line(5), &LiftStage(), &Shop()};
  // Capacities at prestige level 0, whose multiplier is 1, serve as the baseline. They are copied
  // as numbers because the stages they come from belong to the scene that the next Load replaces.
  std::vector<double> plain, clear;
  for (BaseController* stage : stages) {
    plain.push_back(stage->resourcesCapacity);
    clear.push_back(stage->ResourceCapacityClear());
  }
  Record().prestigeLevel = 1;  // multiplier 2 in this table
  Load();
  // The stages are looked up again after the reload, in the same order as before, so index i
  // compares a stage with its own baseline.
  const std::vector<BaseController*> again{&Line(1), &Line(5), &LiftStage(), &Shop()};
  for (std::size_t i = 0; i < again.size(); ++i) {
    EXPECT_DOUBLE_EQ(again[i]->resourcesCapacity, 2 * plain[i]) << i;
    EXPECT_DOUBLE_EQ(again[i]->ResourceCapacityClear(), 2 * clear[i]) << i;
  }
}

}  // namespace
}  // namespace corvanta
