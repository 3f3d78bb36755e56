#pragma once
// A UI button: a click while interactable raises onClick. It needs a raycast-target graphic on its
// object or a child to be hit.

#include "base/Event.h"
#include "engine/Selectable.h"

namespace corvanta {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  // What a click does, without a pointer (the driver's and tests' shortcut); false when not
  // interactable.
  bool Press();
  void DescribeProperties(PropertySink& sink) const override;
};

}  // namespace corvanta
