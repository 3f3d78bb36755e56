#pragma once
// A UI slider (also used as a progress bar): a value between min and max, optionally whole
// numbers. Pressing or dragging along its rectangle moves the value (left = min). Setting the value
// clamps it and raises onValueChanged when it changes.

#include "base/Event.h"
#include "engine/Selectable.h"

namespace corvanta {

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  float Value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  // Keeps the value inside the new range.
  void SetRange(float min, float max);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  // 0..1 along the range.
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);

  Event<float> onValueChanged;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void DescribeProperties(PropertySink& sink) const override;

 private:
  float Clamp(float value) const;
  void SetFromPointer(const PointerEventData& eventData);
  float value_ = 0;
  float min_ = 0;
  float max_ = 1;
  bool wholeNumbers_ = false;
};

}  // namespace corvanta
