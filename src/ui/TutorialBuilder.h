#pragma once
// Builds the tutorial of a location scene: the controller with every object its steps point at,
// the pointing hand and its hint on a canvas over the overlay, the closing hint about merging
// managers, and the intro comic with its slides on a canvas over everything. Call it at the end of
// the location's build, once the production chain and the overlay exist; the session switches the
// tutorial on in its order.

#include <vector>

namespace corvanta {

class BaseManager;
class ComixController;
class CustmerPoolManager;
class GameManager;
class LiftBase;
class LineHolder;
class LinesManager;
class LiftWorker;
class ManagersController;
class SceneObject;
class TowerController;
class TutorialController;
class UiManager;

struct TutorialSceneObjects {
  GameManager* gameManager = nullptr;
  LinesManager* linesManager = nullptr;
  LiftWorker* lift = nullptr;           // the car; its shaft is what the lift step shows
  LiftBase* liftBase = nullptr;
  TowerController* towerController = nullptr;
  CustmerPoolManager* customersPool = nullptr;
  BaseManager* liftManager = nullptr;
  BaseManager* shopManager = nullptr;
  ManagersController* managers = nullptr;
  UiManager* uiManager = nullptr;
  // Overlay entries hidden until the tutorial ends (the awards, the shop's row, ...).
  std::vector<SceneObject*> hudEntries;
  // The advert booster's entry, pointed at once the third line is bought (none: no such tour).
  SceneObject* adsX2Button = nullptr;
};

struct TutorialParts {
  TutorialController* tutorial = nullptr;
  ComixController* comix = nullptr;
};

TutorialParts BuildTutorial(const TutorialSceneObjects& scene);

// The comic's slides and captions, in order.
struct ComixSlide {
  const char* caption;
};
const std::vector<ComixSlide>& ComixStory();

}  // namespace corvanta
