/*
 * Converts between screen pixels and canvas units so that UI objects can be placed by their pivot.
 * ScreenPoint reads the place, MoveTo shifts the object by the remaining difference, and
 * SetParentKeepingPlace uses both around a change of parent.
 */
#include "managers/SlotPlacement.h"

#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

namespace corvanta {

Vector2 SlotPlacement::ScreenPoint(const SceneObject& object) {
  const Rect rect = RectTransform::ScreenRectOf(object);
  Vector2 pivot{0.5f, 0.5f};
  if (const auto* rt = object.GetComponent<RectTransform>()) pivot = rt->Pivot();
  return {rect.x + rect.width * pivot.x, rect.y + rect.height * pivot.y};
}

float SlotPlacement::Scale(const SceneObject& object) {
  const Canvas* canvas = RectTransform::CanvasOf(object);
  const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
  // Keeps the divisor in MoveTo above zero.
  return scale > 0 ? scale : 1.0f;
}

void SlotPlacement::MoveTo(SceneObject& object, Vector2 screenPoint) {
  auto* rt = object.GetComponent<RectTransform>();
  if (rt == nullptr) return;
  const Vector2 now = ScreenPoint(object);
  const float scale = Scale(object);
  // At scale 2, a gap of 100 pixels moves the anchored position by 50 units.
  rt->SetAnchoredPosition(rt->AnchoredPosition() + (screenPoint - now) / scale);
}

void SlotPlacement::SetParentKeepingPlace(SceneObject& object, SceneObject* parent) {
  if (object.Parent() == parent) return;
  const Vector2 before = ScreenPoint(object);
  object.SetParent(parent, false);
  MoveTo(object, before);
}

}  // namespace corvanta
