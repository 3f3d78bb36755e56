/*
 * Computes a sprite's world rectangle from its transform and size, and reports its drawing data to
 * a property sink.
 */
#include "engine/SpriteRenderer.h"

#include "engine/PropertySink.h"
#include "engine/SceneObject.h"

namespace corvanta {

Rect SpriteRenderer::WorldBounds() const {
  const Transform& t = GetTransform();
  const Vector3 p = t.Position();
  const Vector3 s = t.LossyScale();
  // A mirrored object has negative scale, so the absolute value keeps the width positive: size 2
  // at scale -1.5 gives 3, from p.x - 1.5.
  const float w = size_.x * (s.x < 0 ? -s.x : s.x);
  const float h = size_.y * (s.y < 0 ? -s.y : s.y);
  return {p.x - w * 0.5f, p.y - h * 0.5f, w, h};
}

void SpriteRenderer::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("sprite", sprite_);
  sink.Set("color", {color_.r, color_.g, color_.b, color_.a});
  sink.Set("size", {size_.x, size_.y});
  sink.Set("sortingOrder", sortingOrder_);
}

}  // namespace corvanta
