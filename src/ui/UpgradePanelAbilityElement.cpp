/*
 * Writes one upgrade row into whichever widgets have been assigned; a null pointer just skips its
 * part. SetAbility fills the row and shows it, while Disable hides it without clearing its texts,
 * so a hidden row still describes its last values. The value's color and the prestige badge are
 * set apart from SetAbility, so a row reused for another ability keeps both until they are set
 * again.
 */
#include "ui/UpgradePanelAbilityElement.h"

#include "base/NumberFormat.h"
#include "engine/Image.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"

namespace corvanta {

void UpgradePanelAbilityElement::SetAbility(const std::string& image, const std::string& abilityName,
                                            const std::string& currentValue, const std::string& newValue) {
  if (abilityImage != nullptr) abilityImage->SetSprite(image);
  if (abilityNameText != nullptr) abilityNameText->SetText(abilityName);
  if (currentValueText != nullptr) currentValueText->SetText(currentValue);
  if (plusValueText != nullptr) plusValueText->SetText("+" + newValue);
  if (!Object().ActiveSelf()) Object().SetActive(true);
}

void UpgradePanelAbilityElement::SetAbilitColor(Color color) {
  if (currentValueText != nullptr) currentValueText->SetColor(color);
}

void UpgradePanelAbilityElement::SetPrestigeActive(double prestigeCount) {
  const bool show = prestigeCount > 0;
  if (crowBlock != nullptr && crowBlock->ActiveSelf() != show) crowBlock->SetActive(show);
  // Hiding the badge leaves its old text in place; a count of 3 writes "x3".
  if (show && prestigeText != nullptr) prestigeText->SetText("x" + fmt::Fixed(prestigeCount, 0));
}

void UpgradePanelAbilityElement::Disable() {
  if (Object().ActiveSelf()) Object().SetActive(false);
}

void UpgradePanelAbilityElement::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("current", currentValueText != nullptr ? currentValueText->GetText() : std::string());
  sink.Set("added", plusValueText != nullptr ? plusValueText->GetText() : std::string());
}

}  // namespace corvanta
