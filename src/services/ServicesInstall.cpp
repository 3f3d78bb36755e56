#include "services/ServicesInstall.h"

#include <vector>

#include "airport/AirportController.h"
#include "base/Event.h"
#include "driver/DriverCommandRegistry.h"
#include "engine/Runtime.h"
#include "services/FacebookController.h"
#include "services/NotificationsManager.h"
#include "services/ServicesDriverCommands.h"

namespace corvanta {

namespace {

struct ServicesInstallState {
  bool installed = false;
  std::vector<Connection> connections;
};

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

void InstallServices() {
  auto& state = Runtime::Current().State<ServicesInstallState>();
  if (state.installed) return;
  state.installed = true;
  RegisterServicesDriverCommands(DriverCommandRegistry::Current());
  state.connections.push_back(AirportController::OnExpeditionStartEvent().Subscribe(OnExpeditionStart));
  state.connections.push_back(AirportController::OnExpeditionRewardEvent().Subscribe(OnExpeditionReward));
}

}  // namespace corvanta
