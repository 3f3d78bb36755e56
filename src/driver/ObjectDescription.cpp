/*
 * Turns a scene object into JSON for the driver: either a short identity with its tap point, or a
 * table of the properties its components report. Both leave out components already marked for
 * destruction. ScreenPointOf supplies the coordinates and can also be called alone.
 */
#include "driver/ObjectDescription.h"

#include <map>
#include <string>

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Component.h"
#include "engine/PropertySink.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"

namespace corvanta {

std::optional<Vector2> ScreenPointOf(const SceneObject& object) {
  // UI is settled before the camera is looked up, so a canvas object has a point even with no main
  // camera.
  if (RectTransform::CanvasOf(object) != nullptr) return RectTransform::ScreenRectOf(object).Center();
  const Camera* camera = Camera::Main();
  if (camera == nullptr) return std::nullopt;
  // The fallback point. A collider or sprite centre replaces x and y only; the object's own z is
  // kept for the projection.
  Vector3 world = object.GetTransform().Position();
  if (const Collider2D* collider = object.GetComponent<Collider2D>()) {
    Vector2 c = collider->WorldCenter();
    world = Vector3(c.x, c.y, world.z);
  } else if (const SpriteRenderer* sprite = object.GetComponent<SpriteRenderer>()) {
    Vector2 c = sprite->WorldBounds().Center();
    world = Vector3(c.x, c.y, world.z);
  }
  Vector3 screen = camera->WorldToScreenPoint(world);
  return Vector2(screen.x, screen.y);
}

DriverJson DescribeObject(const SceneObject& object) {
  DriverJson out = DriverJson::object();
  out["id"] = object.GetId();
  out["name"] = object.Name();
  out["path"] = object.Path();
  DriverJson types = DriverJson::array();
  for (const Component* component : object.Components()) {
    if (!component->IsDestroyRequested()) types.push_back(component->TypeName());
  }
  out["type"] = std::move(types);
  out["active"] = object.ActiveInHierarchy();
  std::optional<Vector2> point = ScreenPointOf(object);
  out["x"] = point ? DriverJson(point->x) : DriverJson(nullptr);
  out["y"] = point ? DriverJson(point->y) : DriverJson(nullptr);
  return out;
}

DriverJson DescribeComponents(const SceneObject& object) {
  DriverJson out = DriverJson::object();
  std::map<std::string, int> seen;
  for (const Component* component : object.Components()) {
    if (component->IsDestroyRequested()) continue;
    // A fresh sink for each component keeps their properties apart.
    PropertySink sink;
    component->DescribeProperties(sink);
    const std::string& type = component->TypeName();
    // The count before the increment picks the key: three Text components give n = 0, 1, 2 and the
    // keys Text, Text#1, Text#2.
    const int n = seen[type]++;
    out[n == 0 ? type : type + "#" + std::to_string(n)] = DriverJson(sink.Values());
  }
  return out;
}

}  // namespace corvanta
