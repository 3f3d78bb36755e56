/*
 * Shows the manager of the seat that is open in the panel and passes changes on to that seat. A
 * manager put here goes through SetManagerEntity to the controller, while ShowSeatManager only
 * takes over what the seat already holds. RefreshView redraws everything from two sources, the
 * seat for readiness and the view's own entity for the manager's details. Between redraws
 * UpdateSlider moves the countdown, and it falls back to RefreshView when the period is over.
 */
#include "managers/ActiveManagerView.h"

#include "core/GameManager.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "managers/BaseManager.h"
#include "managers/ManagerEntityType.h"
#include "managers/ManagersController.h"
#include "managers/SlotPlacement.h"

namespace corvanta {

namespace {

// Accepts null, so a scene reference that is not set is passed over, and leaves an object alone
// that is already in the wanted state.
void SetActive(SceneObject* object, bool active) {
  if (object != nullptr && object->ActiveSelf() != active) object->SetActive(active);
}

}  // namespace

// Without a `placeTransform` the view's own object gives the position.
Vector2 ActiveManagerView::RootPosition() const {
  return SlotPlacement::ScreenPoint(placeTransform != nullptr ? *placeTransform : Object());
}

void ActiveManagerView::SetManagerEntity(ManagerEntityPtr entity, AnimationState animationState) {
  // The order matters: the view takes its copy before the entity is moved away, and the seat is
  // changed before RefreshView, which asks the seat whether its skill can be used.
  SetEntityValue(entity);
  if (managersController != nullptr) managersController->SetActiveManagerEntity(std::move(entity));
  SetTrigger(AnimationStateName(animationState));
  RefreshView();
  Reposition();
}

// No animator trigger is fired here, and the controller is not told.
void ActiveManagerView::ShowSeatManager(ManagerEntityPtr entity) {
  SetEntityValue(std::move(entity));
  RefreshView();
  MoveToRest();
}

// Emptying takes the same path with a null entity, so the seat itself is emptied along with its
// picture.
void ActiveManagerView::Free() { SetManagerEntity(nullptr, AnimationState::Idle); }

void ActiveManagerView::RefreshView(bool /*off*/) {
  BaseManager* seat = managersController != nullptr ? managersController->ActiveManager() : nullptr;
  const bool canUse = seat != nullptr && seat->SkillUseAvailable();
  // Only a ready skill fills the bar here; during work or recharge the bar keeps what UpdateSlider
  // last gave it.
  if (canUse) {
    if (progressSlider != nullptr) progressSlider->SetValueWithoutNotify(progressSlider->MaxValue());
    if (progressSliderImage != nullptr && !progressSliderSprites.empty()) progressSliderImage->SetSprite(progressSliderSprites[0]);
  }
  // This name remains only when the view has no manager; otherwise the skill's name replaces it
  // below.
  if (managerTypeText != nullptr) managerTypeText->SetText(seat != nullptr ? seat->Name() : std::string());
  if (userSkillMiniButton != nullptr) userSkillMiniButton->SetInteractable(canUse);

  const bool has = managerEntity_ != nullptr;
  if (has) {
    const ManagerEntityType& type = managerEntity_->Type();
    const ManagerSkillState skill = managerEntity_->State(Time::Now());
    if (levelText != nullptr) levelText->SetText(std::to_string(managerEntity_->Level()));
    if (managerRenderer != nullptr) managerRenderer->SetSprite(skill == ManagerSkillState::Recharging ? type.sleepFace : type.managerFace);
    if (managerTypeText != nullptr) managerTypeText->SetText(type.skillName);
    if (managerSkillEffectTimeText != nullptr) {
      managerSkillEffectTimeText->SetText(
          "Effect: " + GameManager::SpanToString(TimeSpan::FromSeconds(managerEntity_->WorkSeconds(managerEntity_->Level())), 2));
    }
    if (managerSkillEffectText != nullptr) managerSkillEffectText->SetText(managerEntity_->EffectText());
    if (skillImage != nullptr) skillImage->SetSprite(type.skillIcon_active);
  }
  // With no manager these parts are hidden instead of cleared, so their old texts and sprites stay
  // in place until the next manager overwrites them.
  SetActive(managerViewBlock, has);
  SetActive(levelBlock, has);
  SetActive(managerBlock, has);
  if (managerSkillEffectTimeText != nullptr) SetActive(&managerSkillEffectTimeText->Object(), has);
  if (managerSkillEffectText != nullptr) SetActive(&managerSkillEffectText->Object(), has);
  if (progressSlider != nullptr) SetActive(&progressSlider->Object(), has);
  if (userSkillMiniButton != nullptr) SetActive(&userSkillMiniButton->Object(), has);
}

void ActiveManagerView::UpdateSlider(bool active, TimeSpan remaining, int totalSeconds) {
  if (managerSkillEffectTimeText != nullptr) {
    const int minutes = remaining.Minutes();
    const int seconds = remaining.Seconds();
    // Minutes appear only when there are some: 2 and 5 give "2m 5s", 0 and 5 give "5s".
    managerSkillEffectTimeText->SetText(minutes <= 0 ? std::to_string(seconds) + "s"
                                                     : std::to_string(minutes) + "m " + std::to_string(seconds) + "s");
  }
  if (managerEntity_ != nullptr && managerRenderer != nullptr) {
    const ManagerSkillState skill = managerEntity_->State(Time::Now());
    managerRenderer->SetSprite(skill == ManagerSkillState::Recharging ? managerEntity_->Type().sleepFace : managerEntity_->Type().managerFace);
  }
  if (progressSlider != nullptr) {
    // The bar runs down in both periods: 30 s left of 120 gives 0.25. A total of zero gives an
    // empty bar instead of a division by zero.
    const double ratio = totalSeconds > 0 ? remaining.TotalSeconds() / totalSeconds : 0.0;
    progressSlider->SetValueWithoutNotify(static_cast<float>(ratio));
  }
  // Sprite 0 belongs to work and sprite 1 to recharge, so both must be present.
  if (progressSliderImage != nullptr && progressSliderSprites.size() >= 2) progressSliderImage->SetSprite(progressSliderSprites[active ? 0 : 1]);
  // A ready seat reports a remaining time of zero or less, which has just emptied the bar and
  // written a meaningless time; RefreshView puts the full bar and the effect text back.
  if (remaining <= TimeSpan::Zero()) RefreshView();
}

}  // namespace corvanta
