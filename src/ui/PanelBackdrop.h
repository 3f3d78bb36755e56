#pragma once
// The dimmed layer behind a panel. It takes every tap around the panel's window, so nothing behind
// reacts, and a tap on it closes the panel the way the panel's own close control does.

#include <functional>

#include "engine/Component.h"
#include "engine/PointerHandlers.h"

namespace corvanta {

class PanelBackdrop : public Component, public IPointerClickHandler {
 public:
  std::function<void()> onTap;

  void OnPointerClick(PointerEventData& /*eventData*/) override {
    if (onTap) onTap();
  }
};

}  // namespace corvanta
