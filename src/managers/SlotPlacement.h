#pragma once
// Where a UI object stands on the screen, and moving it there, for the grid's drag and drop.
// A slot's "position" is its pivot point in screen pixels; moving keeps its anchors and size and
// changes only its anchored position.

#include "engine/Vector2.h"

namespace corvanta {

class SceneObject;

class SlotPlacement {
 public:
  // The pivot of the object's rectangle on the screen (its rectangle's centre without a
  // RectTransform).
  static Vector2 ScreenPoint(const SceneObject& object);
  // Moves the object so its pivot lands on `screenPoint`. Objects without a RectTransform are
  // left where they are.
  static void MoveTo(SceneObject& object, Vector2 screenPoint);
  // Screen pixels per canvas unit where the object is drawn (1 outside a canvas).
  static float Scale(const SceneObject& object);
  // Re-parents the object keeping it where it is on the screen.
  static void SetParentKeepingPlace(SceneObject& object, SceneObject* parent);
};

}  // namespace corvanta
