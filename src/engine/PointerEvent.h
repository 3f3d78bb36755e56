#pragma once
// A raw screen-space pointer event as a front-end or the driver reports it.

#include "engine/Vector2.h"

namespace corvanta {

enum class PointerEventType { Down = 0, Move = 1, Up = 2, Cancel = 3 };

struct PointerEvent {
  PointerEventType type = PointerEventType::Down;
  Vector2 position;  // screen pixels, origin top-left, y downward
  int pointerId = 0;
};

}  // namespace corvanta
