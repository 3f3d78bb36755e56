#pragma once
// A UI scroll view: dragging moves the content inside the viewport (its own rectangle unless a
// viewport is set). NormalizedPosition runs 0..1 on each axis: x 0 = content's left edge shown,
// y 0 = bottom of the content shown, 1 = top (a tall column scrolled to its top). Changes raise
// onValueChanged with the new position.
//
// Inertia: after a drag the content keeps the speed the finger gave it and slows down by
// DecelerationRate each second (the share of the speed left after one second), stopping at the
// ends of its range. A new press or a move by code through ScrollBy stops it.
//
// A vertical range narrower than 0..1 keeps part of the content out of reach (a column whose
// upper floors are not open yet): drags, inertia and code stop at its ends.
//
// With PassTapsToWorld, a tap that does not turn into a drag also reaches the world colliders
// below (a scroll view laid over the factory that must not swallow taps on it).

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/PointerHandlers.h"
#include "engine/Vector2.h"

namespace corvanta {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  RectTransform* Content() const { return content_; }
  void SetContent(RectTransform* content) { content_ = content; }
  RectTransform* Viewport() const { return viewport_; }
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  bool PassTapsToWorld() const { return passTapsToWorld_; }
  void SetPassTapsToWorld(bool pass) { passTapsToWorld_ = pass; }
  // Multiplies pointer movement (1 = content follows the finger).
  float Sensitivity() const { return sensitivity_; }
  void SetSensitivity(float s) { sensitivity_ = s; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool on);
  float DecelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate);
  // Canvas units per second the view glides over the content by itself (positive: towards the
  // content's right and top, as the normalized position grows).
  Vector2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }

  Vector2 NormalizedPosition() const { return normalized_; }
  // Clamped to the range; moves the content.
  void SetNormalizedPosition(Vector2 position);
  float VerticalNormalizedPosition() const { return normalized_.y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalized_.x, y}); }
  float HorizontalNormalizedPosition() const { return normalized_.x; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalized_.y}); }
  float VerticalMin() const { return verticalMin_; }
  float VerticalMax() const { return verticalMax_; }
  // Within 0..1 (max at least min); a position outside it moves in at once.
  void SetVerticalRange(float min, float max);
  // Content minus viewport in canvas units, never negative: how far the content can move.
  Vector2 ScrollableSize() const;
  // Moves the view by `delta` canvas units over the content (positive: towards its right and top),
  // the way the player moves it with the wheel or the keys: inertia stops and onUserScroll is
  // raised. False when it could not move.
  bool ScrollBy(Vector2 delta);
  bool IsDragging() const { return dragging_; }

  Event<Vector2> onValueChanged;
  // The player took hold of the content: a press on it, a drag, the wheel or the keys.
  Event<> onUserScroll;

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void DescribeProperties(PropertySink& sink) const override;

 protected:
  // Follows content moved by code (its anchored position) back into the normalized position, keeps
  // the drag's speed and carries the content on after it.
  void Update() override;

 private:
  Vector2 Clamped(Vector2 position) const;
  void ApplyToContent();
  RectTransform* content_ = nullptr;
  RectTransform* viewport_ = nullptr;
  bool horizontal_ = false;
  bool vertical_ = true;
  bool passTapsToWorld_ = false;
  bool dragging_ = false;
  bool inertia_ = true;
  float sensitivity_ = 1;
  float decelerationRate_ = 0.135f;
  float verticalMin_ = 0;
  float verticalMax_ = 1;
  Vector2 normalized_{0, 1};
  Vector2 velocity_{};
  Vector2 lastFramePosition_{0, 1};
  Vector2 appliedContentPosition_{};
  Vector2 dragStartPointer_{};
  Vector2 dragStartPosition_{};
  bool applied_ = false;
};

}  // namespace corvanta
