/*
 * Creates the PrestigeController first, then builds the HUD button and the panel around it,
 * handing it pointers to the texts, stars and blocks it has to fill or switch. Numbers are not
 * written here: the value texts start empty, and the HUD button, the stars and the panel start
 * hidden. The button click goes to the controller, while the closing controls go straight to the
 * UI manager with the panel's animator.
 */
#include "ui/PrestigePanelBuilder.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/LocationBase.h"
#include "engine/Animator.h"
#include "progression/PrestigeController.h"
#include "progression/PrestigeTables.h"
#include "ui/PanelBackdrop.h"
#include "ui/PanelColors.h"
#include "ui/UiManager.h"
#include "ui/UiManagerWidgets.h"

namespace corvanta {

namespace {

using namespace widgets;
using panel_colors::kGold;
using panel_colors::kMuted;
using panel_colors::kRow;
using panel_colors::kWindow;

// Marks the gain: the arrows and the new income value.
constexpr Color kGreen{0.45f, 0.9f, 0.45f, 1};

// A labelled row of the panel: a title at the left, the old value, an arrow and the new value.
struct ChangeRow {
  Text* from = nullptr;
  Text* to = nullptr;
};

// Both value texts start empty and go back to the caller, which passes them to the controller. The
// row is 860 wide, so the values at 0.57 and 0.87 stand 0.3 * 860 = 258 apart; the arrow's offset
// of -129 from the new value is half of that, midway between them. Moving either anchor means
// recomputing it.
ChangeRow BuildChangeRow(SceneObject& window, const std::string& name, float y, const std::string& title, Color toColor) {
  SceneObject& row = MakeImage(name, window, {0.5f, y}, {0, 0}, {860, 120}, "ui/row", kRow).Object();
  MakeText("Title", row, {0.24f, 0.5f}, {0, 0}, {380, 80}, title, 38, kMuted);
  ChangeRow out;
  out.from = &MakeText("From", row, {0.57f, 0.5f}, {0, 0}, {200, 90}, "", 50);
  out.from->SetBold(true);
  out.to = &MakeText("To", row, {0.87f, 0.5f}, {0, 0}, {200, 90}, "", 50, toColor);
  out.to->SetBold(true);
  // The arrow goes with the new value: where there is none, neither is it.
  MakeImage("Arrow", out.to->Object(), {0.5f, 0.5f}, {-129, 0}, {60, 60}, "ui/chevron_right", kGreen);
  return out;
}

}  // namespace

// The session must already have its lines manager and current location index, since both are read
// once here and not followed afterwards. The controller comes back still disabled.
PrestigeController& BuildPrestige(GameManager& session, UiManager& ui, SceneObject& hud, SceneObject& panelsRoot) {
  SceneObject& owner = SceneObject::Create("PrestigeController");
  PrestigeController& prestige = owner.AddComponent<PrestigeController>();
  prestige.SetEnabled(false);  // the session enables it, last of the simulation objects
  prestige.gameManager = &session;
  prestige.linesManager = session.linesManager;
  prestige.prestiges = PrestigeTables::Current().Of(session.CurrentLocationIndex());
  session.prestigeController = &prestige;

  // ---- The HUD entry: a round crown button under the top bar ----
  Button& entry = MakeButton("PrestigeButton", hud, {1, 0}, {-95, 440}, {130, 130}, "", "ui/hud_disc", Color(0.55f, 0.3f, 0.75f));
  // The button is made with an empty caption, but its "Text" child is there to restyle. It is
  // moved down to the button's lower edge, leaving the disc to the crown.
  Text& entryCaption = *entry.Object().FindChild("Text")->GetComponent<Text>();
  entryCaption.SetText("Prestige");
  entryCaption.SetFontSize(26);
  entryCaption.SetBold(true);
  entryCaption.GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {0, 4}, {180, 40});
  MakeImage("Icon", entry.Object(), {0.5f, 0.45f}, {0, 0}, {84, 84}, "ui/prestige_crown");
  entry.Object().SetActive(false);
  prestige.uiPrestigeBlock = &entry.Object();
  // The connection is kept on the controller. The handler holds references to the controller and
  // the UI manager, so both must live as long as the button can be tapped.
  prestige.boundButtons.push_back(entry.onClick.Subscribe([&prestige, &ui] {
    ui.PlaySound(UiManager::ButtonSound);
    prestige.OpenPrestigePanel();
  }));

  // ---- The panel ----
  SceneObject& panel = Filling("PrestigePanel", panelsRoot);
  // Closing works through this animator rather than the panel object, so the X, the backdrop and
  // the close action all capture it.
  Animator& animator = panel.AddComponent<Animator>();
  animator.SetController("ui/panel");
  // Closed by its X, a tap on the dimmed area around it, or the back key.
  Backdrop(panel).Object().AddComponent<PanelBackdrop>().onTap = [&ui, &animator] { ui.ClosePanel(&animator); };
  ui.SetPanelCloseAction(&panel, [&ui, &animator] { ui.ClosePanel(&animator); });
  SceneObject& window = MakeImage("Window", panel, {0.5f, 0.5f}, {0, 0}, {1000, 1320}, "ui/window", kWindow, true).Object();
  Button& close = MakeButton("Close", window, {0.93f, 0.05f}, {0, 0}, {110, 110}, "", "ui/close", Color(0.75f, 0.25f, 0.25f));
  prestige.boundButtons.push_back(close.onClick.Subscribe([&ui, &animator] { ui.ClosePanel(&animator); }));
  Text& title = MakeText("Title", window, {0.5f, 0.06f}, {0, 0}, {600, 90}, "Prestige", 60);
  title.SetBold(true);
  MakeImage("Crown", window, {0.5f, 0.17f}, {0, 0}, {190, 150}, "ui/prestige_crown");
  MakeText("Description", window, {0.5f, 0.28f}, {0, 0}, {880, 120},
           "Start this location again with a larger income for good.", 36, kMuted);

