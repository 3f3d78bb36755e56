#pragma once
// An orthographic camera looking down +z at the world from its object's position. It shows
// 2 × OrthographicSize world units of height over the whole screen; the width follows the screen's
// aspect. Screen coordinates: pixels, origin top-left, y downward; world: y upward.

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/LayerMask.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace corvanta {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
};

class Camera : public Component {
 public:
  Camera() : Component(Listed::Camera) {}

  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size > 0 ? size : orthographicSize_; }
  Color BackgroundColor() const { return background_; }
  void SetBackgroundColor(Color color) { background_ = color; }
  // Colliders on these layers take taps through this camera.
  LayerMask EventMask() const { return eventMask_; }
  void SetEventMask(LayerMask mask) { eventMask_ = mask; }
  // Higher depth wins as the main camera among several.
  int Depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }

  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;
  // World size of the view.
  Vector2 ViewSize() const;

  // screen.z is the distance in front of the camera: the result's z is the camera's z + screen.z
  // (and the other way round for WorldToScreenPoint).
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // From the camera's plane, straight ahead (+z).
  Ray ScreenPointToRay(Vector2 screen) const;

  // The active camera tagged "MainCamera" with the highest depth, else any active camera with
  // the highest depth (oldest first on ties), else null.
  static Camera* Main();

  void DescribeProperties(PropertySink& sink) const override;

 private:
  float orthographicSize_ = 5;
  Color background_{0.19f, 0.3f, 0.47f, 1};
  LayerMask eventMask_ = LayerMask::All();
  int depth_ = 0;
};

}  // namespace corvanta
