/*
 * Builds the leaderboards in code: the panel with its sign-in block and two tabbed boards, the cup
 * button on the HUD, and the invitation to sign in. One separate object carries both the
 * AFLController, which handles signing in and out, and the AFLViewController, which receives the
 * widgets to fill. Row slots are created up front and hidden. Sign-in buttons share StartSignIn,
 * which checks the network and the backend first. The click connections made here go into the
 * view's bindings, including those for the settings panel's buttons.
 */
#include "ui/LeaderboardPanelBuilder.h"

#include <string>

#include "core/GameManager.h"
#include "engine/Animator.h"
#include "engine/ScrollRect.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveLoadManager.h"
#include "platform/CloudBackendClient.h"
#include "platform/HttpClient.h"
#include "progression/PrestigeController.h"
#include "services/AFLController.h"
#include "ui/AFLViewController.h"
#include "ui/PanelBackdrop.h"
#include "ui/PanelColors.h"
#include "ui/RankedPlayerView.h"
#include "ui/UiManager.h"
#include "ui/UiManagerWidgets.h"

namespace corvanta {

namespace {

using namespace widgets;
using panel_colors::kGold;
using panel_colors::kMuted;
using panel_colors::kWindow;

constexpr Color kStrip{0.12f, 0.14f, 0.21f, 1};
constexpr Color kBlue{0.23f, 0.42f, 0.78f, 1};
// Grey is for the buttons that put off or leave an account (Not now, Sign out); the blue above is
// for signing in.
constexpr Color kGrey{0.42f, 0.45f, 0.52f, 1};

// Whether signing in can work now: a network and a configured cloud backend.
bool AccountsReachable() { return CurrentHttpClient().NetworkReachable() && CurrentCloudBackend() != nullptr; }

// Shared by the panel, the invitation and the settings button, so the check and the sound are the
// same wherever the player starts. The sound comes first and is heard even when the sign-in is
// refused; a missing network and a missing backend end in the same notice, and the controller is
// then not called.
void StartSignIn(AFLController& controller, UiManager& ui) {
  ui.PlaySound(UiManager::ButtonSound);
  if (!AccountsReachable()) {
    ui.ShowNotice("Signing in needs the network");
    return;
  }
  controller.LoginFacebook();
}

// Makes one reusable slot, empty and hidden, and returns its view with the pointers filled in. The
// index counts from 0 but the object's name from 1, so index 0 gives "Row1". No vertical position
// is set here beyond 0.
RankedPlayerView& Row(SceneObject& content, int index) {
  SceneObject& row = Node("Row" + std::to_string(index + 1), content, {0.5f, 0}, {0, 0}, {0, 110});
  RankedPlayerView& view = row.AddComponent<RankedPlayerView>();
  view.rectTransform = row.GetComponent<RectTransform>();
  // Anchoring to both sides makes the width follow the parent, which is why the node was made 0
  // wide; the height stays 110. In a list 888 wide the rank spans 14 to 110, the name 130 to 610
  // and the points 643 to 873.
  view.rectTransform->SetAnchors({0, 0}, {1, 0});
  // By the row's kind: another player, the player (in amber), a gap marker (three dots).
  view.backSprites = {"ui/leaderboard_row_slate", "ui/leaderboard_row_amber", "ui/leaderboard_gap"};
  // The three sprite lists must keep the same length and order as one another, since one kind
  // picks the entry in each.
  view.backIndexSpites = {"ui/rank_pill_steel", "ui/rank_pill_orange", "ui/rank_pill_steel"};
  view.backPointsSpites = {"ui/points_pill_night", "ui/points_pill_night", "ui/points_pill_night"};
  view.playerBackImage = &row.AddComponent<Image>();
  view.playerBackImage->SetSprite(view.backSprites[0]);
  // The background takes no touches, leaving them to the list behind, which scrolls.
  view.playerBackImage->SetRaycastTarget(false);

  view.playerIndexBackImage = &MakeImage("Rank", row, {0, 0.5f}, {62, 0}, {96, 80}, view.backIndexSpites[0]);
  view.playerIndex = &MakeText("Index", view.playerIndexBackImage->Object(), {0.5f, 0.5f}, {0, 0}, {96, 70}, "", 36);
  view.playerIndex->SetBold(true);
  view.playerName = &MakeText("Name", row, {0, 0.5f}, {130 + 240, 0}, {480, 80}, "", 40);
  view.playerName->SetAlignment(TextAnchor::MiddleLeft);
  view.playerPointsBackImage =
      &MakeImage("PointsBack", row, {1, 0.5f}, {-130, 0}, {230, 76}, view.backPointsSpites[0]);
  view.playerPoints = &MakeText("Points", view.playerPointsBackImage->Object(), {0.5f, 0.5f}, {0, 0}, {210, 70}, "", 38, kGold);
  view.playerPoints->SetBold(true);
  // The parts lying on the background, gathered so they can be switched together; the background
  // is left out, as the gap marker is drawn with it.
  view.blocks = {&view.playerIndexBackImage->Object(), &view.playerName->Object(), &view.playerPointsBackImage->Object()};
  row.SetActive(false);
  return view;
}

// A page of the panel: a scrolling list of row slots and the note shown until it has rows.
struct BoardPage {
  SceneObject* page = nullptr;
  // The object that scrolls; the view gets it as the board's fitter.
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  SceneObject* note = nullptr;
  // Filled once by BuildPage, in display order from the top slot down. The pointers do not own the
  // rows, which belong to the scene.
  std::vector<RankedPlayerView*> rows;
};

// Nests page, list, content, an inset and the rows. The scroll moves the content with the rows,
// while the note hangs on the page itself, so it stays in the middle and, made last, draws over
// the list. The caller passes the number of slots and the text shown while waiting.
BoardPage BuildPage(const std::string& name, SceneObject& parent, int slots, const std::string& waiting) {
  BoardPage out;
  SceneObject& page = Node(name, parent, {0.5f, 0.5f}, {0, 0}, {920, 1000});
  out.page = &page;
  SceneObject& list = MakeImage("List", page, {0.5f, 0.5f}, {0, 0}, {920, 1000}, "ui/leaderboard_list_sheet", kStrip, true).Object();
  ScrollRect& scroll = list.AddComponent<ScrollRect>();
  scroll.SetVertical(true);
  scroll.SetHorizontal(false);
  SceneObject& content = SceneObject::Create("Content", &list);
  RectTransform& contentRect = content.AddComponent<RectTransform>();
  // Anchor and pivot are both the top left corner, so the content grows downwards when its height
  // is set. It starts at 0 high, since no row is shown yet.
  contentRect.Place({0, 0}, {0, 0}, {920, 0}, {0, 0});
  scroll.SetContent(&contentRect);
  out.content = &contentRect;
  out.scroll = &scroll;
  // Rows keep a margin from the list's sides.
  SceneObject& inset = SceneObject::Create("Rows", &content);
  // The inset follows the content's size, less 16 at either side: 920 - 32 = 888 units for a row.
  inset.AddComponent<RectTransform>().Stretch(16, AFLViewController::ListMargin, 16, 0);
  for (int i = 0; i < slots; ++i) out.rows.push_back(&Row(inset, i));
  out.note = &MakeText("Note", page, {0.5f, 0.5f}, {0, 0}, {760, 200}, waiting, 38, kMuted).Object();
  return out;
}

// A count beside its icon, for the header's prestige level and stars.
Text& Count(SceneObject& parent, const std::string& name, Vector2 anchor, const std::string& icon, Color tint) {
  SceneObject& holder = Node(name, parent, anchor, {0, 0}, {130, 90});
  MakeImage("Icon", holder, {0.3f, 0.5f}, {0, 0}, {64, 64}, icon, tint);
  Text& value = MakeText("Value", holder, {0.78f, 0.5f}, {0, 0}, {80, 70}, "0", 40);
  value.SetBold(true);
  return value;
}

// Returns the panel closed and leaves it to the caller to decide whether the game offers it. The
// connections go into the caller's list, because this function keeps no object of its own that
// could hold them.
SceneObject& BuildInvitation(UiManager& ui, SceneObject& panelsRoot, AFLController& controller, std::vector<Connection>& keep) {
  SceneObject& panel = Filling("SignInInvitation", panelsRoot);
  Animator& animator = panel.AddComponent<Animator>();
  animator.SetController("ui/panel");
  Backdrop(panel).Object().AddComponent<PanelBackdrop>().onTap = [&ui, &animator] { ui.ClosePanel(&animator); };
  ui.SetPanelCloseAction(&panel, [&ui, &animator] { ui.ClosePanel(&animator); });
  SceneObject& window = MakeImage("Window", panel, {0.5f, 0.5f}, {0, 0}, {900, 820}, "ui/window", kWindow, true).Object();
  MakeText("Title", window, {0.5f, 0.1f}, {0, 0}, {760, 90}, "Keep your factory safe", 52).SetBold(true);
  MakeImage("Icon", window, {0.5f, 0.3f}, {0, 0}, {170, 170}, "ui/leaderboard_cup");
  MakeText("Body", window, {0.5f, 0.54f}, {0, 0}, {780, 200},
           "Sign in to keep your progress in the cloud, play it on any device and see how you rank on the leaderboards.",
           36, kMuted);
  Button& later = MakeButton("NotNow", window, {0.27f, 0.85f}, {0, 0}, {360, 140}, "Not now", "ui/button", kGrey);
  Button& signIn = MakeButton("SignIn", window, {0.73f, 0.85f}, {0, 0}, {360, 140}, "Sign in", "ui/button", kBlue);
  for (Button* b : {&later, &signIn}) b->Object().FindChild("Text")->GetComponent<Text>()->SetBold(true);
  keep.push_back(later.onClick.Subscribe([&ui, &animator] {
    ui.PlaySound(UiManager::ButtonSound);
    ui.ClosePanel(&animator);
  }));
  keep.push_back(signIn.onClick.Subscribe([&ui, &animator, &controller] {
    // The invitation closes first, so that it does not cover the notice or the login that follows.
    // No sound is played here, as StartSignIn plays it; adding one would sound it twice.
    ui.ClosePanel(&animator);
    StartSignIn(controller, ui);
  }));
  panel.SetActive(false);
  return panel;
}

}  // namespace

// Needs the session's controllers and the settings panel's buttons to be in place already, as they
// are read once here. The result gives the caller the controller, the view, both panels and the
// cup button.
LeaderboardParts BuildLeaderboard(GameManager& session, UiManager& ui, SceneObject& hud, SceneObject& panelsRoot) {
  LeaderboardParts out;
  SceneObject& owner = SceneObject::Create("AFLController");
  AFLController& controller = owner.AddComponent<AFLController>();
  controller.controllers = session.baseControllers;
  // The cast gives null when the session has no prestige controller or one of another type; the
  // view below is handed the same pointer, so both must cope with null.
  controller.prestigeController = dynamic_cast<PrestigeController*>(session.prestigeController);
  out.controller = &controller;

  // ---- The panel ----
  SceneObject& panel = Filling("LeaderboardPanel", panelsRoot);
  Animator& animator = panel.AddComponent<Animator>();
  animator.SetController("ui/panel");
  Backdrop(panel).Object().AddComponent<PanelBackdrop>().onTap = [&ui, &animator] { ui.ClosePanel(&animator); };
  ui.SetPanelCloseAction(&panel, [&ui, &animator] { ui.ClosePanel(&animator); });
  SceneObject& window = MakeImage("Window", panel, {0.5f, 0.54f}, {0, 0}, {1000, 1580}, "ui/window", kWindow, true).Object();
  MakeText("Title", window, {0.5f, 0.045f}, {0, 0}, {700, 90}, "Leaderboards", 58).SetBold(true);
  // The view listens to the boards while the panel is closed too: it is open with the latest rows.
  AFLViewController& view = owner.AddComponent<AFLViewController>();
  Button& close = MakeButton("Close", window, {0.93f, 0.045f}, {0, 0}, {110, 110}, "", "ui/close", Color(0.75f, 0.25f, 0.25f));
  // The X adds the button sound itself, while the backdrop and the close action above call
  // ClosePanel alone.
  view.bindings.push_back(close.onClick.Subscribe([&ui, &animator] {
    ui.PlaySound(UiManager::ButtonSound);
    ui.ClosePanel(&animator);
  }));
  view.aflMainPanel = &panel;
  view.aflController = &controller;
  view.prestigeController = controller.prestigeController;
  // The view gets the sound as a callback, which spares it a pointer to the UiManager for this.
  view.buttonSound = [&ui] { ui.PlaySound(UiManager::ButtonSound); };
  out.view = &view;

  // Signed out: the way in.
  SceneObject& signInBlock = Node("SignInBlock", window, {0.5f, 0.5f}, {0, 0}, {1000, 1200});
  MakeImage("Trophy", signInBlock, {0.5f, 0.22f}, {0, 0}, {260, 260}, "ui/leaderboard_cup");
  MakeText("Body", signInBlock, {0.5f, 0.48f}, {0, 0}, {820, 260},
           "Sign in to see how your factory ranks among all players and your friends, and to keep your progress in "
           "the cloud.",
           40, kMuted);
  Button& signIn = MakeButton("SignInButton", signInBlock, {0.5f, 0.72f}, {0, 0}, {560, 160}, "Sign in", "ui/button", kBlue);
  Text& signInCaption = *signIn.Object().FindChild("Text")->GetComponent<Text>();
  signInCaption.SetFontSize(50);
  signInCaption.SetBold(true);
  view.bindings.push_back(signIn.onClick.Subscribe([&controller, &ui] { StartSignIn(controller, ui); }));
  // The whole block is registered, not just its button, so the trophy and the text go with it. It
  // fills the same part of the window as the boards registered below, so the two are meant to be
  // shown in turn.
  controller.facebookButton.push_back(&signInBlock);

  // Signed in: who, the tabs and the two boards.
  SceneObject& boards = Node("Boards", window, {0.5f, 0.53f}, {0, 0}, {1000, 1400});
  controller.LeaderboardsLists.push_back(&boards);
  SceneObject& header = MakeImage("Header", boards, {0.5f, 0.035f}, {0, 0}, {920, 110}, "ui/leaderboard_header", kStrip).Object();
  view.playerNameText = &MakeText("PlayerName", header, {0, 0.5f}, {24 + 200, 0}, {400, 80}, "", 42, Color(1, 1, 1, 1));
  view.playerNameText->SetAlignment(TextAnchor::MiddleLeft);
  view.playerNameText->SetBold(true);
  view.prestigeCountValue = &Count(header, "Prestige", {0.52f, 0.5f}, "ui/prestige_crown", Color::White());
  view.goldStarsCountValue = &Count(header, "GoldStars", {0.665f, 0.5f}, "ui/star", Color::White());
  view.silverStarsCountValue = &Count(header, "SilverStars", {0.79f, 0.5f}, "ui/star_silver", Color::White());
  view.bronzeStarsCountValue = &Count(header, "BronzeStars", {0.915f, 0.5f}, "ui/star_bronze", Color::White());

  SceneObject& pages = Node("Pages", boards, {0.5f, 0.52f}, {0, 0}, {920, 1000});
  BoardPage global = BuildPage("Global", pages, GlobalRowSlots, "Connecting to the leaderboards...");
  BoardPage friendsPage = BuildPage("Friends", pages, FriendRowSlots, "Connecting to the leaderboards...");
  // The view's lists are copies of the pages' pointer lists; the BoardPage values end with this
  // function, the rows do not.
  view.leaderboardsPlayers = global.rows;
  view.friends = friendsPage.rows;
  view.leaderboardsFitter = global.content;
  view.FriendsFitter = friendsPage.content;
  view.leaderboardsScroll = global.scroll;
  view.friendsScroll = friendsPage.scroll;
  // Same order as the pages: the global note first, then the friends' one.
  view.connectionErrorsBlocks = {global.note, friendsPage.note};

  const char* tabs[] = {"Global", "Friends"};
  // Runs parallel to the tab names: entry i of both arrays describes one tab. Their anchors come
  // out at 0.3 and 0.7 of the width.
  SceneObject* pageObjects[] = {global.page, friendsPage.page};
  for (int i = 0; i < 2; ++i) {
    Toggle& tab = MakeToggle(std::string(tabs[i]) + "Tab", boards, {0.3f + 0.4f * static_cast<float>(i), 0.11f}, {0, 0},
                             {380, 100}, tabs[i]);
    tab.Object().FindChild("Text")->GetComponent<Text>()->SetFontSize(42);
    view.pageViews.push_back({pageObjects[i], &tab});
    // A copy for the handler to capture by value: the loop's variables and the array are gone by
    // the time a tab is tapped.
    SceneObject* page = pageObjects[i];
    // The toggle's new state is ignored, so switching a tab off also asks for its page, and a
    // second tap on the open tab does not ask for the other one.
    view.bindings.push_back(tab.onValueChanged.Subscribe([&view, &ui, page](bool) {
      ui.PlaySound(UiManager::ButtonSound);
      view.ShowView(page);
    }));
  }
  // Comes after the loop, when both pages are registered in pageViews; earlier, the friends' page
  // would not yet be in that list.
  view.ShowView(global.page);

  Button& signOut = MakeButton("SignOutButton", boards, {0.5f, 0.935f}, {0, 0}, {360, 100}, "Sign out", "ui/button", kGrey);
  signOut.Object().FindChild("Text")->GetComponent<Text>()->SetFontSize(36);
  view.bindings.push_back(signOut.onClick.Subscribe([&controller, &ui] {
    ui.PlaySound(UiManager::ButtonSound);
    controller.LogoutFacebook();
  }));
  panel.SetActive(false);
  out.panel = &panel;

  // ---- The cup on the main screen: in the bottom left corner beside the settings gear, clear of the
  // column of round buttons and the row of entries under the top bar ----
  Button& open = MakeButton("LeaderboardButton", hud, {0, 1}, {250, -110}, {130, 130}, "", "ui/hud_disc", Color(0.16f, 0.55f, 0.55f));
  Text& caption = *open.Object().FindChild("Text")->GetComponent<Text>();
  caption.SetText("Ranks");
  caption.SetFontSize(26);
  caption.SetBold(true);
  caption.GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {0, 4}, {140, 40});
  MakeImage("Icon", open.Object(), {0.5f, 0.45f}, {0, 0}, {84, 84}, "ui/leaderboard_cup");
  // Puts the cup just before the panels root among the HUD's children, so that open panels draw
  // over it. As with any sibling index, this counts within one parent.
  open.Object().SetSiblingIndex(panelsRoot.SiblingIndex());
  view.bindings.push_back(open.onClick.Subscribe([&view] { view.OpenAFLPanel(); }));
  out.openButton = &open.Object();

