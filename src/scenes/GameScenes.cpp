/*
 * Fills the current runtime's service table and enters each scene's builder in the registry under
 * a name and a build index. Registering runs the installation first, so the services are in place
 * before the registry holds a builder. The builders are handed over here, not called.
 */
#include "scenes/GameScenes.h"

#include <string>

#include "core/GameServices.h"
#include "core/LevelDataHolder.h"
#include "core/LocationBase.h"
#include "engine/SceneRegistry.h"
#include "managers/ManagerServices.h"
#include "presentation/PresentationServices.h"
#include "scenes/AirportScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/LocationScene.h"
#include "scenes/MapScene.h"
#include "scenes/ServiceObjects.h"
#include "services/ServicesInstall.h"
#include "shop/AdsManager.h"
#include "ui/UiServices.h"

namespace corvanta {

void InstallGameServices() {
  GameServices& services = GameServices::Current();
  InstallManagerServices(services);
  InstallUiServices(services);
  InstallPresentationServices(services);
  InstallServiceHooks(services);
  AdsManager::InstallWatchAdEntry();
}

void RegisterGameScenes(SceneRegistry& registry) {
  InstallGameServices();
  RegisterServicesCommands();
  registry.Register(std::string(LoadingSceneName), 0, BuildLoadingScene);
  for (int index = 0; index < LevelDataHolder::LocationCount; ++index) {
    // Build index 0 is taken by the loading scene, so location 0 gets 1. The lambda copies the
    // index because the loop variable is gone once the loop ends.
    registry.Register(LocationBase::SceneNameOf(index), index + 1,
                      [index](Scene& scene) { BuildLocationScene(scene, index); });
  }
  // Counted from the number of locations: with 12 of them the map gets 13 and the airport 14.
  registry.Register(std::string(MapSceneName), LevelDataHolder::LocationCount + 1, BuildMapScene);
  registry.Register(std::string(AirportSceneName), LevelDataHolder::LocationCount + 2, BuildAirportScene);
}

}  // namespace corvanta
