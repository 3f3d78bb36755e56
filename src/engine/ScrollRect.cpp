#include "engine/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/PropertySink.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

namespace corvanta {

namespace {
// Below this speed (canvas units per second) the content stands still.
constexpr float RestingSpeed = 1.0f;
// How quickly the measured speed follows the drag (per second): the last tenth of a second counts.
constexpr float VelocityFollow = 10.0f;
}  // namespace

Vector2 ScrollRect::ScrollableSize() const {
  if (content_ == nullptr) return {};
  Vector2 view;
  if (viewport_ != nullptr) view = viewport_->RectSize();
  else if (const auto* own = Object().GetComponent<RectTransform>()) view = own->RectSize();
  else if (const Canvas* canvas = RectTransform::CanvasOf(Object())) view = canvas->CanvasSize();
  const Vector2 content = content_->RectSize();
  return {std::max(0.0f, content.x - view.x), std::max(0.0f, content.y - view.y)};
}

void ScrollRect::SetInertia(bool on) {
  inertia_ = on;
  if (!on) StopMovement();
}

void ScrollRect::SetDecelerationRate(float rate) { decelerationRate_ = std::clamp(rate, 0.0f, 1.0f); }

Vector2 ScrollRect::Clamped(Vector2 position) const {
  return {std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, verticalMin_, verticalMax_)};
}

void ScrollRect::ApplyToContent() {
  if (content_ == nullptr) return;
  // The content rests at anchored position (0,0) with the top-left of the view; it moves up (negative
  // y on screen) to show lower parts and left to show the right.
  const Vector2 scroll = ScrollableSize();
  Vector2 position = content_->AnchoredPosition();
  if (horizontal_) position.x = -normalized_.x * scroll.x;
  if (vertical_) position.y = -(1 - normalized_.y) * scroll.y;
  content_->SetAnchoredPosition(position);
  appliedContentPosition_ = position;
  applied_ = true;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  position = Clamped(position);
  const bool changed = !(position == normalized_);
  normalized_ = position;
  ApplyToContent();
  if (changed) onValueChanged.Raise(normalized_);
}

void ScrollRect::SetVerticalRange(float min, float max) {
  verticalMin_ = std::clamp(min, 0.0f, 1.0f);
  verticalMax_ = std::clamp(max, verticalMin_, 1.0f);
  if (!(Clamped(normalized_) == normalized_)) SetNormalizedPosition(normalized_);
}

bool ScrollRect::ScrollBy(Vector2 delta) {
  StopMovement();
  onUserScroll.Raise();
  const Vector2 scroll = ScrollableSize();
  Vector2 next = normalized_;
  if (horizontal_ && scroll.x > 0) next.x += delta.x / scroll.x;
  if (vertical_ && scroll.y > 0) next.y += delta.y / scroll.y;
  const Vector2 before = normalized_;
  SetNormalizedPosition(next);
  return !(normalized_ == before);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) {
  // A finger on gliding content stops it, as on a phone.
  if (velocity_.x != 0 || velocity_.y != 0) onUserScroll.Raise();
  StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  dragging_ = true;
  StopMovement();
  // Measured from the press, so the content follows the finger exactly, threshold included.
  dragStartPointer_ = eventData.pressPosition;
  dragStartPosition_ = normalized_;
  lastFramePosition_ = normalized_;
  onUserScroll.Raise();
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
  dragging_ = false;
  if (!inertia_) StopMovement();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  const Canvas* canvas = RectTransform::CanvasOf(Object());
  const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
  if (!dragging_) OnBeginDrag(eventData);
  const Vector2 offset = (eventData.position - dragStartPointer_) * (sensitivity_ / scale);
  const Vector2 scroll = ScrollableSize();
  Vector2 next = normalized_;
  if (horizontal_ && scroll.x > 0) next.x = dragStartPosition_.x - offset.x / scroll.x;
  if (vertical_ && scroll.y > 0) next.y = dragStartPosition_.y + offset.y / scroll.y;
  SetNormalizedPosition(next);
}

void ScrollRect::Update() {
  if (content_ == nullptr) return;
  if (!applied_) {
    ApplyToContent();
    lastFramePosition_ = normalized_;
    return;
  }
  const Vector2 position = content_->AnchoredPosition();
  const Vector2 scroll = ScrollableSize();
  if (!(position == appliedContentPosition_)) {
    // Code moved the content: follow it.
    Vector2 next = normalized_;
    if (horizontal_ && scroll.x > 0) next.x = -position.x / scroll.x;
    if (vertical_ && scroll.y > 0) next.y = 1 + position.y / scroll.y;
    appliedContentPosition_ = position;
    SetNormalizedPosition(next);
  }

  // The scroll view keeps to real time: a slowed-down game still scrolls at the finger's pace.
  const float dt = Time::UnscaledDeltaTime();
  if (dt <= 0) return;
  if (dragging_) {
    // Canvas units the view moved over the content this frame.
    const Vector2 moved = Vector2::Scale(normalized_ - lastFramePosition_, scroll);
    const float follow = std::min(1.0f, dt * VelocityFollow);
    velocity_ = velocity_ + (moved / dt - velocity_) * follow;
    lastFramePosition_ = normalized_;
    return;
  }
  lastFramePosition_ = normalized_;
  if (!inertia_ || (velocity_.x == 0 && velocity_.y == 0)) return;
  velocity_ = velocity_ * std::pow(decelerationRate_, dt);
  if (std::fabs(velocity_.x) < RestingSpeed || !horizontal_ || scroll.x <= 0) velocity_.x = 0;
  if (std::fabs(velocity_.y) < RestingSpeed || !vertical_ || scroll.y <= 0) velocity_.y = 0;
  Vector2 next = normalized_;
  if (velocity_.x != 0) next.x += velocity_.x * dt / scroll.x;
  if (velocity_.y != 0) next.y += velocity_.y * dt / scroll.y;
  const Vector2 clamped = Clamped(next);
  // An end of the range stops the glide on that axis.
  if (clamped.x != next.x) velocity_.x = 0;
  if (clamped.y != next.y) velocity_.y = 0;
  SetNormalizedPosition(clamped);
  lastFramePosition_ = normalized_;
}

void ScrollRect::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("normalizedPosition", {normalized_.x, normalized_.y});
  sink.Set("verticalRange", {verticalMin_, verticalMax_});
  sink.Set("velocity", {velocity_.x, velocity_.y});
  sink.Set("inertia", inertia_);
  sink.Set("dragging", dragging_);
}

}  // namespace corvanta