  // ---- The invitation after an early purchase, and the settings panel's account buttons ----
  out.invitation = &BuildInvitation(ui, panelsRoot, controller, view.bindings);
  // Offered only where signing in can work: a game without a cloud backend does not invite to it.
  if (CurrentCloudBackend() != nullptr) session.facebookAuthPanel = out.invitation;
  // The settings panel's buttons may be absent, so each is checked before use. The handlers for
  // them live in the view's bindings with the others and play the same sound.
  if (ui.loginButton != nullptr)
    view.bindings.push_back(ui.loginButton->onClick.Subscribe([&controller, &ui] { StartSignIn(controller, ui); }));
  if (ui.logoutButton != nullptr) {
    view.bindings.push_back(ui.logoutButton->onClick.Subscribe([&controller, &ui] {
      ui.PlaySound(UiManager::ButtonSound);
      controller.LogoutFacebook();
    }));
  }
  if (ui.dataSettingsButton != nullptr) {
    view.bindings.push_back(ui.dataSettingsButton->onClick.Subscribe([&session, &ui] {
      ui.PlaySound(UiManager::ButtonSound);
      session.OnDataSettingsClick();
    }));
  }
  // Set only if nobody has supplied a check before, so an earlier one is kept. The default is the
  // very test StartSignIn makes, which keeps the settings panel and the sign-in in agreement.
  if (!ui.isNetworkReachable) ui.isNetworkReachable = AccountsReachable;
  return out;
}

}  // namespace corvanta
