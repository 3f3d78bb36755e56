#pragma once
// Keeps a world object on the point of the screen where a UI object's centre is (the counters of
// the top bar), so effects in the world can fly to it. Placed every frame: the camera moves and the
// layout follows the screen.

#include "engine/Component.h"

namespace corvanta {

class Camera;
class SceneObject;

class UiPointAnchor : public Component {
 public:
  SceneObject* target = nullptr;  // the UI object
  Camera* camera = nullptr;       // null: the main camera

  void Place();

 protected:
  void Start() override { Place(); }
  void Update() override { Place(); }
};

}  // namespace corvanta
