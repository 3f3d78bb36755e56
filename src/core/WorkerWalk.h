#pragma once
// Internal to the workers: one frame's walk of a figure toward a spot. Inline, so the line
// workers' steps (a hundred and more walks a frame) carry it without a call.

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

namespace corvanta {

// The walk in world space (spot and figure under different parents).
bool WalkTowardsInWorld(Transform& self, const Transform& target, float step);

// The largest squared distance whose square root is within 0.01: comparing a squared distance with
// it answers "sqrt(d) <= 0.01" exactly (the root is rounded correctly and never falls as d grows),
// without taking the root.
float ArrivalSquaredDistance();

// Moves `self` toward `target` by at most `step` world units; true (placed exactly on it) once
// within 0.01 in the plane.
[[gnu::always_inline]] inline bool WalkTowards(Transform& self, const Transform& target, float step) {
  // A spot beside the figure under a parent of even scale: the same move, done in the parent's
  // space (world distances are local ones times that scale), without walking the parent chain for
  // every position.
  SceneObject* parent = self.Object().Parent();
  if (parent != target.Object().Parent()) return WalkTowardsInWorld(self, target, step);
  // The parent's world scale, multiplied upwards as Transform::LossyScale does.
  Vector3 scale = Vector3::One();
  if (parent != nullptr) {
    scale = parent->GetTransform().LocalScale();
    for (const SceneObject* p = parent->Parent(); p != nullptr; p = p->Parent())
      scale = Vector3::Scale(scale, p->GetTransform().LocalScale());
  }
  if (!(scale.x > 0 && scale.x == scale.y && scale.x == scale.z)) return WalkTowardsInWorld(self, target, step);
  // Vector3::MoveTowards and Vector2::Distance written out, operation for operation.
  const Vector3 goal = target.LocalPosition();
  const Vector3 from = self.LocalPosition();
  // Under a parent of scale 1 (the usual case) dividing and multiplying by it change nothing.
  const bool unit = scale.x == 1.0f;
  const float reach = unit ? step : step / scale.x;
  const float dx = goal.x - from.x, dy = goal.y - from.y, dz = goal.z - from.z;
  const float dist = std::sqrt(dx * dx + dy * dy + dz * dz);
  Vector3 position = goal;
  if (!(dist <= reach || dist == 0.0f))
    position = Vector3(from.x + dx / dist * reach, from.y + dy / dist * reach, from.z + dz / dist * reach);
  const float ex = position.x - goal.x, ey = position.y - goal.y;
  static const float arrivalSquared = ArrivalSquaredDistance();
  const bool arrived = unit ? ex * ex + ey * ey <= arrivalSquared : std::sqrt(ex * ex + ey * ey) * scale.x <= 0.01f;
  // Chosen a coordinate at a time, so the choice stays in registers.
  self.SetLocalPosition(Vector3(arrived ? goal.x : position.x, arrived ? goal.y : position.y, arrived ? goal.z : position.z));
  return arrived;
}

}  // namespace corvanta
