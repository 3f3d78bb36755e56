/*
 * Answers overlap, point and ray queries for boxes and circles. Shape, size and offset are turned
 * into world geometry from the object's transform on every call, so nothing cached can go stale
 * when the object moves. Boxes stay axis-aligned, since only position and scale enter the
 * calculation, not rotation.
 */
#include "engine/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentAccess.h"
#include "engine/Engine.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"

namespace corvanta {

namespace {
float Abs(float v) { return v < 0 ? -v : v; }
}

int Collider2D::Layer() const { return Object().Layer(); }

void Collider2D::SetIsTrigger(bool trigger) {
  // Setting the same value again must not notify the engine.
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (Engine* engine = ComponentAccess::EngineOf(*this)) engine->OnTriggerChanged(*this);
}

Vector2 Collider2D::WorldCenter() const {
  const Transform& t = GetTransform();
  const Vector3 scale = t.LossyScale();
  return t.Position().XY() + Vector2::Scale(offset_, {scale.x, scale.y});
}

Vector2 Collider2D::WorldSize() const {
  const Vector3 scale = GetTransform().LossyScale();
  // A mirrored object has a negative scale; the absolute value keeps the size, and so the bounds,
  // from turning inside out.
  return {Abs(size_.x * scale.x), Abs(size_.y * scale.y)};
}

float Collider2D::WorldRadius() const {
  const Vector3 scale = GetTransform().LossyScale();
  // A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 at scale (2,
  // 3) becomes 1.5.
  return radius_ * std::max(Abs(scale.x), Abs(scale.y));
}

Rect Collider2D::WorldBounds() const {
  const Vector2 c = WorldCenter();
  if (shape_ == ColliderShape::Circle) {
    const float r = WorldRadius();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
  }
  const Vector2 s = WorldSize();
  return {c.x - s.x * 0.5f, c.y - s.y * 0.5f, s.x, s.y};
}

bool Collider2D::OverlapPoint(Vector2 p) const {
  if (shape_ == ColliderShape::Circle) {
    const float r = WorldRadius();
    // Squared lengths are compared to avoid a square root; a point exactly on the edge counts as
    // inside.
    return (p - WorldCenter()).SqrMagnitude() <= r * r;
  }
  return WorldBounds().Contains(p);
}

bool Collider2D::OverlapsCircle(Vector2 center, float radius) const {
  if (shape_ == ColliderShape::Circle) {
    const float r = WorldRadius() + radius;
    return (center - WorldCenter()).SqrMagnitude() <= r * r;
  }
  const Rect b = WorldBounds();
  // Clamping the centre to the box gives the box's closest point, which is the centre itself when
  // it lies inside.
  const Vector2 nearest{std::clamp(center.x, b.x, b.XMax()), std::clamp(center.y, b.y, b.YMax())};
  return (center - nearest).SqrMagnitude() <= radius * radius;
}

bool Collider2D::Overlaps(const Collider2D& other) const {
  // Either circle can lead, because OverlapsCircle handles both shapes; only two boxes reach the
  // interval test below, where touching edges count as overlap.
  if (other.shape_ == ColliderShape::Circle) return OverlapsCircle(other.WorldCenter(), other.WorldRadius());
  if (shape_ == ColliderShape::Circle) return other.OverlapsCircle(WorldCenter(), WorldRadius());
  const Rect a = WorldBounds();
  const Rect b = other.WorldBounds();
  return a.x <= b.XMax() && b.x <= a.XMax() && a.y <= b.YMax() && b.y <= a.YMax();
}

float Collider2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance) const {
  if (OverlapPoint(origin)) return 0;
  if (shape_ == ColliderShape::Circle) {
    const Vector2 m = origin - WorldCenter();
    const float r = WorldRadius();
    // Solves t * t + 2 * b * t + c = 0, which holds only for a unit-length direction. From (0, 0)
    // along (1, 0) to a circle of radius 1 at (5, 0): b = -5, c = 24, disc = 1, so t = 4.
    const float b = Vector2::Dot(m, direction);
    const float c = m.SqrMagnitude() - r * r;
    const float disc = b * b - c;
    if (disc < 0) return -1;
    const float t = -b - std::sqrt(disc);
    // A circle behind the origin gives a negative t and is a miss.
    return (t >= 0 && t <= maxDistance) ? t : -1;
  }
  const Rect box = WorldBounds();
  // The ray is inside the box where its spans between the x edges and between the y edges overlap;
  // tMin and tMax narrow to that common span.
  float tMin = 0;
  float tMax = maxDistance;
  const float o[2] = {origin.x, origin.y};
  const float d[2] = {direction.x, direction.y};
  const float lo[2] = {box.x, box.y};
  const float hi[2] = {box.XMax(), box.YMax()};
  for (int axis = 0; axis < 2; ++axis) {
    // Parallel to this pair of edges: dividing would blow up, and the ray can hit only if it
    // already runs between them.
    if (Abs(d[axis]) < 1e-8f) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return -1;
      continue;
    }
    float t1 = (lo[axis] - o[axis]) / d[axis];
    float t2 = (hi[axis] - o[axis]) / d[axis];
    // A ray going in the negative direction meets the high edge first.
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return -1;
  }
  return tMin;
}

void Collider2D::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("shape", shape_ == ColliderShape::Box ? "box" : "circle");
  sink.Set("isTrigger", isTrigger_);
  sink.Set("layer", Layer());
  const Rect b = WorldBounds();
  sink.Set("bounds", {b.x, b.y, b.width, b.height});
}

}  // namespace corvanta
