#pragma once
// Queries against the current engine's active colliders (enabled, on active objects).
// Results that list several colliders are sorted topmost first (as taps are: sorting order of the
// object's SpriteRenderer, then nearest z, then newest).

#include <vector>

#include "engine/Camera.h"
#include "engine/LayerMask.h"
#include "engine/Vector2.h"

namespace corvanta {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  static Collider2D* OverlapPoint(Vector2 point, LayerMask mask = LayerMask::All());
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, LayerMask mask = LayerMask::All());
  static Collider2D* OverlapCircle(Vector2 center, float radius, LayerMask mask = LayerMask::All());
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, LayerMask mask = LayerMask::All());
  // Nearest hit along a 2D ray (direction need not be unit length).
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask = LayerMask::All());
  // A camera ray through the flat world: the topmost collider under the ray whose z lies within
  // `distance` ahead of the ray origin.
  static RaycastHit2D GetRayIntersection(const Ray& ray, float distance, LayerMask mask = LayerMask::All());
};

}  // namespace corvanta
