#pragma once
// The tutorial's pointing hand. It stands on a screen canvas of its own, over every panel, and
// every frame puts its fingertip on the middle of its target: the touch area of a world object
// (through the main camera, so it follows a walking worker and the scrolling column) or the
// rectangle of a UI control. A ring pulses around the spot. Nothing of it takes taps.

#include <optional>

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace corvanta {

class RectTransform;
class SceneObject;

class CursorController : public Component {
 public:
  // The hand's picture (its fingertip at the top, a little left of the middle) and the ring.
  RectTransform* hand = nullptr;
  RectTransform* ring = nullptr;
  SceneObject* target = nullptr;

  void SetTarget(SceneObject* newTarget);
  // Where the target is on the screen now (screen pixels), or nothing when it is not shown.
  static std::optional<Rect> ScreenAreaOf(const SceneObject& object);
  // The middle of the target (what a tap there reaches), and where the fingertip rests on it.
  std::optional<Vector2> TargetPoint() const;
  std::optional<Vector2> FingerPoint() const;

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Update() override;

 private:
  void Place();
  double shownAt_ = 0;
};

}  // namespace corvanta
