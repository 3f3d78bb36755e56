#pragma once
// A location scene for the production-chain tests: a fresh player record with the tutorial done,
// the real location scene of location 0 (or another), and helpers to reach its objects.

#include "PastTutorial.h"
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "TestGame.h"
#include "core/BaseController.h"
#include "core/Customer.h"
#include "core/CustmerPoolManager.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "core/LevelDataHolder.h"
#include "core/LiftBase.h"
#include "core/LiftController.h"
#include "core/LiftWorker.h"
#include "core/LineController.h"
#include "core/LineHolder.h"
#include "core/LineSeller.h"
#include "core/LineWorker.h"
#include "core/LinesManager.h"
#include "core/LocationBase.h"
#include "core/ResourcesSilo.h"
#include "core/TowerController.h"
#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataContainer.h"
#include "scenes/LocationScene.h"
#include "ui/UiManager.h"

namespace corvanta::chain_test {

class ChainGame : public testing_support::TestGame {
 protected:
  ChainGame() {
    PData::SetDataContainer(std::make_shared<PlayerDataContainer>());
    LevelDataHolder::Init();
    testing_support::MarkPastTheTutorial();
    AddLocationScenePart([this](LocationSceneObjects& built) { scene = built; });
  }

  // The record of `location` before its scene loads (to give it bought lines, stocks, levels).
  LevelData& Record(int location = 0) { return LevelDataHolder::GetLevelData(location); }

  // Loads the location's scene and runs its first frame (controllers initialised, lines laid out).
  void Load(int location = 0) {
    GetEngine().GetSceneManager().LoadScene(LocationBase::SceneNameOf(location));
    GetEngine().GetSceneManager().CarryOutPending();
    Frames(1);
  }

  LinesManager& Lines() { return *scene.linesManager; }
  LineHolder& Holder(int line) { return *scene.linesManager->lines.at(static_cast<std::size_t>(line - 1)); }
  LineController& Line(int line) { return *Holder(line).line; }
  LineWorker& Worker(int line, int worker = 1) {
    return *static_cast<LineWorker*>(Line(line).workerElements.at(static_cast<std::size_t>(worker - 1)));
  }
  ResourcesSilo& Silo(int line) { return *Line(line).resourceSilo; }
  LiftWorker& Lift() { return *scene.lift; }
  LiftController& LiftStage() { return *scene.liftController; }
  LiftBase& Base() { return *scene.liftBase; }
  TowerController& Shop() { return *scene.towerController; }
  CustmerPoolManager& Pool() { return *scene.customersPool; }

  // The customers out of the pool (shown), in pool order.
  std::vector<Customer*> CustomersOut() {
    std::vector<Customer*> out;
    for (Customer* c : Pool().Customers())
      if (c->Object().ActiveSelf()) out.push_back(c);
    return out;
  }

  // Steps frames until `done` holds or `seconds` of game time have passed; true when it held.
  bool RunUntil(const std::function<bool()>& done, double seconds, double frame = 1.0 / 60.0) {
    const double end = GetEngine().GetClock().Time() + seconds;
    while (GetEngine().GetClock().Time() < end) {
      if (done()) return true;
      GetEngine().Step(frame);
    }
    return done();
  }

  LocationSceneObjects scene;
};

}  // namespace corvanta::chain_test
