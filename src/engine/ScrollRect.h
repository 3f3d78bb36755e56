#pragma once
// A UI scroll view: dragging moves the content inside the viewport (its own rectangle unless a
// viewport is set). NormalizedPosition runs 0..1 on each axis: x 0 = content's left edge shown,
// y 0 = bottom of the content shown, 1 = top (a tall column scrolled to its top). Changes raise
// onValueChanged with the new position. No inertia: the content stops when the pointer does.
// With PassTapsToWorld, a tap that does not turn into a drag also reaches the world colliders
// below (a scroll view laid over the factory that must not swallow taps on it).

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/PointerHandlers.h"
#include "engine/Vector2.h"

namespace corvanta {

class RectTransform;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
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

  Vector2 NormalizedPosition() const { return normalized_; }
  // Clamped to 0..1; moves the content.
  void SetNormalizedPosition(Vector2 position);
  float VerticalNormalizedPosition() const { return normalized_.y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalized_.x, y}); }
  float HorizontalNormalizedPosition() const { return normalized_.x; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalized_.y}); }
  bool IsDragging() const { return dragging_; }

  Event<Vector2> onValueChanged;

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void DescribeProperties(PropertySink& sink) const override;

 protected:
  // Follows content moved by code (its anchored position) back into the normalized position.
  void Update() override;

 private:
  Vector2 ScrollableSize() const;  // content minus viewport, canvas units, never negative
  void ApplyToContent();
  RectTransform* content_ = nullptr;
  RectTransform* viewport_ = nullptr;
  bool horizontal_ = false;
  bool vertical_ = true;
  bool passTapsToWorld_ = false;
  bool dragging_ = false;
  float sensitivity_ = 1;
  Vector2 normalized_{0, 1};
  Vector2 appliedContentPosition_{};
  Vector2 dragStartPointer_{};
  Vector2 dragStartPosition_{};
  bool applied_ = false;
};

}  // namespace corvanta
