/*
 * Builds the bee bonus panel, hidden at first, and the FlyingBonusesController behind it on a
 * separate object. The controller gets the two amount texts, which start empty, and the panel
 * itself. The player leaves the panel in one of two ways: the plain bonus through GetBonus, or the
 * multiplied one through a rewarded advert and IncreaseBonusIncome. Click connections are kept in
 * the UiManager's boundButtons.
 */
#include "ui/FlyingBonusPanelBuilder.h"

#include <string>

#include "core/GameManager.h"
#include "core/LocationBase.h"
#include "engine/Animator.h"
#include "progression/FlyingBonusesController.h"
#include "ui/PanelColors.h"
#include "ui/RewardedAdvert.h"
#include "ui/UiManager.h"
#include "ui/UiManagerWidgets.h"

namespace corvanta {

namespace {
using namespace widgets;
using panel_colors::kGold;
using panel_colors::kMuted;
using panel_colors::kWindow;
}  // namespace

FlyingBonusesController& BuildFlyingBonusPanel(GameManager& session, UiManager& ui, SceneObject& panelsRoot) {
  SceneObject& owner = SceneObject::Create("FlyingBonusesController");
  FlyingBonusesController& controller = owner.AddComponent<FlyingBonusesController>();
  // Read once, here, so the session must have its lines manager and current location set before
  // this builder runs.
  controller.linesManager = session.linesManager;
  // The coin picture follows the location's currency and is used both for the plain amount and on
  // the advert button; without a location the soft cash icon stands in.
  const std::string coin = session.currentLocationBase != nullptr ? session.currentLocationBase->produceCashIcon : "ui/soft_cash";

  SceneObject& panel = Filling("BeeBonusPanel", panelsRoot);
  Animator& animator = panel.AddComponent<Animator>();
  animator.SetController("ui/panel");
  // Only its buttons end it; the back key takes the plain bonus, so nothing is lost by it.
  Backdrop(panel);
  ui.SetPanelCloseAction(&panel, [&controller] { controller.GetBonus(); });
  SceneObject& window = MakeImage("Window", panel, {0.5f, 0.5f}, {0, 0}, {900, 1000}, "ui/window", kWindow, true).Object();
  Text& title = MakeText("Title", window, {0.5f, 0.08f}, {0, 0}, {700, 90}, "Bee Bonus!", 60, kGold);
  title.SetBold(true);
  MakeImage("Glow", window, {0.5f, 0.3f}, {0, 0}, {400, 400}, "ui/shine");
  MakeImage("Bee", window, {0.5f, 0.3f}, {0, 0}, {240, 240}, "flying/bee_ui");
  MakeText("Hint", window, {0.5f, 0.5f}, {0, 0}, {820, 60}, "The bee brought you a bag of coins.", 34, kMuted);
  SceneObject& amount = Node("Amount", window, {0.5f, 0.6f}, {0, 0}, {600, 100});
  MakeImage("Coin", amount, {0.2f, 0.5f}, {0, 0}, {84, 84}, coin);
  controller.cashBonusCount = &MakeText("Value", amount, {0.6f, 0.5f}, {0, 0}, {420, 100}, "", 62, kGold);
  controller.cashBonusCount->SetBold(true);

  Button& advert = MakeButton("AdvertButton", window, {0.5f, 0.76f}, {0, 0}, {640, 150}, "", "ui/button", Color(0.85f, 0.35f, 0.55f));
  // The button is made with an empty caption, yet its "Text" child is used unchecked, so
  // MakeButton has to create that child even then.
  Text& advertLabel = *advert.Object().FindChild("Text")->GetComponent<Text>();
  // The label and the reward below both read AdvertMultiplier, so the promise and the payment
  // agree: a multiplier of 5 shows "x5" and is passed on as 5.
  advertLabel.SetText("x" + std::to_string(FlyingBonusesController::AdvertMultiplier()));
  advertLabel.SetFontSize(44);
  advertLabel.SetBold(true);
  // Four items share the 640 wide button, centred at about 77 (video), 192 (multiplier), 320
  // (coin) and 480 (amount); the label is narrowed to 120 to fit its place.
  advertLabel.GetComponent<RectTransform>()->Place({0.3f, 0.5f}, {0, 0}, {120, 90});
  MakeImage("Video", advert.Object(), {0.12f, 0.5f}, {0, 0}, {84, 84}, "ui/video");
  MakeImage("Coin", advert.Object(), {0.5f, 0.5f}, {0, 0}, {64, 64}, coin);
  controller.cashBonusOnButtonCount = &MakeText("Value", advert.Object(), {0.75f, 0.5f}, {0, 0}, {260, 90}, "", 46);
  controller.cashBonusOnButtonCount->SetBold(true);

  Button& collect = MakeButton("CollectButton", window, {0.5f, 0.91f}, {0, 0}, {440, 120}, "Collect", "ui/button", Color(0.25f, 0.6f, 0.3f));
  collect.Object().FindChild("Text")->GetComponent<Text>()->SetFontSize(44);
  AdvertButtons& adverts = panel.AddComponent<AdvertButtons>();
  adverts.buttons.push_back(&advert);
  controller.bonusPanel = &panel;
  panel.SetActive(false);

  ui.boundButtons.push_back(collect.onClick.Subscribe([&controller] { controller.GetBonus(); }));
  ui.boundButtons.push_back(advert.onClick.Subscribe([&ui] {
    ui.PlaySound(UiManager::ButtonSound);
    WatchRewardedAdvert([] {
      // Looks the controller up when the reward arrives instead of capturing the one built here,
      // which may be gone by then; if none exists, nothing is paid.
      if (FlyingBonusesController* bees = FlyingBonusesController::Instance())
        bees->IncreaseBonusIncome(FlyingBonusesController::AdvertMultiplier());
    });
  }));
  return controller;
}

}  // namespace corvanta
