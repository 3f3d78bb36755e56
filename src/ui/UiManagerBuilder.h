#pragma once
// Builds the main scene's overlay under a canvas: the counters, the booster strip, the location
// name, the upgrade panel and the settings panel, with the UiManager that runs them. Call it while
// the scene is being built; add further panels (the manager panel, popups) to the returned
// manager's `panels` or under `panelsRoot` before the build ends.

#include "ui/LeaderboardPanelBuilder.h"
#include "ui/ShopPanelsBuilder.h"

namespace corvanta {

class AchievementsController;
class FastBoostController;
class FlyingBonusesController;
class GameManager;
class ManagersController;
class NotificationBanner;
class NotificationsManager;
class OfflineIncomePanel;
class PrestigeController;
class SceneObject;
class ServiceManager;
class Settings;
class UiManager;
class WebRequestsManager;

// The scene's services the overlay's controls reach; any may be null.
struct OverlayServices {
  GameManager* session = nullptr;
  WebRequestsManager* webRequests = nullptr;
  ServiceManager* serviceManager = nullptr;
  NotificationsManager* notifications = nullptr;
};

// Canvas units the overlay takes at the top of the screen: the bar, and the booster band under it
// while a boost runs.
inline constexpr float TopBarHeight = 150;
inline constexpr float BoosterStripHeight = 80;

struct UiOverlay {
  UiManager* ui = nullptr;
  SceneObject* topBar = nullptr;
  SceneObject* boosterStrip = nullptr;
  SceneObject* panelsRoot = nullptr;  // direct children are panels (AllPanelParent)
  SceneObject* upgradePanel = nullptr;
  SceneObject* settingsPanel = nullptr;
  SceneObject* settingsButton = nullptr;
  Settings* settings = nullptr;
};

// `existing`: a UI manager the scene already made, to be filled instead of adding one.
UiOverlay BuildUiOverlay(SceneObject& canvas, UiManager* existing = nullptr, const OverlayServices& services = {});

// The whole overlay of a location scene: a canvas with the UI manager's counters and panels, the
// map button, the prestige entry and panel, the manager panel for the session's seats, the
// offline income panel, the achievements, the fast boost and the flying bonus's panel, wired into the session (with the overlay its scene switches show). Call
// it at the end of the location's build, once the session knows its seats.
struct LocationOverlay {
  UiOverlay ui;
  LeaderboardParts leaderboard;
  ShopOverlay shop;
  ManagersController* managers = nullptr;
  OfflineIncomePanel* offlineIncome = nullptr;
  SceneObject* ratePopup = nullptr;
  NotificationBanner* banner = nullptr;
  PrestigeController* prestige = nullptr;
  AchievementsController* achievements = nullptr;
  FastBoostController* fastBoost = nullptr;
  FlyingBonusesController* flyingBonuses = nullptr;  // the scene adds its bees
};
LocationOverlay BuildLocationOverlay(GameManager& session, UiManager& ui, OverlayServices services = {});

}  // namespace corvanta
