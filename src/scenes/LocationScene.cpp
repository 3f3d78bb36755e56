#include "scenes/LocationScene.h"

#include "core/DesignData.h"
#include "core/GameManager.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "progression/BoosterCatalog.h"

namespace corvanta {

void BuildLocationScene(Scene& /*scene*/, int locationIndex) {
  const LocationDesign& design = DesignData::Current().Location(locationIndex);

  SceneObject& cameraObject = SceneObject::Create("Main Camera");
  Camera& camera = cameraObject.AddComponent<Camera>();

  // The session is created first: every simulation object is switched on by it, after the record is bound.
  SceneObject& session = SceneObject::Create("GameManager");
  GameManager& gameManager = session.AddComponent<GameManager>();
  gameManager.cam = &camera;
  gameManager.currentLocationBase = &design.location;
  gameManager.boosters = BoosterCatalog::Current().SessionBoosters();
}

}  // namespace corvanta
