#pragma once
// What a UI pointer handler is told. Positions are screen pixels: origin at the top-left corner of
// the screen, y growing downward (see Screen).

#include "engine/Vector2.h"

namespace corvanta {

class SceneObject;

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;       // now
  Vector2 pressPosition;  // where the pointer went down
  Vector2 delta;          // since the previous event of this pointer
  SceneObject* pointerEnter = nullptr;  // topmost UI object under the pointer now (may be null)
  SceneObject* pointerPress = nullptr;  // object whose handler got the pointer down
  SceneObject* pointerDrag = nullptr;   // object whose handler gets the drag
  bool dragging = false;
  bool eligibleForClick = false;
};

}  // namespace corvanta
