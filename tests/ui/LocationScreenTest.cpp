// The location's screen as a player reads it: panels that close from their backdrop and the back
// key, hard-cash buttons that look off while the hard cash falls short and say why a tap did
// nothing, the affordability arrows on the upgrade buttons, the upgrade panel's rows, and the
// workers' counts that never run together.

#include <gtest/gtest.h>

#include "core/ChainGame.h"
#include "core/LineUpgradeButton.h"
#include "core/OfflineIncomePanel.h"
#include "core/SceneButton.h"
#include "core/UpgradeEconomy.h"
#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/InputDispatcher.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "managers/BaseManager.h"
#include "managers/ManagerEntityTypeLoader.h"
#include "managers/ManagersController.h"
#include "managers/MergeEntity.h"
#include "managers/MergeGrid.h"
#include "managers/SlotPlacement.h"
#include "presentation/CameraMoveController.h"
#include "shop/ShopManager.h"
#include "ui/UpgradePanelAbilityElement.h"

namespace corvanta::chain_test {
namespace {

class LocationScreen : public ChainGame {
 protected:
  void LoadWith(int lines, double soft, int hard) {
    for (int i = 0; i < lines; ++i) Record().levels[static_cast<std::size_t>(i)].level = 1;
    Load();
    PlayerData::SetSoftCash(soft);
    PlayerData::SetHardCash(hard);
    Frames(1);
  }
  UiManager& Ui() { return *scene.uiManager; }
  Camera& Cam() { return *scene.cameraMoveController->mainCamera; }
  void TapWorld(const SceneObject& o) { GetEngine().GetInput().Tap(Cam().WorldToScreenPoint(o.GetTransform().Position()).XY()); }
  void TapUi(const SceneObject& o) { GetEngine().GetInput().Tap(RectTransform::ScreenRectOf(o).Center()); }
  void Back() { GetEngine().GetInput().DispatchKey(KeyCode::Escape); }
  bool Open(const SceneObject* panel) { return panel != nullptr && panel->ActiveInHierarchy(); }
  // The first slot's manager dragged onto the dismissal target.
  void DragToSale(MergeGrid& grid) {
    const Vector2 from = SlotPlacement::ScreenPoint(grid.mergeEntities[0]->Object());
    const Vector2 to = SlotPlacement::ScreenPoint(*grid.saleButton);
    InputDispatcher& input = GetEngine().GetInput();
    input.Dispatch({PointerEventType::Down, from, 0});
    for (int i = 1; i <= 6; ++i) input.Dispatch({PointerEventType::Move, from + (to - from) * (static_cast<float>(i) / 6.0f), 0});
    input.Dispatch({PointerEventType::Up, to, 0});
  }
  ManagersController& Managers() { return *ManagersController::Instance(); }
};

TEST_F(LocationScreen, TheBackdropAndTheBackKeyCloseTheTopPanel) {
  LoadWith(3, 1e6, 0);
  SceneObject* upgrade = Ui().buyLineUpgradePanel;
  TapWorld(*Holder(1).Object().FindChild("UpgradeButton"));
  ASSERT_TRUE(Open(upgrade));
  Advance(0.3);  // opened: the window has risen into its place
  // Around the window, on the dimmed backdrop: the panel closes.
  GetEngine().GetInput().Tap({540, 1880});
  Advance(0.3);
  EXPECT_FALSE(Open(upgrade));
  TapWorld(*Holder(1).Object().FindChild("UpgradeButton"));
  ASSERT_TRUE(Open(upgrade));
  // A tap on the window itself keeps it.
  TapUi(*upgrade->FindChild("Window")->FindChild("Header"));
  Advance(0.3);
  EXPECT_TRUE(Open(upgrade));
  Back();
  Advance(0.3);
  EXPECT_FALSE(Open(upgrade));

  // The manager panel: the dismissal question closes first, then the panel.
  Managers().SetManagersStackCount(2);
  Managers().OpenManagerPanel(dynamic_cast<BaseManager&>(*Line(1).manager));
  SceneObject* managers = Managers().managerControlPanel;
  ASSERT_TRUE(Open(managers));
  MergeGrid& grid = *Managers().grid;
  grid.BuyRandomManager();  // seated
  grid.BuyRandomManager();  // into the grid
  grid.mergeEntities[0]->SetLevel(2);  // above level 1: dismissing asks first
  DragToSale(grid);
  ASSERT_TRUE(Open(grid.removeManagerPanel));
  Back();
  EXPECT_FALSE(Open(grid.removeManagerPanel));
  EXPECT_FALSE(grid.mergeEntities[0]->IsEmpty()) << "kept";
  EXPECT_TRUE(Open(managers));
  DragToSale(grid);
  GetEngine().GetInput().Tap({30, 1900});  // the question's own backdrop, around its box: keep
  EXPECT_FALSE(Open(grid.removeManagerPanel));
  EXPECT_FALSE(grid.mergeEntities[0]->IsEmpty());
  Back();
  Advance(0.3);
  EXPECT_FALSE(Open(managers));
  Back();  // nothing open: nothing happens
}

TEST_F(LocationScreen, TheWelcomeBackPanelClosesByCollectingOnTheBackKey) {
  LoadWith(1, 0, 0);
  OfflineIncomePanel& offline = *OfflineIncomePanel::Instance();
  PlayerData::SetOfflineIncome(500);
  offline.Show(TimeSpan::FromMinutes(30));
  ASSERT_TRUE(offline.IsShown());
  Back();
  EXPECT_FALSE(offline.IsShown());
  EXPECT_DOUBLE_EQ(PlayerData::SoftCash(), 500);
}

TEST_F(LocationScreen, HardCashButtonsLookOffWhileShortAndATapSaysWhy) {
  LoadWith(5, 0, 3);
  LineSeller& hard = *Holder(6).hardSeller;
  ASSERT_TRUE(hard.Object().ActiveInHierarchy() || Holder(6).blockLine->ActiveInHierarchy());
  // Line 6 is blocked: pay its wait in soft cash to reach the hard-cash skip.
  PlayerData::SetSoftCash(1e9);
  Holder(6).UnlockByCash();
  SceneButton& skip = *Holder(6).unlockByHardButton;
  ASSERT_TRUE(skip.Object().ActiveInHierarchy());
  EXPECT_EQ(skip.viewRenderer->Sprite(), skip.disabledButton);
  EXPECT_TRUE(skip.Interactable()) << "a tap must still be able to say what is missing";
  TapWorld(skip.Object());
  ASSERT_TRUE(Open(Ui().noticeBlock));
  EXPECT_EQ(Ui().noticeText->GetText(), "Not enough gems: this costs " + std::to_string(Holder(6).unlockHardPrice));
  Advance(UiManager::NoticeSeconds + 0.2);
  EXPECT_FALSE(Open(Ui().noticeBlock));
  // The refusal opened the shop, where hard cash comes from; the player closes it again.
  ASSERT_TRUE(ShopManager::Instance()->IsShopOpened());
  ShopManager::Instance()->CloseShop();
  PlayerData::SetHardCash(Holder(6).unlockHardPrice);
  EXPECT_EQ(skip.viewRenderer->Sprite(), skip.activeButton);

  // The line's own hard seller, once the wait is skipped.
  TapWorld(skip.Object());
  ASSERT_TRUE(hard.Object().ActiveInHierarchy());
  EXPECT_FALSE(hard.IsButtonActive());
  EXPECT_EQ(hard.button->Sprite(), hard.disabledButton);
  TapWorld(hard.Object());
  EXPECT_EQ(Holder(6).LineLevel(), 0);
  EXPECT_TRUE(Open(Ui().noticeBlock));
  EXPECT_TRUE(ShopManager::Instance()->IsShopOpened());
  PlayerData::SetHardCash(static_cast<int>(hard.Price()));
  EXPECT_TRUE(hard.IsButtonActive());
  EXPECT_EQ(hard.button->Sprite(), hard.activeButton);
}

TEST_F(LocationScreen, UpgradeButtonsShowArrowsForWhatTheCashBuys) {
  LoadWith(1, 0, 0);
  LineController& line = Line(1);
  SceneObject& button = *Holder(1).Object().FindChild("UpgradeButton");
  SceneObject& one = *button.FindChild("Arrow1");
  SceneObject& ten = *button.FindChild("Arrow10");
  EXPECT_FALSE(one.ActiveSelf());
  EXPECT_FALSE(ten.ActiveSelf());
  PlayerData::SetSoftCash(line.PriceForUpgradeLevel(1));
  EXPECT_TRUE(one.ActiveSelf());
  EXPECT_FALSE(ten.ActiveSelf());
  PlayerData::SetSoftCash(line.PriceForUpgradeLevel(10));
  EXPECT_TRUE(one.ActiveSelf());
  EXPECT_TRUE(ten.ActiveSelf());
  // The lift's and the shop's buttons have theirs too.
  EXPECT_EQ(LiftStage().arrows.size(), 2u);
  EXPECT_EQ(Shop().arrows.size(), 2u);
}

TEST_F(LocationScreen, TheUpgradePanelNamesItsNumbersAndTheLiftsHasNoGapForWorkers) {
  LoadWith(1, 1e6, 0);
  Ui().OpenUpgradePanel(Line(1));
  EXPECT_EQ(Ui().levelText->GetText(), "Level 1");
  EXPECT_TRUE(Open(Ui().priceCoinIcon));
  auto* speed = Ui().abilitiesElements[1];
  auto* load = Ui().abilitiesElements[3];
  EXPECT_NE(speed->currentValueText->GetText().find(" m/s"), std::string::npos);
  EXPECT_NE(Ui().abilitiesElements[2]->currentValueText->GetText().find("/s"), std::string::npos);
  EXPECT_NE(load->currentValueText->GetText().find(" goods"), std::string::npos);
  const float firstRowTop = RectTransform::ScreenRectOf(Ui().abilitiesElements[0]->Object()).y;

  Ui().OpenUpgradePanel(LiftStage());
  EXPECT_FALSE(Ui().abilitiesElements[0]->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(RectTransform::ScreenRectOf(speed->Object()).y, firstRowTop) << "the rows close up";
}

TEST_F(LocationScreen, WorkersCountsSideBySideNeverRunTogether) {
  Record().levels[0].level = 400;  // five workers
  LoadWith(0, 0, 0);
  std::vector<Text*> counts;
  for (int w = 1; w <= 5; ++w) {
    LineWorker& worker = Worker(1, w);
    ASSERT_TRUE(worker.Object().ActiveInHierarchy());
    // Half a unit apart, each with a count on show.
    Vector3 at = worker.GetTransform().Position();
    at.x = 0.5f * static_cast<float>(w);
    worker.GetTransform().SetPosition(at);
    worker.resourcesCountText->Object().SetActive(true);
    worker.resourcesCountText->SetText("12.3K");
    counts.push_back(worker.resourcesCountText);
  }
  Frames(1);
  // Shown ones stand a whole count apart; the first of each group shows.
  std::vector<float> shownAt;
  for (int w = 0; w < 5; ++w)
    if (counts[static_cast<std::size_t>(w)]->GetColor().a > 0) shownAt.push_back(0.5f * static_cast<float>(w + 1));
  ASSERT_GE(shownAt.size(), 2u);
  EXPECT_FLOAT_EQ(shownAt.front(), 0.5f);
  for (std::size_t i = 1; i < shownAt.size(); ++i) EXPECT_GE(shownAt[i] - shownAt[i - 1], 1.0f);
  // At rest under the floor's upgrade button, a count stands below the button.
  const Rect button = Holder(1).Object().FindChild("UpgradeButton")->GetComponent<SpriteRenderer>()->WorldBounds();
  for (int w = 1; w <= 5; ++w) {
    const Text& count = *Worker(1, w).resourcesCountText;
    const float top = count.Object().GetTransform().Position().y - Worker(1, w).GetTransform().Position().y +
                      Worker(1, w).startPos->Position().y + static_cast<float>(count.FontSize()) * 0.01f / 2;
    EXPECT_LT(top, button.y) << "worker " << w;
  }
  // Moved apart, every count shows again.
  for (int w = 1; w <= 5; ++w) {
    Vector3 at = Worker(1, w).GetTransform().Position();
    at.x = -3.0f + 1.5f * static_cast<float>(w);
    Worker(1, w).GetTransform().SetPosition(at);
  }
  Frames(1);
  for (Text* count : counts) EXPECT_EQ(count->GetColor().a, 1.0f);
}

}  // namespace
}  // namespace corvanta::chain_test
