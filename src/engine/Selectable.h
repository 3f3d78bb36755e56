#pragma once
// Base of the UI controls: whether the player can use it, and whether it is held down right now
// (for the front-end's press tint).

#include "engine/Component.h"
#include "engine/PointerHandlers.h"

namespace corvanta {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool IsPressed() const { return pressed_; }
  // Interactable, enabled and on an active object.
  bool IsInteractableNow() const { return interactable_ && IsActiveAndEnabled(); }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void OnDisable() override;

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace corvanta
