/*
 * Shows a controller's level on a button and opens the upgrade panel on a tap. While enabled it
 * follows the controller's level event, and OnButtonTap passes the same controller to the panel.
 */
#include "core/LineUpgradeButton.h"

#include <string>

#include "core/BaseController.h"
#include "core/GameServices.h"
#include "engine/Animator.h"
#include "engine/PropertySink.h"
#include "engine/Text.h"

namespace corvanta {

void LineUpgradeButton::OnEnable() {
  if (controller == nullptr) return;
  levelConnection_ = controller->OnLevelChangeEvent.Subscribe([this](int level) { ShowLevel(level); });
  // The event only reports changes, so the current level is written once here, including any
  // change made while the button was disabled.
  ShowLevel(controller->Level());
}

void LineUpgradeButton::OnDisable() { levelConnection_.Disconnect(); }

void LineUpgradeButton::ShowLevel(int level) {
  if (levelText != nullptr) levelText->SetText("Level\n" + std::to_string(level));
}

bool LineUpgradeButton::OnButtonTap() {
  if (controller == nullptr || !IsActiveAndEnabled()) return false;
  // Any one of these refuses the tap before the animation plays, so a refused tap gives no visible
  // response.
  if (GameServices::Current().isAnyUiOrPanel() || !GameServices::Current().checkCurrentTapRaycast() || !GameServices::Current().isManagerCanClick() ||
      NoInteractable)
    return false;
  if (buttonAnimator != nullptr) buttonAnimator->SetTrigger("Pressed");
  GameServices::Current().openUpgradePanel(*controller);
  return true;
}

void LineUpgradeButton::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("level", controller != nullptr ? controller->Level() : 0);
  sink.Set("noInteractable", NoInteractable);
}

}  // namespace corvanta
