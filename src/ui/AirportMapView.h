#pragma once
// The airport's pin on the map: a tap opens the location menu's airport panel at the pin.

#include "engine/Component.h"

namespace corvanta {

class AirportMapView : public Component {
 protected:
  void OnMouseUpAsButton() override;
};

}  // namespace corvanta
