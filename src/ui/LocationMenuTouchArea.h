#pragma once
// The map's area around the location menu: a tap there (off the card and the pins) hides it.

#include "engine/Component.h"

namespace corvanta {

class LocationMenu;

class LocationMenuTouchArea : public Component {
 public:
  LocationMenu* menu = nullptr;

 protected:
  void OnMouseUpAsButton() override;
};

}  // namespace corvanta
