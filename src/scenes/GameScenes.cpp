#include "scenes/GameScenes.h"

#include <string>

#include "core/LevelDataHolder.h"
#include "core/LocationBase.h"
#include "engine/SceneRegistry.h"
#include "scenes/AirportScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/LocationScene.h"
#include "scenes/ServiceObjects.h"
#include "scenes/MapScene.h"

namespace corvanta {

void RegisterGameScenes(SceneRegistry& registry) {
  RegisterServicesCommands();
  registry.Register(std::string(LoadingSceneName), 0, BuildLoadingScene);
  for (int index = 0; index < LevelDataHolder::LocationCount; ++index) {
    registry.Register(LocationBase::SceneNameOf(index), index + 1,
                      [index](Scene& scene) { BuildLocationScene(scene, index); });
  }
  registry.Register(std::string(MapSceneName), LevelDataHolder::LocationCount + 1, BuildMapScene);
  registry.Register(std::string(AirportSceneName), LevelDataHolder::LocationCount + 2, BuildAirportScene);
}

}  // namespace corvanta
