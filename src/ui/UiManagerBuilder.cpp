#include "ui/UiManagerBuilder.h"

#include <functional>
#include <string>

#include "core/GameManager.h"
#include "core/LocationBase.h"
#include "core/MyMath.h"
#include "core/OfflineIncomePanel.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/GridLayoutGroup.h"
#include "managers/BaseManager.h"
#include "managers/ManagerEntityTypeLoader.h"
#include "managers/ManagersController.h"
#include "managers/MergeGrid.h"
#include "progression/AchievementsController.h"
#include "progression/BoosterCatalog.h"
#include "progression/PrestigeController.h"
#include "shop/AdsManager.h"
#include "ui/AFLViewController.h"
#include "ui/AchievementsPanelBuilder.h"
#include "ui/BoostCelebration.h"
#include "ui/CountingCounter.h"
#include "ui/FastBoostBuilder.h"
#include "ui/FlyingBonusPanelBuilder.h"
#include "ui/LoadingOverlay.h"
#include "ui/ManagersPanelBuilder.h"
#include "ui/NotificationBanner.h"
#include "ui/OfflineIncomePanelBuilder.h"
#include "ui/PanelBackdrop.h"
#include "ui/PanelColors.h"
#include "ui/PrestigePanelBuilder.h"
#include "ui/RatePopupBuilder.h"
#include "ui/SettingsPanelBuilder.h"
#include "ui/ShopPanelsBuilder.h"
#include "ui/UiManager.h"
#include "ui/UiManagerWidgets.h"
#include "ui/UpgradePanelAbilityElement.h"

