/*
 * Switches a panel on or off by comparing the stage it is given with its own stage, so passing one
 * state to several of these leaves visible just the panels set to that stage.
 */
#include "airport/AirportPanelBaseController.h"

#include "engine/PropertySink.h"
#include "engine/SceneObject.h"

namespace corvanta {

void AirportPanelBaseController::ShowPanel(AirportState state) {
  SceneObject& target = panel != nullptr ? *panel : Object();
  const bool shown = state == panelShowState;
  if (target.ActiveSelf() != shown) target.SetActive(shown);
}

bool AirportPanelBaseController::IsShown() const {
  const SceneObject& target = panel != nullptr ? *panel : Object();
  return target.ActiveInHierarchy();
}

void AirportPanelBaseController::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("panelShowState", AirportStateName(panelShowState));
  sink.Set("shown", IsShown());
}

}  // namespace corvanta
