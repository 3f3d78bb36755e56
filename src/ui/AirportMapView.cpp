/*
 * Logs the tap, then opens the panel at this object's position; a singleton that does not exist
 * just skips its step.
 */
#include "ui/AirportMapView.h"

#include "engine/SceneObject.h"
#include "services/FacebookController.h"
#include "ui/LocationMenu.h"

namespace corvanta {

void AirportMapView::OnMouseUpAsButton() {
  if (FacebookController* facebook = FacebookController::Instance()) facebook->LogCustomEventNoParams("AirportOpenMap");
  if (LocationMenu* menu = LocationMenu::Instance()) menu->OpenAirportPanel(GetTransform().Position());
}

}  // namespace corvanta
