#pragma once
// A 2D touch or trigger area on a world object: a box or a circle around the object's position
// (plus offset), scaled by the object's world scale. Its layer is the object's layer.
// Triggers: once a frame (after the updates, sequences and timers) every pair of active colliders
// of which at least one is a trigger is checked; a pair that starts overlapping sends
// OnTriggerEnter2D(other) to the components of both objects, one that stops (or loses a collider)
// sends OnTriggerExit2D.

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace corvanta {

enum class ColliderShape { Box = 0, Circle = 1 };

class Collider2D : public Component {
 public:
  Collider2D() : Component(Listed::Collider) {}

  ColliderShape Shape() const { return shape_; }
  void SetBox(Vector2 size) { shape_ = ColliderShape::Box; size_ = size; }
  void SetCircle(float radius) { shape_ = ColliderShape::Circle; radius_ = radius; }
  Vector2 Size() const { return size_; }
  float Radius() const { return radius_; }
  Vector2 Offset() const { return offset_; }
  void SetOffset(Vector2 offset) { offset_ = offset; }
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  int Layer() const;

  // World geometry.
  Vector2 WorldCenter() const;
  Vector2 WorldSize() const;     // box
  float WorldRadius() const;     // circle
  Rect WorldBounds() const;      // bounding box (x, y = bottom-left)
  bool OverlapPoint(Vector2 worldPoint) const;
  bool Overlaps(const Collider2D& other) const;
  bool OverlapsCircle(Vector2 center, float radius) const;
  // Distance along the ray (origin + t·direction, direction unit length) to the first point inside,
  // or a negative value when the ray misses within maxDistance.
  float Raycast(Vector2 origin, Vector2 direction, float maxDistance) const;

  void DescribeProperties(PropertySink& sink) const override;

 private:
  ColliderShape shape_ = ColliderShape::Box;
  Vector2 size_{1, 1};
  float radius_ = 0.5f;
  Vector2 offset_{};
  bool isTrigger_ = false;
};

}  // namespace corvanta
