/*
 * Builds the fast boost's widgets and wires them to a FastBoostController on an object of its own.
 * The icon goes into the HUD and leads to the offer panel, which starts hidden; from there the
 * player can watch an advert, decline, or close the panel. The controller receives pointers to the
 * images, texts and sounds it drives, so those objects must outlive its use of them. The click
 * connections are kept in the UiManager's boundButtons, not in the controller.
 */
#include "ui/FastBoostBuilder.h"

#include <string>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "progression/FastBoostController.h"
#include "ui/PanelBackdrop.h"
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


// Adds a new source at each call, so two calls on one object give it two independent sounds. With
// play on awake and looping set, the clip needs no explicit start.
AudioSource& Ticking(SceneObject& object, const std::string& clip) {
  AudioSource& source = object.AddComponent<AudioSource>();
  source.SetClip(clip);
  source.SetLoop(true);
  source.SetPlayOnAwake(true);
  source.SetVolume(0.35f);
  return source;
}

}  // namespace

FastBoostController& BuildFastBoost(UiManager& ui, SceneObject& hud, SceneObject& panelsRoot,
                                    const std::vector<GameBooster*>& fastBoosters) {
  SceneObject& owner = SceneObject::Create("FastBoostController");
  FastBoostController& controller = owner.AddComponent<FastBoostController>();
  controller.fastAdsBoosters = fastBoosters;
  ui.fastBoostController = &controller;

  // ---- The shining icon, in the column of round buttons at the left, over the lift shaft (the
  // factory's buttons stand at the right) ----
  SceneObject& icon = Node("FastBoost", hud, {0, 0}, {100, 975}, {170, 170});
  // Fully transparent image over the 170 by 170 square: it shows nothing and gives the button an
  // area to be tapped.
  Image& hit = icon.AddComponent<Image>();
  hit.SetColor(Color(0, 0, 0, 0));
  Button& button = icon.AddComponent<Button>();
  controller.shiningIcon = &icon;
  controller.shiningIconButton = &button;
  // The layers are made from back to front, later children drawing over earlier ones. The 154 wide
  // timer disc is covered by the 124 wide circle, so a ring (154 - 124) / 2 = 15 units thick stays
  // visible, and the dark disc of 166 leaves a rim of 6 around it. Changing the order would hide
  // the timer or the picture.
  controller.shineBoosterImage = &MakeImage("Shine", icon, {0.5f, 0.5f}, {0, 0}, {300, 300}, "booster/fast_shine", Color(1, 0.78f, 0.2f));
  controller.shineCircleBgImage = &MakeImage("CircleBg", icon, {0.5f, 0.5f}, {0, 0}, {166, 166}, "booster/fast_circle_bg",
                                             Color(0.1f, 0.12f, 0.2f, 0.95f));
  Image& fill = MakeImage("Timer", icon, {0.5f, 0.5f}, {0, 0}, {154, 154}, "", kGold);
  fill.SetType(ImageType::Filled);
  fill.SetFillMethod(FillMethod::Radial360);
  controller.timeProgressImage = &fill;
  controller.shineCircleImage = &MakeImage("Circle", icon, {0.5f, 0.5f}, {0, 0}, {124, 124}, "booster/fast_circle",
                                           Color(0.18f, 0.22f, 0.36f));
  // Made without a sprite, like the panel's picture and description further down: the controller
  // holds the pointers to fill them for the current booster.
  controller.uiBoosterImage = &MakeImage("Booster", icon, {0.5f, 0.5f}, {0, 0}, {104, 104}, "");
  SceneObject& label = MakeImage("Label", icon, {0.5f, 1}, {0, 6}, {130, 50}, "ui/name_pill", Color(0.08f, 0.1f, 0.16f, 0.85f)).Object();
  controller.timeText = &MakeText("Time", label, {0.5f, 0.5f}, {0, 0}, {130, 50}, "FREE", 30, kGold);
  controller.timeText->SetBold(true);
  // Both tickings on one object, which the effects switch hides: first the running one, then the
  // waiting one.
  SceneObject& ticking = SceneObject::Create("Ticking", &icon);
  controller.workTimer = &Ticking(ticking, "timer_tick_fast");
  controller.noWorkTimer = &Ticking(ticking, "timer_tick_slow");
  // The panels come after the HUD, so they draw over the icon.
  icon.SetSiblingIndex(panelsRoot.SiblingIndex());

  // ---- The offer panel ----
  SceneObject& panel = Filling("FastBoostPanel", panelsRoot);
  Animator& animator = panel.AddComponent<Animator>();
  animator.SetController("ui/panel");
  // Its X, a tap around it or the back key close the panel; the offer stays until it runs out.
  Backdrop(panel).Object().AddComponent<PanelBackdrop>().onTap = [&ui, &animator] { ui.ClosePanel(&animator); };
  // The handlers capture references by reference, which binds them to the UiManager and the
  // animator themselves and not to this function's locals, so they stay usable after it returns.
  ui.SetPanelCloseAction(&panel, [&ui, &animator] { ui.ClosePanel(&animator); });
  SceneObject& window = MakeImage("Window", panel, {0.5f, 0.5f}, {0, 0}, {900, 1080}, "ui/window", kWindow, true).Object();
  Button& close = MakeButton("Close", window, {0.92f, 0.06f}, {0, 0}, {110, 110}, "", "ui/close", Color(0.75f, 0.25f, 0.25f));
  Text& title = MakeText("Title", window, {0.5f, 0.08f}, {0, 0}, {640, 90}, "Free Boost!", 60, kGold);
  title.SetBold(true);
  MakeImage("Glow", window, {0.5f, 0.33f}, {0, 0}, {440, 440}, "booster/fast_shine");
  controller.panelBoosterImage = &MakeImage("Picture", window, {0.5f, 0.33f}, {0, 0}, {250, 250}, "");
  controller.boosterDescriptionText = &MakeText("Description", window, {0.5f, 0.56f}, {0, 0}, {820, 80}, "", 44);
  controller.boosterDescriptionText->SetBold(true);
  MakeText("Hint", window, {0.5f, 0.64f}, {0, 0}, {820, 60}, "Watch a short video to start it now.", 34, kMuted);
  Button& watch = MakeButton("WatchButton", window, {0.5f, 0.78f}, {0, 0}, {560, 150}, "Watch", "ui/button", Color(0.25f, 0.6f, 0.3f));
  Text& watchText = *watch.Object().FindChild("Text")->GetComponent<Text>();
  watchText.SetFontSize(50);
  watchText.SetBold(true);
  // Moves the label right of the middle, by 0.08 * 560 = about 45 units, to make room for the
  // video icon at the left.
  watchText.GetComponent<RectTransform>()->Place({0.58f, 0.5f}, {0, 0}, {360, 90});
  MakeImage("Video", watch.Object(), {0.2f, 0.5f}, {0, 0}, {90, 90}, "ui/video");
  Button& decline = MakeButton("NoThanks", window, {0.5f, 0.91f}, {0, 0}, {420, 100}, "No, thanks", "ui/button", Color(0.3f, 0.34f, 0.46f));
  decline.Object().FindChild("Text")->GetComponent<Text>()->SetFontSize(36);
  AdvertButtons& adverts = panel.AddComponent<AdvertButtons>();
  adverts.buttons.push_back(&watch);
  controller.bonusPanel = &panel;
  panel.SetActive(false);

  ui.boundButtons.push_back(button.onClick.Subscribe([&ui, &controller] {
    ui.PlaySound(UiManager::ButtonSound);
    controller.OpenFastBoostPanel();
  }));
  ui.boundButtons.push_back(close.onClick.Subscribe([&ui, &animator] { ui.ClosePanel(&animator); }));
  // Declining goes through the controller's DisableIcon, unlike the X, which closes the panel and
  // nothing more.
  ui.boundButtons.push_back(decline.onClick.Subscribe([&ui, &controller] {
    ui.PlaySound(UiManager::ButtonSound);
    controller.DisableIcon();
  }));
  ui.boundButtons.push_back(watch.onClick.Subscribe([&ui] {
    ui.PlaySound(UiManager::ButtonSound);
    // The reward finds the controller of the scene then playing.
    WatchRewardedAdvert([] {
      // The callback captures nothing, as the advert may end after this scene and its controller
      // are gone. With no controller at that moment the reward does nothing.
      if (FastBoostController* fast = FastBoostController::Instance()) fast->ActivateFastBoost();
    });
  }));
  return controller;
}

}  // namespace corvanta
