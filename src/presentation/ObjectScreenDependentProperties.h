#pragma once
// What one screen class makes of an interface object: its local scale and its anchored position
// (x and y; z is kept for the record's shape).

#include "engine/Vector3.h"

namespace corvanta {

struct ObjectScreenDependentProperties {
  Vector3 scale{1, 1, 1};
  Vector3 position{0, 0, 0};
};

}  // namespace corvanta
