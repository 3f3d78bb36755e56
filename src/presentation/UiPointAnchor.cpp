/*
 * Projects the centre of the target's screen rectangle into the world and moves this object there.
 */
#include "presentation/UiPointAnchor.h"

#include "engine/Camera.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace corvanta {

void UiPointAnchor::Place() {
  const Camera* view = camera != nullptr ? camera : Camera::Main();
  if (target == nullptr || view == nullptr) return;
  const Vector2 at = RectTransform::ScreenRectOf(*target).Center();
  Vector3 world = view->ScreenToWorldPoint({at.x, at.y, 0});
  // Dropped onto the z = 0 plane, whatever depth the camera's conversion gave.
  world.z = 0;
  GetTransform().SetPosition(world);
}

}  // namespace corvanta
