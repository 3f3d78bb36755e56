/*
 * Builds the window that reports time away and income, with three ways to take it: by video, for
 * hard currency or by a plain collect. It creates the widgets and stores pointers to them in
 * OfflineIncomePanel, which has to fill in the texts left empty here. No click handlers are bound
 * in this function.
 */
#include "ui/OfflineIncomePanelBuilder.h"

#include "core/OfflineIncomePanel.h"
#include "ui/UiManagerWidgets.h"

namespace corvanta {

using namespace widgets;

// The component goes on a holder beside `panelsRoot`, or inside it when the root has no parent;
// the visible panel is always inside it.
OfflineIncomePanel& BuildOfflineIncomePanel(SceneObject& panelsRoot, GameManager* session) {
  // The component stays active while its panel is hidden, so the advert button keeps up with
  // the advertising service.
  SceneObject& holder = Filling("OfflineIncome", panelsRoot.Parent() != nullptr ? *panelsRoot.Parent() : panelsRoot);
  OfflineIncomePanel& offline = holder.AddComponent<OfflineIncomePanel>();
  offline.gameManager = session;

  SceneObject& panel = Filling("OfflineIncomePanel", panelsRoot);
  offline.offlineIncomePanel = &panel;
  Backdrop(panel, Color(0, 0, 0, 0.7f));
  SceneObject& window = MakeImage("Window", panel, {0.5f, 0.5f}, {0, 0}, {940, 1200}, "ui/window", Color(0.16f, 0.19f, 0.28f), true).Object();
  MakeText("Title", window, {0.5f, 0.08f}, {0, 0}, {800, 90}, "Welcome back!", 58);
  MakeText("AwayLabel", window, {0.5f, 0.17f}, {0, 0}, {800, 60}, "You were away for", 38);
  offline.totalTime = &MakeText("TotalTime", window, {0.5f, 0.23f}, {0, 0}, {800, 70}, "", 46);
  MakeImage("SoftCashIcon", window, {0.3f, 0.36f}, {0, 0}, {110, 110}, "ui/soft_cash");
  offline.incomePrice = &MakeText("IncomePrice", window, {0.58f, 0.36f}, {0, 0}, {420, 110}, "", 72);

  // The video icon sits at the button's left end; both lines keep to its right.
  Button& ads = MakeVideoButton("AdsButton", window, {0.5f, 0.55f}, {0, 0}, {760, 170}, "");
  offline.adsButton = &ads;
  // Needs the widget code to name the button's label "Text"; the same holds for the hard button
  // below.
  offline.adsGetLabel = ads.Object().FindChild("Text")->GetComponent<Text>();
  offline.adsGetLabel->GetComponent<RectTransform>()->Place({0.5f, 0.3f}, {50, 0}, {600, 70});
  offline.adsGetPrice = &MakeText("Price", ads.Object(), {0.5f, 0.72f}, {50, 0}, {600, 70}, "", 44);

  Button& hard = MakeButton("HardButton", window, {0.5f, 0.72f}, {0, 0}, {760, 170}, "", "ui/button", Color(0.3f, 0.45f, 0.85f));
  offline.hardButton = &hard;
  offline.hardButtonImage = hard.Object().GetComponent<Image>();
  offline.hardGetLabel = hard.Object().FindChild("Text")->GetComponent<Text>();
  // Narrowed to make room for the price. On the 760 wide button, centred rectangles put the label
  // at 26 to 506 and the price at 508 to 708.
  offline.hardGetLabel->GetComponent<RectTransform>()->Place({0.35f, 0.3f}, {0, 0}, {480, 70});
  offline.hardPriceOnGetButton = &MakeText("HardPrice", hard.Object(), {0.8f, 0.3f}, {0, 0}, {200, 70}, "", 40);
  MakeImage("HardIcon", hard.Object(), {0.93f, 0.3f}, {0, 0}, {60, 60}, "ui/hard_cash");
  offline.hardGetPrice = &MakeText("Price", hard.Object(), {0.5f, 0.72f}, {0, 0}, {740, 70}, "", 44);

  offline.collectButton = &MakeButton("CollectButton", window, {0.5f, 0.89f}, {0, 0}, {520, 150}, "Collect");

  panel.SetActive(false);
  return offline;
}

}  // namespace corvanta
