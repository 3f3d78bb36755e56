/*
 * Passes a completed tap to the linked menu's Hide, if any.
 */
#include "ui/LocationMenuTouchArea.h"

#include "ui/LocationMenu.h"

namespace corvanta {

void LocationMenuTouchArea::OnMouseUpAsButton() {
  if (menu != nullptr) menu->Hide();
}

}  // namespace corvanta
