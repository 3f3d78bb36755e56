/*
 * Turns pointer positions and code-set numbers into a value inside the range. Pointer input
 * becomes a fraction of the slider's screen width, then a value through SetNormalizedValue and
 * SetValue, which raises the event on a real change. Range and whole-number changes send the
 * current value through the same path.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/PropertySink.h"
#include "engine/RectTransform.h"

namespace corvanta {

float Slider::Clamp(float value) const {
  // NaN would pass through std::clamp unchanged, so non-finite input becomes the minimum.
  if (!std::isfinite(value)) value = min_;
  value = std::clamp(value, min_, max_);
  return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetValue(float value) {
  const float v = Clamp(value);
  if (v == value_) return;
  value_ = v;
  onValueChanged.Raise(v);
}

void Slider::SetValueWithoutNotify(float value) { value_ = Clamp(value); }

void Slider::SetRange(float min, float max) {
  if (!(max >= min)) std::swap(min, max);
  min_ = min;
  max_ = max;
  SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  SetValue(value_);
}

// An empty range reads as 0 and avoids dividing by zero.
float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float normalized) { SetValue(min_ + (max_ - min_) * std::clamp(normalized, 0.0f, 1.0f)); }

void Slider::SetFromPointer(const PointerEventData& eventData) {
  if (!IsInteractableNow()) return;
  const Rect r = RectTransform::ScreenRectOf(Object());
  if (r.width <= 0) return;
  // With x 100, width 200 and range 0..10, a pointer at 150 gives 0.25, then 2.5, or 3 with whole
  // numbers.
  SetNormalizedValue((eventData.position.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  SetFromPointer(eventData);
}

void Slider::OnBeginDrag(PointerEventData& eventData) { SetFromPointer(eventData); }
void Slider::OnDrag(PointerEventData& eventData) { SetFromPointer(eventData); }

void Slider::DescribeProperties(PropertySink& sink) const {
  Selectable::DescribeProperties(sink);
  sink.Set("value", value_);
  sink.Set("minValue", min_);
  sink.Set("maxValue", max_);
}

}  // namespace corvanta
