// The UI manager: counters, the booster strip, the upgrade panel with its step tabs, prices and
// hard prize, animated closing, the settings panel and the scene buttons.

#include <gtest/gtest.h>

#include "core/MyMath.h"
#include "core/SceneButton.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "managers/ManagersScene.h"
#include "ui/UpgradePanelAbilityElement.h"

namespace corvanta {
namespace {

using managers_test::ManagersScene;

// Runs on the scene that ManagersScene builds. The helpers drive the overlay as a player would, by
// tapping at screen positions, so a test that uses them also covers the path from input to
// handler.
class UiManagerTest : public ManagersScene {
 protected:
  UiManager& Ui() { return *overlay.ui; }
  // Taps the centre of the object's screen rectangle through the engine's input instead of calling
  // the handler, so layout and hit testing have to work too.
  void TapUi(const SceneObject& object) {
    const Rect r = RectTransform::ScreenRectOf(object);
    GetEngine().GetInput().Tap({r.x + r.width / 2, r.y + r.height / 2});
  }
  void TapTab(int index) { TapUi(Ui().toggles[static_cast<std::size_t>(index)]->Object()); }
  std::string TextOf(const Text* text) { return text != nullptr ? text->GetText() : "<none>"; }
};

// A plain TEST with only a bare Runtime in scope: no scene is loaded, so the static query has no
// manager to ask and must fall back to true.
TEST(UiManagerStatic, WithoutAUiManagerEveryTapCountsAsOnAPanel) {
  Runtime runtime;
  RuntimeScope scope(runtime);
  EXPECT_TRUE(UiManager::IsAnyUiOrPanel());
}

// Whole values lose the decimal point (3 gives "x3"), and values below one lose the leading zero
// (0.5 gives "x.5").
TEST(BoosterViewIcon, MultiplierTextHasAtMostOneDecimal) {
  // 2.05f is 2.0499999523...: rounded to a float's 7 digits first, it shows its second decimal's half.
  for (auto [value, text] :
       {std::pair{1.5f, "x1.5"}, {3.0f, "x3"}, {1.0f, "x1"}, {2.0f, "x2"}, {0.5f, "x.5"}, {2.05f, "x2.1"}}) {
    EXPECT_EQ(BoosterViewIcon::MultiplierText(value), text) << value;
  }
}

TEST_F(UiManagerTest, CountersFollowTheCurrencies) {
  Load();
  PlayerData::SetSoftCash(1234);
  PlayerData::SetHardCash(75);
  // Nothing is refreshed between the setter and this read, so the setter itself must reach the
  // counters. 1234 is shortened to thousands with one decimal, while 75 stays as it is.
  EXPECT_EQ(TextOf(Ui().cashTexts[0]), "1.2K");
  EXPECT_EQ(TextOf(Ui().hardCashTexts[0]), "75");
  // 2.05 and 1.15 lie a hair below their halves in binary; the counter rounds their 15 digits.
  PlayerData::SetSoftCash(2050);
  EXPECT_EQ(TextOf(Ui().cashTexts[0]), "2.1K");
  PlayerData::SetSoftCash(1150);
  EXPECT_EQ(TextOf(Ui().cashTexts[0]), "1.2K");
}

TEST_F(UiManagerTest, BoosterStripShowsOnlyWhileABoostRuns) {
  // The booster is registered before Load but not activated, so the scene starts with a known,
  // idle boost and the strip hidden.
  GameBooster& cash = boosters.emplace_back();
  cash.boosterName = cash.boosterSaveName = "TestCash";
  cash.type = BoosterType::CASH;
  cash.boostAmount = 2;
  cash.useTimeMins = 30;
  Load();
  EXPECT_FALSE(Ui().topBoostersViewMenu->ActiveSelf()) << "all four at 1";
  cash.ActivateBooster();
  EXPECT_TRUE(Ui().topBoostersViewMenu->ActiveSelf());
  EXPECT_EQ(TextOf(Ui().icons[0].textValue), "x2");
  EXPECT_EQ(Ui().icons[0].iconView->Sprite(), Ui().icons[0].enabled);
  // The strip appears as a whole: icons whose multiplier is still 1 stay in it with their disabled
  // sprite.
  EXPECT_EQ(TextOf(Ui().icons[1].textValue), "x1");
  EXPECT_EQ(Ui().icons[1].iconView->Sprite(), Ui().icons[1].disabled);
  cash.DeactivateBooster();
  EXPECT_FALSE(Ui().topBoostersViewMenu->ActiveSelf());
}

TEST_F(UiManagerTest, StepTabsStopAtTheMaximumLevel) {
  Load();
  PlayerData::SetSoftCash(1e12);
  line->level = 498;
  Ui().OpenUpgradePanel(*line);
  struct Case {
    int tab;
    int step;
  };
  // From level 498 the cap of 500 leaves two levels, so tabs 1, 2 and 3 all shrink to a step of 2,
  // while tab 0 keeps its step of 1.
  for (Case c : {Case{1, 2}, {0, 1}, {2, 2}, {3, 2}}) {
    TapTab(c.tab);
    EXPECT_EQ(line->CurrentUpgradeModX, c.step) << "tab " << c.tab;
    EXPECT_TRUE(Ui().toggles[static_cast<std::size_t>(c.tab)]->IsOn());
    // Three tabs share the step 2 here, so the step alone can't tell the maximum tab from the
    // others; this flag does.
    EXPECT_EQ(line->IsMaxTabActive, c.tab == 3);
  }
  TapTab(3);
  EXPECT_TRUE(Ui().toggles[3]->IsOn()) << "the chosen tab stays chosen when tapped again";
  EXPECT_EQ(TextOf(Ui().onButtonText), "Level Up x2");
}

TEST_F(UiManagerTest, MaximumLevelShowsNothingLeftToBuy) {
  Load();
  PlayerData::SetSoftCash(1e12);
  line->level = 500;
  Ui().OpenUpgradePanel(*line);
  EXPECT_EQ(TextOf(Ui().onButtonText), "---------");
  EXPECT_EQ(TextOf(Ui().priceText), "Max Level");
  EXPECT_EQ(TextOf(Ui().boostSliderText), "Max Level");
  EXPECT_EQ(TextOf(Ui().hardPrizeText), "");
  EXPECT_FALSE(Ui().upgradeButton->Interactable());
  EXPECT_FALSE(Ui().nextLevelBoosthardIcon->ActiveSelf());
  const int before = line->level;
  // Calls the purchase directly, past the disabled button, to show that the purchase itself
  // refuses at the cap.
  Ui().BuyCurrentLineUpgrade();
  EXPECT_EQ(line->level, before);
}

TEST_F(UiManagerTest, StepCrossingTwoBoostLevelsShowsAndPaysTheHardPrize) {
  Load();
  PlayerData::SetSoftCash(1e12);
  PlayerData::SetHardCash(0);
  struct Case {
    BaseController* stage;
    int level;
    const char* prize;
  };
  // Tab 2 is the x50 step: the line goes from 24 to 74 and the lift from 5 to 55, and the label
  // shows the summed prize of the boost levels passed. The lift must come last, because the
  // purchase below uses the panel and step this loop leaves open.
  for (Case c : {Case{line, 24, "+4"}, {lift, 5, "+20"}}) {
    // Unchecked cast, so each stage listed above must really be a TestStage. The level is set
    // before the panel opens on it.
    static_cast<managers_test::TestStage*>(c.stage)->level = c.level;
    Ui().OpenUpgradePanel(*c.stage);
    TapTab(2);
    EXPECT_EQ(TextOf(Ui().hardPrizeText), c.prize) << c.stage->ControllerName();
  }
  // Buying the lift's x50 pays the prize and the price shown.
  const double price = lift->PriceForUpgradeLevel(50);
  EXPECT_EQ(TextOf(Ui().priceText), MyMath::ToMyString(price));
  Ui().BuyCurrentLineUpgrade();
  EXPECT_EQ(lift->level, 55);
  EXPECT_EQ(PlayerData::HardCash(), 20);
  EXPECT_DOUBLE_EQ(PlayerData::SoftCash(), 1e12 - price);
}

TEST_F(UiManagerTest, UpgradeIsRefusedWhenTheCashNoLongerCoversIt) {
  Load();
  PlayerData::SetSoftCash(150);  // level 2 costs 200 on the test stage
  line->level = 1;
  Ui().OpenUpgradePanel(*line);
  TapTab(0);
  EXPECT_FALSE(Ui().upgradeButton->Interactable());
  // A direct call skips the disabled button; the purchase must check the cash itself and leave
  // both level and cash untouched.
  Ui().BuyCurrentLineUpgrade();
  EXPECT_EQ(line->level, 1);
  EXPECT_DOUBLE_EQ(PlayerData::SoftCash(), 150);
  // The panel stays open while the cash rises, so the button has to react to the change without
  // being reopened. The tap then spends 200 of the 250, leaving 50.
  PlayerData::SetSoftCash(250);
  EXPECT_TRUE(Ui().upgradeButton->Interactable()) << "the button follows the cash";
  TapUi(Ui().upgradeButton->Object());
  EXPECT_EQ(line->level, 2);
  EXPECT_DOUBLE_EQ(PlayerData::SoftCash(), 50);
}

TEST_F(UiManagerTest, RowsHighlightTheWorkingSkill) {
  Load();
  PlayerData::SetSoftCash(0);
  lineSeat->SetManagerEntity(Make(ManagerSkill::Capacity, 1));
  lineSeat->StartSkill();
  Ui().OpenUpgradePanel(*line);
  const auto& rows = Ui().abilitiesElements;
  // With the capacity skill running, row 3 turns yellow and row 1 stays white.
  EXPECT_EQ(rows[3]->currentValueText->GetColor(), (Color{1.0f, 0.92f, 0.016f, 1.0f}));
  EXPECT_EQ(rows[1]->currentValueText->GetColor(), Color::White());
  // The same row objects serve every stage, so opening the panel on another stage has to hide rows
  // that don't apply to it.
  Ui().OpenUpgradePanel(*lift);
  EXPECT_FALSE(rows[0]->Object().ActiveSelf()) << "the lift has no workers row";
}

TEST_F(UiManagerTest, ClosingAPanelAnimatesAndASecondCloseMeanwhileIsIgnored) {
  Load();
  Ui().OpenUpgradePanel(*line);
  // Activated directly, so that two panels are open at once and the second close has a target of
  // its own.
  overlay.settingsPanel->SetActive(true);
  Animator* settingsAnimator = overlay.settingsPanel->GetComponent<Animator>();
  ASSERT_TRUE(UiManager::IsAnyUiOrPanel());
  Ui().CloseUpgradePanel();
  Ui().ClosePanel(settingsAnimator);
  EXPECT_TRUE(Ui().buyLineUpgradePanel->ActiveSelf()) << "closing takes 1/6 s";
  EXPECT_TRUE(Ui().buyLineUpgradePanelAnimator->GetBool("close"));
  // 0.2 s is just past the closing time of 1/6 s (about 0.167 s), so the first close has finished
  // and closing is possible again.
  Advance(0.2);
  EXPECT_FALSE(Ui().buyLineUpgradePanel->ActiveSelf());
  EXPECT_TRUE(overlay.settingsPanel->ActiveSelf()) << "the second close was ignored";
  Ui().ClosePanel(settingsAnimator);
  Advance(0.2);
  EXPECT_FALSE(UiManager::IsAnyUiOrPanel());
}

TEST_F(UiManagerTest, SettingsPanelOffersSignInOrSignOut) {
  Load();
  PlayerData::SetIsFacebookLogInIsInUse(true);
  Ui().OpenSettingsPanel();
  EXPECT_TRUE(overlay.settingsPanel->ActiveSelf());
  EXPECT_TRUE(Ui().logoutButton->Object().ActiveSelf());
  EXPECT_FALSE(Ui().loginButton->Object().ActiveSelf());
  EXPECT_FALSE(Ui().newGameButton->Object().ActiveSelf());
  // Hidden directly, without the closing animation, so the next check sees only whether
  // OpenSettingsPanel shows it again.
  overlay.settingsPanel->SetActive(false);
  PData::SetBool("IsTutorialDone3", false);
  Ui().OpenSettingsPanel();
  EXPECT_FALSE(overlay.settingsPanel->ActiveSelf()) << "not during the tutorial";
}

TEST_F(UiManagerTest, SceneButtonWorksOnlyWithNoPanelOpenUnlessItIsAMapButton) {
  Load();
  SceneObject& object = SceneObject::Create("SceneButton");
  // Clear of the overlay's round buttons at the left edge.
  object.GetTransform().SetLocalPosition({0, 3, 0});
  // The collider gives the world tap something to hit.
  object.AddComponent<Collider2D>().SetBox({1, 1});
  SceneButton& button = object.AddComponent<SceneButton>();
  int taps = 0;
  button.AddListener([&] { ++taps; });
  TapWorld(object);
  EXPECT_EQ(taps, 1);
  button.SetInteractable(false);
  TapWorld(object);
  EXPECT_EQ(taps, 1);
  button.SetInteractable(true);
  overlay.settingsPanel->SetActive(true);
  // Tap is called directly, so its return value shows whether the press was accepted, apart from
  // any hit testing.
  EXPECT_FALSE(button.Tap());
  button.mapButton = true;
  EXPECT_TRUE(button.Tap());
  // One press from the first world tap and one as a map button; the two refused presses in between
  // never reached the listener.
  EXPECT_EQ(taps, 2);
}

}  // namespace
}  // namespace corvanta
