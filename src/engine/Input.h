#pragma once
// Polled pointer state of the current engine, for game code that reads the pointer each frame
// (mouse button 0 is the primary pointer; touches count as it).

#include "engine/Vector3.h"

namespace corvanta {

class Input {
 public:
  // Screen pixels (origin top-left, y downward), z 0.
  static Vector3 MousePosition();
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static int TouchCount();
  // Off: one pointer at a time (see InputDispatcher).
  static bool MultiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
};

}  // namespace corvanta
