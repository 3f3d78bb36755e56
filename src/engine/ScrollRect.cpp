#include "engine/ScrollRect.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/PropertySink.h"
#include "engine/RectTransform.h"

namespace corvanta {

Vector2 ScrollRect::ScrollableSize() const {
  if (content_ == nullptr) return {};
  Vector2 view;
  if (viewport_ != nullptr) view = viewport_->RectSize();
  else if (const auto* own = Object().GetComponent<RectTransform>()) view = own->RectSize();
  else if (const Canvas* canvas = RectTransform::CanvasOf(Object())) view = canvas->CanvasSize();
  const Vector2 content = content_->RectSize();
  return {std::max(0.0f, content.x - view.x), std::max(0.0f, content.y - view.y)};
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
  position = {std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f)};
  const bool changed = !(position == normalized_);
  normalized_ = position;
  ApplyToContent();
  if (changed) onValueChanged.Raise(normalized_);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  dragging_ = true;
  // Measured from the press, so the content follows the finger exactly, threshold included.
  dragStartPointer_ = eventData.pressPosition;
  dragStartPosition_ = normalized_;
}
void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) { dragging_ = false; }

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
    return;
  }
  const Vector2 position = content_->AnchoredPosition();
  if (position == appliedContentPosition_) return;
  // Code moved the content: follow it.
  const Vector2 scroll = ScrollableSize();
  Vector2 next = normalized_;
  if (horizontal_ && scroll.x > 0) next.x = -position.x / scroll.x;
  if (vertical_ && scroll.y > 0) next.y = 1 + position.y / scroll.y;
  appliedContentPosition_ = position;
  SetNormalizedPosition(next);
}

void ScrollRect::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("normalizedPosition", {normalized_.x, normalized_.y});
  sink.Set("dragging", dragging_);
}

}  // namespace corvanta
