/*
 * Keeps the pressed flag in step with pointer events and usability. A press counts just when the
 * control is usable at that moment; release, disabling or loss of interactability clears it.
 */
#include "engine/Selectable.h"

#include "engine/PropertySink.h"

namespace corvanta {

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  // Turning interactability back on does not restore the press.
  if (!interactable) pressed_ = false;
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) { pressed_ = IsInteractableNow(); }
void Selectable::OnPointerUp(PointerEventData& /*eventData*/) { pressed_ = false; }
void Selectable::OnDisable() { pressed_ = false; }

void Selectable::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("interactable", interactable_);
  sink.Set("pressed", pressed_);
}

}  // namespace corvanta
