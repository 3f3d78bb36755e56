/*
 * Shows one multiplier as a sprite and a label; SetupView records the value in currentVal even
 * when the image or text is absent.
 */
#include "ui/BoosterViewIcon.h"

#include "base/NumberFormat.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace corvanta {

std::string BoosterViewIcon::MultiplierText(float value) { return "x" + fmt::Custom(value, ".#"); }

void BoosterViewIcon::SetupView(float value) {
  currentVal = value;
  if (iconView != nullptr) iconView->SetSprite(value <= 1.0f ? disabled : enabled);
  if (textValue != nullptr) textValue->SetText(MultiplierText(value));
}

}  // namespace corvanta
