#pragma once
// The full location the benchmarks measure: location 0 with every line at level 500, the lift and
// the shop at level 500, and (once its scene is built) a manager at every stage and customers on
// their way, so everything keeps moving without a tap.

#include <memory>

#include "core/CustmerPoolManager.h"
#include "core/LevelData.h"
#include "core/LevelDataHolder.h"
#include "core/LiftController.h"
#include "core/LineController.h"
#include "core/LineHolder.h"
#include "core/LinesManager.h"
#include "core/ManagerSeat.h"
#include "core/TowerController.h"
#include "managers/BaseManager.h"
#include "managers/ManagerEntity.h"
#include "managers/ManagerEntityTypeLoader.h"
#include "persistence/PData.h"
#include "scenes/LocationScene.h"

namespace corvanta::bench {

// A player long past the tutorial, as its end stores it: the comic and the advert booster's tour
// are not drawn over the location.
inline void MarkTutorialsSeen() {
  PData::SetBool("IsTutorialDone3", true);
  PData::SetBool("Migration_1", true);
  PData::SetBool("IsAdsTutorialDone3", true);
  PData::SetBool("IsComixDone", true);
}

// Location 0's record, every line bought and at level 500.
inline void RaiseLocationToLevel500() {
  LevelData& record = LevelDataHolder::GetLevelData(0);
  for (Line& line : record.levels) {
    line.level = 500;
    line.isUnlocked = true;
  }
  record.liftLevel = 500;
  record.shopLevel = 500;
}

// A manager at every stage of the built scene, and a first customer called.
inline void SeatManagersAndCallACustomer(const LocationSceneObjects& scene) {
  const auto& kinds = *ManagerEntityTypeLoader::Default();
  const auto seat = [&](ManagerSeat* stageSeat) {
    if (auto* manager = dynamic_cast<BaseManager*>(stageSeat)) manager->SetManagerEntity(std::make_shared<ManagerEntity>(kinds.front()));
  };
  for (LineHolder* holder : scene.linesManager->lines) seat(holder->line->Manager());
  seat(scene.liftController->Manager());
  seat(scene.towerController->Manager());
  while (scene.customersPool->PendingCalls() == 0) scene.customersPool->RandomCustomer();
}

}  // namespace corvanta::bench
