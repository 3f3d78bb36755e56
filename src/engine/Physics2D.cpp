/*
 * Answers point, circle and ray queries by scanning the current engine's active colliders afresh
 * on each call. Overlaps and camera rays go through Collect, which filters by layer and shape and
 * sorts topmost first; Raycast instead keeps the nearest hit. Without an engine, results are
 * empty.
 */
#include "engine/Physics2D.h"

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace corvanta {

namespace {
// The layer check comes first, so the costlier shape test runs only for colliders in the mask.
template <typename Test>
std::vector<Collider2D*> Collect(LayerMask mask, Test test) {
  std::vector<Collider2D*> hits;
  Engine* engine = Engine::CurrentOrNull();
  if (engine == nullptr) return hits;
  for (Collider2D* c : engine->ActiveColliders())
    if (mask.Contains(c->Layer()) && test(*c)) hits.push_back(c);
  engine->SortTopmostFirst(hits);
  return hits;
}
}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, LayerMask mask) {
  return Collect(mask, [&](const Collider2D& c) { return c.OverlapPoint(point); });
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask mask) {
  auto hits = OverlapPointAll(point, mask);
  return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, LayerMask mask) {
  return Collect(mask, [&](const Collider2D& c) { return c.OverlapsCircle(center, radius); });
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, LayerMask mask) {
  auto hits = OverlapCircleAll(center, radius, mask);
  return hits.empty() ? nullptr : hits.front();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
  RaycastHit2D best;
  // Normalizing makes t a length in world units; a zero direction has no line to follow and
  // returns no hit.
  const Vector2 dir = direction.Normalized();
  if (dir.SqrMagnitude() == 0) return best;
  Engine* engine = Engine::CurrentOrNull();
  if (engine == nullptr) return best;
  for (Collider2D* c : engine->ActiveColliders()) {
    if (!mask.Contains(c->Layer())) continue;
    const float t = c->Raycast(origin, dir, distance);
    // A negative t counts as a miss. On equal distances the collider listed first stays.
    if (t >= 0 && (best.collider == nullptr || t < best.distance)) {
      best.collider = c;
      best.distance = t;
      best.point = origin + dir * t;
    }
  }
  return best;
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, LayerMask mask) {
  RaycastHit2D best;
  auto hits = Collect(mask, [&](const Collider2D& c) {
    const float z = c.Object().GetTransform().Position().z;
    float t;
    // A ray with no z movement would divide by zero, so its origin point is tested instead.
    if (ray.direction.z == 0) {
      t = 0;
    } else {
      // From z -10 with direction z 1, a collider at z 0 gives t 10 and passes if distance is at
      // least 10.
      t = (z - ray.origin.z) / ray.direction.z;
    }
    if (t < 0 || t > distance) return false;
    const Vector3 p = ray.origin + ray.direction * t;
    return c.OverlapPoint(p.XY());
  });
  if (!hits.empty()) {
    best.collider = hits.front();
    const float z = best.collider->Object().GetTransform().Position().z;
    // Collect returns only colliders, so t is worked out again for the winner.
    const float t = ray.direction.z == 0 ? 0 : (z - ray.origin.z) / ray.direction.z;
    best.distance = t;
    best.point = (ray.origin + ray.direction * t).XY();
  }
  return best;
}

}  // namespace corvanta
