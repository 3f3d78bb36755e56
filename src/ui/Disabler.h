#pragma once
// Carried by a loading overlay: while it exists, a switch to the map or the airport is under way
// (GameManager::IsMapLoading), and the overlay outlives the scene it was made in. The overlay ends
// the switch with DisableAndDestroy once it has finished.

#include "engine/Component.h"

namespace corvanta {

class Disabler : public Component {
 public:
  // Copied into the session's flag when the overlay starts.
  bool isMapLoading = true;

  // The switch is over: clears the flag and destroys the overlay.
  void DisableAndDestroy();
  // Only hides the overlay.
  void Disable();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Start() override;
};

}  // namespace corvanta