namespace corvanta {

namespace {

using namespace widgets;
using panel_colors::kWindow;

constexpr Color kBar{0.1f, 0.12f, 0.18f, 1};
constexpr Color kStrip{0.14f, 0.17f, 0.25f, 1};

Animator& PanelAnimator(SceneObject& panel) {
  Animator& animator = panel.AddComponent<Animator>();
  animator.SetController("ui/panel");
  return animator;
}

// The short free boosters the fast boost offers: the catalog's, which the session folds in too.
std::vector<GameBooster*> FastBoosters() {
  std::vector<GameBooster*> fast;
  for (GameBooster& booster : BoosterCatalog::Current().fast) fast.push_back(&booster);
  return fast;
}

// A panel's backdrop that closes it when tapped.
void ClosingBackdrop(SceneObject& panel, std::function<void()> close, Color color = Color(0, 0, 0, 0.6f)) {
  Backdrop(panel, color).Object().AddComponent<PanelBackdrop>().onTap = std::move(close);
}

// A counter that counts up to a higher amount (its second text shows the amount on its way).
void CountingUp(Text& counter, std::function<std::string(double)> format) {
  CountingCounter& counting = counter.Object().AddComponent<CountingCounter>();
  counting.text = &counter;
  counting.format = std::move(format);
  SceneObject& rolling = Filling("Counting", counter.Object());
  counting.rolling = &rolling.AddComponent<Text>();
  counting.rolling->SetRaycastTarget(false);
  rolling.SetActive(false);
}

// The single X of a panel (the picture is the X; no letter over it).
Button& CloseButton(SceneObject& window, Vector2 anchor) {
  return MakeButton("Close", window, anchor, {0, 0}, {110, 110}, "", "ui/close", Color(0.75f, 0.25f, 0.25f));
}

UpgradePanelAbilityElement& AbilityRow(SceneObject& parent, const std::string& name) {
  SceneObject& row = Node(name, parent, {0, 0}, {0, 0}, {860, 110});
  MakeImage("Back", row, {0.5f, 0.5f}, {0, 0}, {860, 110}, "ui/row", Color(0.22f, 0.26f, 0.36f));
  UpgradePanelAbilityElement& element = row.AddComponent<UpgradePanelAbilityElement>();
  element.abilityImage = &MakeImage("Icon", row, {0.07f, 0.5f}, {0, 0}, {90, 90}, "");
  element.abilityNameText = &MakeText("Title", row, {0.33f, 0.5f}, {0, 0}, {360, 80}, "", 36);
  element.currentValueText = &MakeText("Current", row, {0.66f, 0.5f}, {0, 0}, {220, 80}, "", 38);
  element.plusValueText = &MakeText("Added", row, {0.88f, 0.5f}, {0, 0}, {200, 80}, "", 38, Color(0.45f, 0.9f, 0.45f));
  // The prestige factor as a badge on the icon's corner, clear of the row's texts.
  SceneObject& crown = MakeImage("Prestige", row, {0.14f, 0.2f}, {0, 0}, {90, 44}, "ui/crown", Color(0.95f, 0.75f, 0.2f)).Object();
  element.crowBlock = &crown;
  element.prestigeText = &MakeText("Text", crown, {0.5f, 0.5f}, {0, 0}, {90, 44}, "", 28);
  crown.SetActive(false);
  return element;
}

void BuildUpgradePanel(UiManager& ui, SceneObject& panelsRoot, UiOverlay& out) {
  SceneObject& panel = Filling("UpgradePanel", panelsRoot);
  ui.buyLineUpgradePanel = &panel;
  ui.buyLineUpgradePanelAnimator = &PanelAnimator(panel);
  ClosingBackdrop(panel, [&ui] { ui.CloseUpgradePanel(); });
  ui.SetPanelCloseAction(&panel, [&ui] { ui.CloseUpgradePanel(); });
  SceneObject& window = MakeImage("Window", panel, {0.5f, 0.62f}, {0, 0}, {1000, 1240}, "ui/window", kWindow, true).Object();
  ui.upgradePanelCloseButton = &CloseButton(window, {0.93f, 0.05f});
  ui.workerImage = &MakeImage("Worker", window, {0.12f, 0.1f}, {0, 0}, {150, 150}, "");
  ui.headerText = &MakeText("Header", window, {0.5f, 0.06f}, {0, 0}, {600, 80}, "", 52);
  ui.levelText = &MakeText("Level", window, {0.5f, 0.13f}, {0, 0}, {400, 70}, "", 44);
  ui.futureBoostSlider = &MakeBar("FutureBoost", window, {0.5f, 0.2f}, {0, 0}, {800, 40}, Color(0.45f, 0.9f, 0.45f, 0.5f));
  ui.boostSlider = &MakeBar("Boost", window, {0.5f, 0.2f}, {0, 0}, {800, 40});
  ui.boostSliderText = &MakeText("BoostText", window, {0.5f, 0.25f}, {0, 0}, {800, 60}, "", 36);
  Image& banner = MakeImage("BoostReached", window, {0.5f, 0.215f}, {0, 0}, {720, 120}, "ui/button", Color(0.93f, 0.48f, 0.16f));
  BoostCelebration& celebration = banner.Object().AddComponent<BoostCelebration>();
  celebration.banner = &banner;
  MakeImage("Star", banner.Object(), {0.1f, 0.5f}, {0, 0}, {84, 84}, "ui/star");
  MakeImage("Star2", banner.Object(), {0.9f, 0.5f}, {0, 0}, {84, 84}, "ui/star");
  celebration.text = &MakeText("Text", banner.Object(), {0.5f, 0.5f}, {0, 0}, {540, 90}, "", 50);
  celebration.text->SetBold(true);
  banner.Object().SetActive(false);
  ui.boostCelebration = &celebration;
  // The rows stack from the top: a hidden one (the lift and the shop have no workers' row) leaves no gap.
  SceneObject& rowsRoot = Node("Abilities", window, {0.5f, 0.4895f}, {0, 0}, {860, 4 * 110 + 3 * 14});
  auto& layout = rowsRoot.AddComponent<GridLayoutGroup>();
  layout.SetCellSize({860, 110});
  layout.SetSpacing({0, 14});
  layout.SetColumnCount(1);
  ui.abilitiesLayout = &layout;
  const char* rows[] = {"Workers", "MoveSpeed", "WorkSpeed", "Capacity"};
  for (const char* row : rows) ui.abilitiesElements.push_back(&AbilityRow(rowsRoot, row));
  const char* tabs[] = {"x1", "x10", "x50", "Max"};
  for (int i = 0; i < 4; ++i) {
    ui.toggles.push_back(&MakeToggle(std::string("Tab") + tabs[i], window, {0.2f + 0.2f * static_cast<float>(i), 0.76f}, {0, 0},
                                     {180, 90}, tabs[i]));
  }
  Button& upgrade = MakeButton("UpgradeButton", window, {0.5f, 0.89f}, {0, 0}, {560, 170}, "Level Up x1");
  ui.upgradeButton = &upgrade;
  ui.onButtonText = upgrade.Object().FindChild("Text")->GetComponent<Text>();
  ui.onButtonText->GetComponent<RectTransform>()->Place({0.5f, 0.3f}, {0, 0}, {540, 70});
  // The price with its coin: what the step costs, in the location's cash.
  ui.priceCoinIcon = &MakeImage("PriceCoin", upgrade.Object(), {0.5f, 0.72f}, {-62, 0}, {56, 56}, "ui/soft_cash").Object();
  ui.priceText = &MakeText("Price", upgrade.Object(), {0.5f, 0.72f}, {-30 + 140, 0}, {280, 70}, "", 44);
  ui.priceText->SetAlignment(TextAnchor::MiddleLeft);
  SceneObject& prize = MakeImage("HardPrize", window, {0.86f, 0.89f}, {0, 0}, {90, 90}, "ui/hard_cash").Object();
  ui.nextLevelBoosthardIcon = &prize;
  ui.hardPrizeText = &MakeText("Text", prize, {0.5f, 1.2f}, {0, 0}, {160, 60}, "", 36);
  panel.SetActive(false);
  out.upgradePanel = &panel;
}

// A banner over the top bar for notifications that arrive while the game runs.
NotificationBanner& BuildNotificationBanner(SceneObject& root, NotificationsManager* notifications) {
  SceneObject& holder = Filling("Notices", root);
  NotificationBanner& banner = holder.AddComponent<NotificationBanner>();
  banner.notifications = notifications;
  Button& card = MakeButton("Banner", holder, {0.5f, 0}, {0, 150}, {1020, 210}, "", "ui/notification_card", Color(0.98f, 0.97f, 0.93f));
  card.Object().FindChild("Text")->SetActive(false);
  MakeImage("Icon", card.Object(), {0, 0.5f}, {95, 0}, {130, 130}, "ui/app_icon_gear", Color(0.95f, 0.62f, 0.18f));
  banner.titleText = &MakeText("Title", card.Object(), {0.57f, 0.3f}, {0, 0}, {800, 60}, "", 40, Color(0.12f, 0.14f, 0.2f));
  banner.titleText->SetBold(true);
  banner.titleText->SetAlignment(TextAnchor::MiddleLeft);
  banner.messageText = &MakeText("Message", card.Object(), {0.57f, 0.66f}, {0, 0}, {800, 110}, "", 32, Color(0.25f, 0.27f, 0.33f));
  banner.messageText->SetAlignment(TextAnchor::MiddleLeft);
  banner.banner = &card.Object();
  banner.dismissButton = &card;
  return banner;
}

}  // namespace

UiOverlay BuildUiOverlay(SceneObject& canvas, UiManager* existing, const OverlayServices& services) {
  UiOverlay out;
  SceneObject& root = Filling(existing != nullptr ? "Overlay" : "UiManager", canvas);
  UiManager& ui = existing != nullptr ? *existing : root.AddComponent<UiManager>();
  out.ui = &ui;

  // The top bar is opaque and takes taps: nothing of the factory shows or reacts under it. The
  // counters sit beside their icons, the location's name between them.
  SceneObject& top = MakeImage("TopBar", root, {0.5f, 0}, {0, TopBarHeight / 2}, {1080, TopBarHeight}, "ui/top_bar", kBar, true).Object();
  AcrossTheWidth(top);
  MakeImage("SoftCashIcon", top, {0, 0.5f}, {64, 0}, {84, 84}, "ui/soft_cash");
  Text& soft = MakeText("SoftCash", top, {0, 0.5f}, {120 + 145, 0}, {290, 84}, "0", 50);
  soft.SetAlignment(TextAnchor::MiddleLeft);
  CountingUp(soft, [](double cash) { return MyMath::ToMyString(cash); });
  ui.cashTexts.push_back(&soft);
  ui.shopNameText = &MakeText("LocationName", top, {0.5f, 0.5f}, {0, 0}, {330, 70}, "", 34, Color(0.85f, 0.9f, 1.0f));
  MakeImage("HardCashIcon", top, {1, 0.5f}, {-300, 0}, {76, 76}, "ui/hard_cash");
  Text& hard = MakeText("HardCash", top, {1, 0.5f}, {-250 + 115, 0}, {230, 84}, "0", 50);
  hard.SetAlignment(TextAnchor::MiddleLeft);
  CountingUp(hard, [](double gems) { return MyMath::ToMyString(static_cast<std::int32_t>(gems)); });
  ui.hardCashTexts.push_back(&hard);

  // The running boosts, in a band of their own under the bar while any runs.
  SceneObject& strip = MakeImage("Boosters", root, {0.5f, 0}, {0, TopBarHeight + BoosterStripHeight / 2}, {1080, BoosterStripHeight},
                                 "ui/top_bar", kStrip, true).Object();
  AcrossTheWidth(strip);
  ui.topBoostersViewMenu = &strip;
  const char* kinds[] = {"Cash", "MoveSpeed", "WorkSpeed", "Capacity"};
  for (int i = 0; i < 4; ++i) {
    SceneObject& icon = Node(kinds[i], strip, {0.125f + 0.25f * static_cast<float>(i), 0.5f}, {0, 0}, {190, 80});
    BoosterViewIcon view;
    view.enabled = std::string("ui/booster_") + kinds[i] + "_on";
    view.disabled = std::string("ui/booster_") + kinds[i] + "_off";
    view.iconView = &MakeImage("Icon", icon, {0.25f, 0.5f}, {0, 0}, {70, 70}, view.disabled);
    view.textValue = &MakeText("Value", icon, {0.7f, 0.5f}, {0, 0}, {110, 70}, "x1", 36);
    ui.icons.push_back(view);
  }
  strip.SetActive(false);
  out.topBar = &top;
  out.boosterStrip = &strip;

  SceneObject& panels = Filling("Panels", root);
  ui.AllPanelParent = &panels;
  out.panelsRoot = &panels;
  BuildUpgradePanel(ui, panels, out);
  const SettingsPanelParts settings =
      BuildSettingsPanel(ui, root, panels, services.session, services.webRequests, services.serviceManager);
  out.settingsPanel = settings.panel;
  out.settingsButton = settings.openButton;
  out.settings = settings.settings;

  // Why a tap did nothing ("Not enough gems"), over the factory for a moment; it takes no taps.
  SceneObject& notice = MakeImage("Notice", root, {0.5f, 0.62f}, {0, 0}, {860, 110}, "ui/name_pill", Color(0.08f, 0.1f, 0.16f, 0.92f)).Object();
  ui.noticeText = &MakeText("Text", notice, {0.5f, 0.5f}, {0, 0}, {820, 90}, "", 40, Color(1, 0.85f, 0.4f));
  notice.SetActive(false);
  ui.noticeBlock = &notice;
  return out;
}

LocationOverlay BuildLocationOverlay(GameManager& session, UiManager& ui, OverlayServices services) {
  LocationOverlay out;
  SceneObject& canvasObject = SceneObject::Create("Canvas");
  canvasObject.AddComponent<Canvas>().SetSortingOrder(10);
  services.session = &session;
  out.ui = BuildUiOverlay(canvasObject, &ui, services);
  ui.gm = &session;

  // The session holds its seats as the stages see them; the panel works the seats themselves.
  std::vector<BaseManager*> seats;
  auto add = [&seats](ManagerSeat* seat) {
    if (auto* manager = dynamic_cast<BaseManager*>(seat)) seats.push_back(manager);
  };
  for (ManagerSeat* seat : session.linesManagers) add(seat);
  add(session.liftManager);
  add(session.shopManager);
  std::vector<const ManagerEntityType*> kinds;
  for (const ManagerEntityType& kind : *ManagerEntityTypeLoader::Default()) kinds.push_back(&kind);
  const ManagersPanel panel = BuildManagersPanel(*out.ui.panelsRoot->Parent(), kinds, seats);
  ui.panels.push_back(panel.panel);
  session.managersController = panel.controller;
  out.managers = panel.controller;
  // Back on the manager panel: the sale question first, then the panel.
  ui.SetPanelCloseAction(panel.panel, [controller = panel.controller, grid = panel.grid] {
    if (grid->removeManagerPanel != nullptr && grid->removeManagerPanel->ActiveSelf()) grid->CloseAndNotRemoveManager();
    else controller->CloseSkillsPanel();
  });

  out.offlineIncome = &BuildOfflineIncomePanel(*out.ui.panelsRoot, &session);
  // The welcome-back panel closes only by collecting: back collects the amount as it is.
  ui.SetPanelCloseAction(out.offlineIncome->offlineIncomePanel, [offline = out.offlineIncome] { offline->GetOfflineIncome(); });

  // The counter shows the coin of this location's own currency, the one the map counts it by.
  const std::string coin = session.currentLocationBase != nullptr ? session.currentLocationBase->produceCashIcon : "";
  if (SceneObject* icon = canvasObject.Find("Overlay/TopBar/SoftCashIcon"); icon != nullptr && !coin.empty()) {
    icon->GetComponent<Image>()->SetSprite(coin);
  }

  // The way to the map: a round button at the head of the left column, under the row of entries;
  // the prestige entry stands right, level with it.
  SceneObject& hud = *out.ui.panelsRoot->Parent();
  Button& map = MakeButton("MapButton", hud, {0, 0}, {95, 440}, {130, 130}, "", "ui/hud_disc", Color(0.2f, 0.55f, 0.85f));
  Text& mapCaption = *map.Object().FindChild("Text")->GetComponent<Text>();
  mapCaption.SetText("Map");
  mapCaption.SetFontSize(26);
  mapCaption.SetBold(true);
  mapCaption.GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {0, 4}, {160, 40});
  MakeImage("Icon", map.Object(), {0.5f, 0.45f}, {0, 0}, {80, 80}, "ui/map_pin");
  // The panels come after the HUD buttons, so they draw over them.
  map.Object().SetSiblingIndex(out.ui.panelsRoot->SiblingIndex());
  ui.mapButton = &map;
  ui.mapButtonConnection = map.onClick.Subscribe([&ui, &session] {
    ui.PlaySound(UiManager::ButtonSound);
    session.LoadMapAsync();
  });
  session.loadingPrefab = [] { return &LoadingOverlay::Create("Loading", true); };
  session.loadingAirportPrefab = [] { return &LoadingOverlay::Create("To the airport", true); };

