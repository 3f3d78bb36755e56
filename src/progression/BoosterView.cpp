/*
 * Fills one list entry from a booster and hides the whole entry when the player holds none. The
 * button is connected only while the view is enabled, and a tap checks the count again before
 * activating the booster.
 */
#include "progression/BoosterView.h"

#include "core/GameBooster.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"

namespace corvanta {

namespace {
// Capacity and ANY share picture 0.
std::size_t TypeSpriteIndex(BoosterType type) {
  switch (type) {
    case BoosterType::WORK_SPEED: return 3;
    case BoosterType::MOVE_SPEED: return 2;
    case BoosterType::CASH: return 1;
    default: return 0;
  }
}
}  // namespace

void BoosterView::OnEnable() {
  if (button != nullptr) click_ = button->onClick.Subscribe([this] { Activate(); });
}

void BoosterView::OnDisable() { click_.Disconnect(); }

void BoosterView::SetBooster(GameBooster& booster) {
  booster_ = &booster;
  const int count = booster.Count();
  if (icon != nullptr) icon->SetSprite(booster.Icon());
  if (timeText != nullptr) timeText->SetText(std::to_string(booster.UseMins()) + "m");
  if (typeImage != nullptr) {
    std::size_t index = TypeSpriteIndex(booster.Type());
    // A list too short for the index leaves the picture as it was; work speed needs four entries.
    if (index < typeSprites.size()) typeImage->SetSprite(typeSprites[index]);
  }
  if (countText != nullptr) countText->SetText(std::to_string(count));
  if (nameText != nullptr) nameText->SetText(booster.Name());
  // Comes last, with the texts already filled. At zero this hides the view's own object, so
  // showing it again takes another SetBooster call with a positive count.
  Object().SetActive(count > 0);
}

void BoosterView::Activate() {
  // The view is shown only while the player holds one, but a stale tap must not spend a missing one.
  if (booster_ == nullptr || booster_->Count() <= 0) return;
  booster_->ActivateBooster();
}

void BoosterView::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("booster", booster_ != nullptr ? booster_->SaveName() : "");
  sink.Set("count", booster_ != nullptr ? booster_->Count() : 0);
}

}  // namespace corvanta
