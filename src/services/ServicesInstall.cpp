/*
 * Connects game events to analytics, attribution, the leaderboard and the notifications.
 * InstallServiceHooks fills the hooks through which game code reaches these without knowing their
 * classes, and InstallServices registers the driver commands and subscribes to the airport's
 * events. Handlers look up their controller at the moment they are called, so they follow
 * whichever one the scene currently has and skip the controller's work when there is none.
 */
#include "services/ServicesInstall.h"

#include <exception>
#include <string>
#include <vector>

#include "airport/AirportController.h"
#include "base/Event.h"
#include "core/GameServices.h"
#include "driverapi/DriverCommandRegistry.h"
#include "engine/CustomDebug.h"
#include "engine/Runtime.h"
#include "services/AFLController.h"
#include "services/AppsFlyerEventManager.h"
#include "services/FacebookController.h"
#include "services/NotificationsManager.h"
#include "services/ServicesDriverCommands.h"

namespace corvanta {

namespace {

// One per runtime. It holds the airport connections beyond the end of InstallServices, and the
// flag that stops a second installation.
struct ServicesInstallState {
  bool installed = false;
  std::vector<Connection> connections;
};

// The analytics event needs a controller, but the notice does not: it is sent through a static
// method, so it is scheduled even in a scene without a notifications manager.
void OnExpeditionStart(const Expedition& expedition) {
  if (FacebookController* facebook = FacebookController::Instance()) {
    facebook->LogCustomEvent("ExpeditionStart", AirportController::GetExpeditionRange(expedition.expeditionIndex));
  }
  // Started at the airport, the factory's rebuild may come too late (the player may leave from
  // the airport): the notice of its return is scheduled now. The next rebuild replaces it.
  NotificationsManager::SendExpeditionNotification(expedition.eta);
}

void OnExpeditionReward(const Expedition&, const std::vector<const Reward*>&) {
  if (FacebookController* facebook = FacebookController::Instance()) facebook->LogCustomEventNoParams("ExpeditionReward");
}

}  // namespace

// The lambdas capture nothing, so no hook can be left holding a pointer to a controller from an
// earlier scene.
void InstallServiceHooks(GameServices& services) {
  services.logLineBuyPurchase.Install([](int lineIndex, bool isHard) {
    if (FacebookController* facebook = FacebookController::Instance()) facebook->LogLineBuyPurchase(lineIndex, isHard);
  });
  services.logLineUnlockPurchase.Install([](int lineIndex, bool isHard) {
    if (FacebookController* facebook = FacebookController::Instance()) facebook->LogLineUnlockPurchase(lineIndex, isHard);
  });
  services.logCustomEvent.Install([](const std::string& appEventName, const std::string& customEventId) {
    if (FacebookController* facebook = FacebookController::Instance()) facebook->LogCustomEvent(appEventName, customEventId);
  });
  services.logCustomEventNumber.Install([](const std::string& appEventName, int customEventId) {
    if (FacebookController* facebook = FacebookController::Instance()) facebook->LogCustomEvent(appEventName, customEventId);
  });
  services.logCustomEventNoParams.Install([](const std::string& appEventName) {
    if (FacebookController* facebook = FacebookController::Instance()) facebook->LogCustomEventNoParams(appEventName);
  });
  services.logOfflineIncomeEvent.Install([](const std::string& adsStatus) {
    if (FacebookController* facebook = FacebookController::Instance()) facebook->LogOfflineIncomeEvent(adsStatus);
  });
  services.sendPlayerLevelEvent.Install([](int level) {
    if (AppsFlyerEventManager* attribution = AppsFlyerEventManager::Instance()) attribution->SendPlayerLevelEvent(level);
  });
  services.sendPrestigeLevelEvent.Install([](int level) {
    if (AppsFlyerEventManager* attribution = AppsFlyerEventManager::Instance()) attribution->SendPrestigeLevelEvent(level);
  });
  // Every upgrade recalculates the score of the location's leaderboard.
  services.recalculatePoints.Install([] {
    if (AFLController* leaderboard = AFLController::Instance()) leaderboard->RecalculatePoints();
  });
  services.planLineOpenNotification.Install([](int minutes, int lineIndex) {
    NotificationsManager* notifications = NotificationsManager::Instance();
    if (notifications == nullptr) return;
    try {
      // The rebuild must come first, since it cancels everything scheduled and would take the new
      // line notice with it. It throws when the reminder pool is too small; the handler then logs
      // that, and the line notice is not queued, but the game code that called the hook carries
      // on.
      notifications->ResheduleNotifications();
      notifications->MakeLineOpenNotification(minutes, lineIndex);
    } catch (const std::exception& e) {
      CustomDebug::Error(std::string("Notifications: ") + e.what());
    }
  });
}

void InstallServices() {
  auto& state = Runtime::Current().State<ServicesInstallState>();
  // Without this check a second call on the same runtime would subscribe again, and each
  // expedition start would be logged and scheduled twice.
  if (state.installed) return;
  state.installed = true;
  RegisterServicesDriverCommands(DriverCommandRegistry::Current());
  state.connections.push_back(AirportController::OnExpeditionStartEvent().Subscribe(OnExpeditionStart));
  state.connections.push_back(AirportController::OnExpeditionRewardEvent().Subscribe(OnExpeditionReward));
}

}  // namespace corvanta
