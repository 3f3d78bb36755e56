/*
 * Sends pointer clicks and direct presses through the same interactable check, so both raise
 * onClick alike.
 */
#include "engine/Button.h"

namespace corvanta {

void Button::OnPointerClick(PointerEventData& /*eventData*/) { Press(); }

bool Button::Press() {
  if (!IsInteractableNow()) return false;
  onClick.Raise();
  return true;
}

void Button::DescribeProperties(PropertySink& sink) const { Selectable::DescribeProperties(sink); }

}  // namespace corvanta
