#include "ui/AirportMapView.h"

#include "engine/SceneObject.h"
#include "ui/LocationMenu.h"

namespace corvanta {

void AirportMapView::OnMouseUpAsButton() {
  if (LocationMenu* menu = LocationMenu::Instance()) menu->OpenAirportPanel(GetTransform().Position());
}

}  // namespace corvanta