  const ChangeRow level = BuildChangeRow(window, "Level", 0.38f, "Prestige level", kGold);
  prestige.currentPrestigeLevelText = level.from;
  prestige.nextPrestigeLevelText = level.to;
  const ChangeRow multiplier = BuildChangeRow(window, "Multiplier", 0.48f, "Income", kGreen);
  prestige.oldPrestigeBoostMultiplier = multiplier.from;
  prestige.newPrestigeBoostMultiplier = multiplier.to;

  // One star per level reached, over dim sockets for the levels still to come (the closing row is
  // never reached).
  const int levels = std::max(1, static_cast<int>(prestige.prestiges.size()) - 2);
  // The row count becomes an int before 2 is taken off, so an empty table gives -2 instead of
  // wrapping round, and the maximum lifts it to 1. A table of 7 rows gives 5 stars.
  SceneObject& stars = Node("Stars", window, {0.5f, 0.575f}, {0, 0}, {860, 80});
  for (int i = 0; i < levels; ++i) {
    // Spreads the stars evenly from 0.06 to 0.94 of the width: five stand at 0.06, 0.28, 0.5, 0.72
    // and 0.94. A lone star is centred, which also avoids dividing by zero.
    const float x = levels > 1 ? 0.06f + 0.88f * static_cast<float>(i) / static_cast<float>(levels - 1) : 0.5f;
    MakeImage("Socket" + std::to_string(i + 1), stars, {x, 0.5f}, {0, 0}, {70, 70}, "ui/star", Color(0.3f, 0.34f, 0.46f));
    // Made after its socket at the same spot, so it covers the socket once switched on.
    Image& star = MakeImage("Star" + std::to_string(i + 1), stars, {x, 0.5f}, {0, 0}, {70, 70}, "ui/star");
    star.Object().SetActive(false);
    // Added from left to right, so index 0 is the star of the first level.
    prestige.stars.push_back(&star.Object());
  }

  // The row goes with the level it shows (the level text's parent): at the end it is hidden whole.
  SceneObject& managers = MakeImage("ManagerLevel", window, {0.5f, 0.66f}, {0, 0}, {860, 100}, "ui/row", kRow).Object();
  prestige.labelText = &MakeText("Label", managers, {0.42f, 0.5f}, {0, 0}, {660, 80}, "New managers start at level", 34, kMuted);
  MakeImage("Badge", managers, {0.9f, 0.5f}, {0, 0}, {84, 84}, "ui/level_badge", kGold);
  // Shares the badge's anchor and size and is made after it, so the number is drawn on the badge.
  prestige.newManagerLevel = &MakeText("Level", managers, {0.9f, 0.5f}, {0, 0}, {84, 84}, "", 40, Color(0.2f, 0.15f, 0.05f));
  prestige.newManagerLevel->SetBold(true);

  // Fixed text: neither the list of what starts over nor the gem amount follows a change in the
  // prestige rules.
  MakeText("Keeps", window, {0.5f, 0.745f}, {0, 0}, {880, 90},
           "Lines, lift, shop, managers and cash of this location start over. +100 gems.", 30, kMuted);

  // Coin and price share this node, so the controller can switch both through priceBlock.
  SceneObject& priceBlock = Node("PriceBlock", window, {0.5f, 0.815f}, {0, 0}, {600, 80});
  MakeImage("Coin", priceBlock, {0.2f, 0.5f}, {0, 0}, {70, 70},
            session.currentLocationBase != nullptr ? session.currentLocationBase->produceCashIcon : "ui/soft_cash");
  prestige.priceText = &MakeText("Price", priceBlock, {0.58f, 0.5f}, {0, 0}, {420, 80}, "", 50, kGold);
  prestige.priceText->SetBold(true);
  prestige.priceBlock = &priceBlock;

  // No click is bound here; the button and its caption are only handed to the controller.
  Button& buy = MakeButton("BuyButton", window, {0.5f, 0.915f}, {0, 0}, {560, 150}, "Prestige", "ui/button", Color(0.55f, 0.3f, 0.75f));
  prestige.prestigeUIPanelButton = &buy;
  prestige.prestigeUIPanelButtonText = buy.Object().FindChild("Text")->GetComponent<Text>();
  prestige.prestigeUIPanelButtonText->SetFontSize(48);
  prestige.prestigeUIPanelButtonText->SetBold(true);
  prestige.prestigePanel = &panel;
  panel.SetActive(false);
  return prestige;
}

}  // namespace corvanta
