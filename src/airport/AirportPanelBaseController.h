#pragma once
// One panel of the expeditions tab: shown exactly while the expedition is in its stage.

#include "airport/AirportState.h"
#include "engine/Component.h"

namespace corvanta {

class SceneObject;

class AirportPanelBaseController : public Component {
 public:
  AirportState panelShowState = AirportState::EXP_CHOICE;
  SceneObject* panel = nullptr;  // its own object when unset

  void ShowPanel(AirportState state);
  bool IsShown() const;

  void DescribeProperties(PropertySink& sink) const override;
};

}  // namespace corvanta
