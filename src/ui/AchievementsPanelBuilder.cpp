/*
 * Builds the achievements interface of one location and wires it to a new AchievementsController.
 * The controller gets its location, achievements and session parts first, because the list is then
 * sized from the number of achievements and gets one BuildEntry row for each. Tapping the HUD
 * entry refreshes the counts and rows before the panel is shown, and closing goes through the
 * UiManager with the panel's animator. The panel, the notice and the earned stars all start
 * hidden.
 */
#include "ui/AchievementsPanelBuilder.h"

#include <string>

#include "core/GameManager.h"
#include "engine/Animator.h"
#include "engine/ScrollRect.h"
#include "managers/ManagersController.h"
#include "progression/AchievementCatalog.h"
#include "progression/AchievementView.h"
#include "progression/AchievementsController.h"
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

constexpr Color kSocket{0.3f, 0.34f, 0.46f, 1};
constexpr float kRowHeight = 190;
constexpr float kRowGap = 16;
constexpr float kListWidth = 920;

Text& LeftText(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 size, const std::string& text, int fontSize,
               Color color = Color::White()) {
  Text& label = MakeText(name, parent, anchor, {0, 0}, size, text, fontSize, color);
  label.SetAlignment(TextAnchor::MiddleLeft);
  return label;
}

AchievementView& BuildEntry(SceneObject& content, int index) {
  // The row's centre, measured from the top of the content. Index 0 gives 16 + 95 = 111 and index
  // 1 gives 16 + 206 + 95 = 317, which leaves a 16 unit gap between rows and above the first.
  const float y = kRowGap + (kRowHeight + kRowGap) * static_cast<float>(index) + kRowHeight / 2;
  SceneObject& row = MakeImage("Achievement" + std::to_string(index + 1), content, {0.5f, 0}, {0, y}, {kListWidth, kRowHeight},
                               "ui/row", kRow).Object();
  AchievementView& view = row.AddComponent<AchievementView>();
  SceneObject& badge = MakeImage("IconBack", row, {0, 0.5f}, {95, 0}, {140, 140}, "ui/hud_disc", Color(0.12f, 0.14f, 0.22f)).Object();
  view.iconImage = &MakeImage("Icon", badge, {0.5f, 0.5f}, {0, 0}, {104, 104}, "");
  view.nameText = &LeftText("Name", row, {0.5f, 0.22f}, {520, 56}, "", 40);
  view.nameText->SetBold(true);
  // Positions are centres, so x is the wanted left edge plus half the width: 190 + 260 for a 520
  // wide label. The description and the bar use the same sum and line up at 190, to the right of
  // the badge.
  view.nameText->GetComponent<RectTransform>()->Place({0, 0.22f}, {190 + 260, 0}, {520, 56});
  view.descriptionText = &LeftText("Description", row, {0, 0.5f}, {560, 50}, "", 32, kMuted);
  view.descriptionText->GetComponent<RectTransform>()->Place({0, 0.5f}, {190 + 280, 0}, {560, 50});
  view.progressBar = &MakeBar("Progress", row, {0, 0.8f}, {190 + 210, 0}, {420, 26}, Color(0.36f, 0.85f, 0.45f));
  // The bar ends at 610. This 180 wide label is centred at 710, so it starts at 620.
  view.progressText = &MakeText("ProgressText", row, {0, 0.8f}, {190 + 420 + 100, 0}, {180, 44}, "", 30, kMuted);
  // Three stars, one per grade, over dim sockets.
  for (int s = 0; s < 3; ++s) {
    // Offsets from the row's right edge: -174, -112 and -50. Stars 58 wide at a step of 62 leave 4
    // units between them.
    const float x = -174 + 62.0f * static_cast<float>(s);
    MakeImage("Socket" + std::to_string(s + 1), row, {1, 0.3f}, {x, 0}, {58, 58}, "ui/star", kSocket);
    Image& star = MakeImage("Star" + std::to_string(s + 1), row, {1, 0.3f}, {x, 0}, {58, 58}, "ui/star");
    // Only the dim socket shows until the star is switched on. Stars are stored from left to
    // right, so index 0 is the first grade.
    star.Object().SetActive(false);
    view.stars.push_back(&star.Object());
  }
  return view;
}

}  // namespace

