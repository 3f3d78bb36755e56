#pragma once
// How the driver shows an object: {"id","name","path","type":[component types],"active","x","y"},
// x and y being the screen point a tap on it would use (null when it has none, e.g. a world object
// with no camera to see it).

#include <optional>

#include "driverapi/DriverRequest.h"
#include "engine/Vector2.h"

namespace corvanta {

class SceneObject;

// UI objects: the centre of their screen rectangle. World objects: the centre of their collider,
// else of their sprite, else their position, through the main camera.
std::optional<Vector2> ScreenPointOf(const SceneObject& object);

DriverJson DescribeObject(const SceneObject& object);
// Every component's driver properties: {"Text": {...}, "Button": {...}}; a second component of
// one type appears as "Type#1".
DriverJson DescribeComponents(const SceneObject& object);

}  // namespace corvanta
