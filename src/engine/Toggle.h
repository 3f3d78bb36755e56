#pragma once
// An on/off UI switch: a click flips it; onValueChanged tells the new value (also when set from
// code, unless set without notification).

#include "base/Event.h"
#include "engine/Selectable.h"

namespace corvanta {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

  Event<bool> onValueChanged;

  void OnPointerClick(PointerEventData& eventData) override;
  void DescribeProperties(PropertySink& sink) const override;

 private:
  bool isOn_ = false;
};

}  // namespace corvanta