AchievementsController& BuildAchievements(GameManager& session, UiManager& ui, SceneObject& hud, SceneObject& panelsRoot,
                                          PrestigeController* prestige) {
  // The controller's object stands apart from the panel, so hiding the panel does not deactivate
  // it.
  SceneObject& owner = SceneObject::Create("AchievementsController");
  AchievementsController& controller = owner.AddComponent<AchievementsController>();
  controller.locationIndex = session.CurrentLocationIndex();
  // Needs locationIndex from the line above, and must come before the list is built, which takes
  // its length from here.
  controller.achievements = AchievementCatalog::Current().Of(controller.locationIndex);
  controller.gameManager = &session;
  controller.linesManager = session.linesManager;
  controller.elevatorController = session.liftController;
  controller.shopController = session.towerController;
  controller.prestigeController = prestige;
  const auto* managers = dynamic_cast<const ManagersController*>(session.managersController);
  // The cast gives null both for an absent managers controller and for one of another type, and
  // the merge controller is then left null.
  controller.mergeManagerController = managers != nullptr ? managers->grid : nullptr;

  // ---- The HUD entry: a round trophy button in the left column, under the map's and the airport's ----
  Button& entry = MakeButton("AchievementsButton", hud, {0, 0}, {95, 790}, {130, 130}, "", "ui/hud_disc", Color(0.85f, 0.6f, 0.15f));
  // Dereferenced unchecked: MakeButton must have made a "Text" child that carries a Text
  // component.
  Text& caption = *entry.Object().FindChild("Text")->GetComponent<Text>();
  caption.SetText("Awards");
  caption.SetFontSize(26);
  caption.SetBold(true);
  // Anchor y grows downward here, so 1.0 moves the caption to the disc's lower edge and leaves the
  // middle to the icon.
  caption.GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {0, 4}, {180, 40});
  MakeImage("Icon", entry.Object(), {0.5f, 0.45f}, {0, 0}, {84, 84}, "ui/trophy");

  // ---- The panel ----
  SceneObject& panel = Filling("AchievementsPanel", panelsRoot);
  Animator& animator = panel.AddComponent<Animator>();
  animator.SetController("ui/panel");
  // Closed by its X, a tap on the dimmed area around it, or the back key.
  Backdrop(panel).Object().AddComponent<PanelBackdrop>().onTap = [&ui, &animator] { ui.ClosePanel(&animator); };
  ui.SetPanelCloseAction(&panel, [&ui, &animator] { ui.ClosePanel(&animator); });
  SceneObject& window = MakeImage("Window", panel, {0.5f, 0.53f}, {0, 0}, {1000, 1560}, "ui/window", kWindow, true).Object();
  Button& close = MakeButton("Close", window, {0.93f, 0.035f}, {0, 0}, {110, 110}, "", "ui/close", Color(0.75f, 0.25f, 0.25f));
  Text& title = MakeText("Title", window, {0.5f, 0.04f}, {0, 0}, {640, 90}, "Achievements", 58);
  title.SetBold(true);

  // The star counts: achievements with three stars, with two or more, with one or more.
  SceneObject& totals = Node("Stars", window, {0.5f, 0.1f}, {0, 0}, {900, 90});
  Text* counts[3] = {};
  for (int g = 0; g < 3; ++g) {
    // The chips run from Grade3 to Grade1, centred at 0.17, 0.5 and 0.83 of the width, with 3, 2
    // and 1 stars. This matches the order of GetStarsCount, so counts[g] takes stars[g].
    SceneObject& chip = MakeImage("Grade" + std::to_string(3 - g), totals, {0.17f + 0.33f * static_cast<float>(g), 0.5f}, {0, 0},
                                  {270, 84}, "ui/name_pill", Color(0.1f, 0.12f, 0.2f)).Object();
    const int stars = 3 - g;
    for (int s = 0; s < stars; ++s)
      MakeImage("Star" + std::to_string(s + 1), chip, {0, 0.5f}, {40 + 38.0f * static_cast<float>(s), 0}, {44, 44}, "ui/star");
    counts[g] = &MakeText("Count", chip, {1, 0.5f}, {-55, 0}, {90, 70}, "0", 44, kGold);
    counts[g]->SetBold(true);
  }

  // The list scrolls inside the window.
  SceneObject& list = Node("List", window, {0.5f, 0.565f}, {0, 0}, {kListWidth + 20, 1300});
  // Invisible, but it gives the whole list area a surface, so a drag can also begin in the gaps
  // between rows.
  Image& catcher = list.AddComponent<Image>();
  catcher.SetColor(Color(0, 0, 0, 0));
  ScrollRect& scroll = list.AddComponent<ScrollRect>();
  scroll.SetVertical(true);
  scroll.SetHorizontal(false);
  SceneObject& content = SceneObject::Create("Content", &list);
  RectTransform& contentRect = content.AddComponent<RectTransform>();
  contentRect.SetAnchors({0, 0}, {1, 0});
  contentRect.SetPivot({0.5f, 0});
  const auto n = static_cast<int>(controller.achievements.size());
  // Must agree with the row positions in BuildEntry. Ten achievements give 16 + 206 * 10 = 2076:
  // the last row is centred at 1965 and ends at 2060, with one gap below it. Without achievements
  // only a single gap of 16 remains.
  contentRect.SetSizeDelta({0, kRowGap + (kRowHeight + kRowGap) * static_cast<float>(n)});
  scroll.SetContent(&contentRect);
  // Views are added in the order of the achievements, so the same index refers to both.
  for (int i = 0; i < n; ++i) controller.achievementViews.push_back(&BuildEntry(content, i));
  panel.SetActive(false);

  // counts is a local array, so its pointers are copied into the lambda; the controller is
  // captured by reference and has to outlive the button's handler.
  auto refreshCounts = [&controller, counts] {
    const std::array<int, 3> stars = controller.GetStarsCount();
    for (int g = 0; g < 3; ++g) counts[g]->SetText(std::to_string(stars[static_cast<std::size_t>(g)]));
  };
  controller.boundButtons.push_back(entry.onClick.Subscribe([&ui, &panel, &controller, &scroll, refreshCounts] {
    ui.PlaySound(UiManager::ButtonSound);
    // Counts, rows and scroll position are set while the panel is still hidden, so it appears up
    // to date and at the top of the list, which is position 1.
    refreshCounts();
    controller.RefreshViews();
    scroll.SetVerticalNormalizedPosition(1);
    panel.SetActive(true);
  }));
  controller.boundButtons.push_back(close.onClick.Subscribe([&ui, &animator] { ui.ClosePanel(&animator); }));

  // ---- The notice banner: over the counters' bar for its few seconds, so it never hides the
  // factory, and never in the way of a tap ----
  SceneObject& notice = MakeImage("AchievementNotice", hud, {0.5f, 0}, {0, 70}, {1040, 128}, "ui/name_pill",
                                  Color(0.16f, 0.12f, 0.26f, 1)).Object();
  MakeImage("Glow", notice, {0, 0.5f}, {80, 0}, {150, 150}, "ui/shine", Color(1, 0.85f, 0.35f, 0.9f));
  controller.iconImage = &MakeImage("Icon", notice, {0, 0.5f}, {80, 0}, {96, 96}, "");
  MakeText("Title", notice, {0.5f, 0.27f}, {40, 0}, {760, 40}, "Achievement reached!", 30, kGold);
  controller.notificationMessage = &MakeText("Message", notice, {0.5f, 0.66f}, {40, 0}, {800, 60}, "", 44);
  controller.notificationMessage->SetBold(true);
  notice.SetActive(false);
  // The controller gets the banner and the two parts that vary, its icon and message; the title
  // above them is fixed.
  controller.notification = &notice;
  return controller;
}

}  // namespace corvanta
