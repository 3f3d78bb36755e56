/*
 * Builds the popup as two blocks filling the same window, the star picker and the low-rating
 * message, of which the second starts hidden. The session receives pointers to the blocks, stars,
 * button and animator, and the star and rate taps are passed on to it. The mail button goes to the
 * web requests instead. The click connections are kept by an EventBindings on the popup itself.
 */
#include "ui/RatePopupBuilder.h"

#include <string>

#include "core/GameManager.h"
#include "engine/Animator.h"
#include "engine/EventBindings.h"
#include "remote/WebRequestsManager.h"
#include "ui/PanelBackdrop.h"
#include "ui/PanelColors.h"
#include "ui/UiManager.h"
#include "ui/UiManagerWidgets.h"

namespace corvanta {

namespace {

using namespace widgets;
using panel_colors::kWindow;

constexpr Color kCaption{0.78f, 0.82f, 0.92f, 1};
constexpr int StarCount = 5;

}  // namespace

// webRequests may be null; the popup is still built in full.
SceneObject& BuildRatePopup(UiManager& ui, SceneObject& panelsRoot, GameManager& session, WebRequestsManager* webRequests) {
  SceneObject& popup = Filling("RatePopup", panelsRoot);
  EventBindings& bindings = popup.AddComponent<EventBindings>();
  Animator& animator = popup.AddComponent<Animator>();
  animator.SetController("ui/panel");
  // One handler for the X, the backdrop and the close action, so each way out sounds and closes
  // alike.
  auto closePopup = [&ui, &animator] {
    ui.PlaySound(UiManager::ButtonSound);
    ui.ClosePanel(&animator);
  };
  Backdrop(popup).Object().AddComponent<PanelBackdrop>().onTap = closePopup;
  ui.SetPanelCloseAction(&popup, closePopup);
  SceneObject& window = MakeImage("Window", popup, {0.5f, 0.5f}, {0, 0}, {900, 860}, "ui/window", kWindow, true).Object();
  Button& close = MakeButton("Close", window, {0.92f, 0.075f}, {0, 0}, {110, 110}, "", "ui/close", Color(0.75f, 0.25f, 0.25f));
  bindings.Keep(close.onClick.Subscribe(closePopup));

  // ---- The stars and the rate button ----
  SceneObject& rateBlock = Filling("RateBlock", window);
  MakeText("Title", rateBlock, {0.5f, 0.17f}, {0, 0}, {760, 90}, "Enjoying Corvanta?", 58).SetBold(true);
  MakeText("Question", rateBlock, {0.5f, 0.3f}, {0, 0}, {760, 70}, "How many stars would you give us?", 38, kCaption);
  for (int i = 1; i <= StarCount; ++i) {
    // Star 3 is the middle one at 0.5, with steps of 0.17 to either side: 0.16, 0.33, 0.5, 0.67
    // and 0.84. The 3 belongs to a StarCount of 5 and has to change with it.
    const float x = 0.5f + 0.17f * static_cast<float>(i - 3);
    Button& star = MakeButton("Star" + std::to_string(i), rateBlock, {x, 0.5f}, {0, 0}, {140, 140}, "", "ui/star_empty",
                              Color(0.3f, 0.33f, 0.42f));
    // The picked stars are drawn over the empty ones.
    SceneObject& filled = MakeImage("Filled", star.Object(), {0.5f, 0.5f}, {0, 0}, {140, 140}, "ui/star").Object();
    filled.SetActive(false);
    // The tap handler takes index k as star k + 1, so the list must be empty when the loop begins.
    session.rateStars.push_back(&filled);
    bindings.Keep(star.onClick.Subscribe([&session, &ui, i] {
      ui.PlaySound(UiManager::ButtonSound);
      // Every star is set again on each tap, so a lower pick also clears the higher ones: tapping
      // star 3 lights indices 0 to 2 and darkens 3 and 4.
      for (std::size_t k = 0; k < session.rateStars.size(); ++k) {
        if (session.rateStars[k] != nullptr) session.rateStars[k]->SetActive(static_cast<int>(k) < i);
      }
      session.ChangeStars(i);
    }));
  }
  Button& rate = MakeButton("RateButton", rateBlock, {0.5f, 0.78f}, {0, 0}, {560, 150}, "Rate", "ui/button", Color(0.85f, 0.55f, 0.15f));
  // No star is picked yet. The star handler does not touch this button itself; the session holds
  // the pointer to it.
  rate.SetInteractable(false);
  session.rateButton = &rate;
  session.rateButtonText = rate.Object().FindChild("Text")->GetComponent<Text>();
  session.rateButtonText->SetFontSize(46);
  bindings.Keep(rate.onClick.Subscribe([&session, &ui] {
    ui.PlaySound(UiManager::ButtonSound);
    session.RateGame();
  }));

  // ---- After a low rating: the feedback mail ----
  SceneObject& lowBlock = Filling("RateLowBlock", window);
  MakeText("Title", lowBlock, {0.5f, 0.2f}, {0, 0}, {760, 90}, "Thank you!", 58).SetBold(true);
  Text& sorry = MakeText("Text", lowBlock, {0.5f, 0.42f}, {0, 0}, {760, 220},
                         "We are sorry the game did not earn all five stars.\nTell us what we can do better!", 38, kCaption);
  sorry.SetAlignment(TextAnchor::MiddleCenter);
  Button& mail = MakeButton("SendFeedback", lowBlock, {0.5f, 0.75f}, {0, 0}, {620, 150}, "Send feedback", "ui/button",
                            Color(0.24f, 0.42f, 0.72f));
  mail.Object().FindChild("Text")->GetComponent<Text>()->SetFontSize(46);
  // The rating and the animator are read from the session at the tap, not now: the animator is
  // only registered further down. Without web requests the tap just closes the popup.
  bindings.Keep(mail.onClick.Subscribe([&session, &ui, webRequests] {
    ui.PlaySound(UiManager::ButtonSound);
    if (webRequests != nullptr) webRequests->SendEmail(session.currentStars);
    if (session.rateUsPopupAnimator != nullptr) ui.ClosePanel(session.rateUsPopupAnimator);
  }));
  lowBlock.SetActive(false);

  session.rateUsPopup = &popup;
  session.rateUsPopupAnimator = &animator;
  session.rateBlock = &rateBlock;
  session.rateLowBlock = &lowBlock;
  popup.SetActive(false);
  return popup;
}

}  // namespace corvanta
