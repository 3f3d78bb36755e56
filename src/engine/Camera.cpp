/*
 * Converts between screen pixels and world units for an orthographic view and picks the main
 * camera. The sizes come from the engine's screen, and the scale is taken from the height alone,
 * so both axes share one factor.
 */
#include "engine/Camera.h"

#include "engine/Engine.h"
#include "engine/PropertySink.h"

namespace corvanta {

int Camera::PixelWidth() const { return GetEngine().ScreenWidth(); }
int Camera::PixelHeight() const { return GetEngine().ScreenHeight(); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }
Vector2 Camera::ViewSize() const { return {2 * orthographicSize_ * Aspect(), 2 * orthographicSize_}; }

// Offsets are measured from the screen's middle, with y flipped. At size 5 and a height of 1000
// pixels a pixel is 0.01 units, so screen y 0 lies 500 * 0.01 = 5 units above the camera.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector3 eye = GetTransform().Position();
  const float unitsPerPixel = 2 * orthographicSize_ / static_cast<float>(PixelHeight());
  const float w = static_cast<float>(PixelWidth());
  const float h = static_cast<float>(PixelHeight());
  return {eye.x + (screen.x - w * 0.5f) * unitsPerPixel, eye.y + (h * 0.5f - screen.y) * unitsPerPixel,
          eye.z + screen.z};
}

// Exact inverse of ScreenToWorldPoint; change the two together.
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 eye = GetTransform().Position();
  const float pixelsPerUnit = static_cast<float>(PixelHeight()) / (2 * orthographicSize_);
  const float w = static_cast<float>(PixelWidth());
  const float h = static_cast<float>(PixelHeight());
  return {w * 0.5f + (world.x - eye.x) * pixelsPerUnit, h * 0.5f - (world.y - eye.y) * pixelsPerUnit, world.z - eye.z};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const { return {ScreenToWorldPoint(Vector3(screen)), {0, 0, 1}}; }

Camera* Camera::Main() {
  Engine* engine = Engine::CurrentOrNull();
  if (engine == nullptr) return nullptr;
  Camera* best = nullptr;
  bool bestTagged = false;
  for (Camera* c : engine->ActiveCameras()) {
    const bool tagged = c->Object().CompareTag("MainCamera");
    // A tag outranks depth: a tagged camera at depth 0 beats an untagged one at depth 10. Depth
    // decides only between cameras of equal tagging, and the strict comparison keeps the earlier
    // one in the list on a tie.
    if (best == nullptr || (tagged && !bestTagged) || (tagged == bestTagged && c->depth_ > best->depth_)) {
      best = c;
      bestTagged = tagged;
    }
  }
  return best;
}

void Camera::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("orthographicSize", orthographicSize_);
  sink.Set("depth", depth_);
  const Vector3 p = GetTransform().Position();
  sink.Set("position", {p.x, p.y, p.z});
}

}  // namespace corvanta