  out.prestige = &BuildPrestige(session, ui, hud, *out.ui.panelsRoot);
  out.prestige->uiPrestigeBlock->SetSiblingIndex(out.ui.panelsRoot->SiblingIndex());

  out.achievements = &BuildAchievements(session, ui, hud, *out.ui.panelsRoot, out.prestige);
  if (SceneObject* entry = hud.FindChild("AchievementsButton")) entry->SetSiblingIndex(out.ui.panelsRoot->SiblingIndex());
  out.fastBoost = &BuildFastBoost(ui, hud, *out.ui.panelsRoot, FastBoosters());
  out.flyingBonuses = &BuildFlyingBonusPanel(session, ui, *out.ui.panelsRoot);

  out.shop = BuildShopOverlay(session, ui, hud, *out.ui.panelsRoot);
  if (out.offlineIncome != nullptr && out.offlineIncome->adsButton != nullptr) out.shop.ads->adsButtons.push_back(out.offlineIncome->adsButton);
  if (out.managers != nullptr && out.managers->addManagersByAds != nullptr) out.shop.ads->adsButtons.push_back(out.managers->addManagersByAds);
  out.ratePopup = &BuildRatePopup(ui, *out.ui.panelsRoot, session, services.webRequests);
  out.banner = &BuildNotificationBanner(*out.ui.panelsRoot->Parent(), services.notifications);
  out.leaderboard = BuildLeaderboard(session, ui, hud, *out.ui.panelsRoot);
  // The panel's star counts are the achievements' (three grades, two, one).
  if (AchievementsController* achievements = out.achievements)
    out.leaderboard.view->starsCount = [achievements] { return achievements->GetStarsCount(); };
  return out;
}

}  // namespace corvanta
