/*
 * Flips the state on a click while usable, and raises the event after storing it, so listeners
 * read the new state.
 */
#include "engine/Toggle.h"

#include "engine/PropertySink.h"

namespace corvanta {

void Toggle::SetIsOn(bool on) {
  if (isOn_ == on) return;
  isOn_ = on;
  onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
  if (IsInteractableNow()) SetIsOn(!isOn_);
}

void Toggle::DescribeProperties(PropertySink& sink) const {
  Selectable::DescribeProperties(sink);
  sink.Set("isOn", isOn_);
}

}  // namespace corvanta
