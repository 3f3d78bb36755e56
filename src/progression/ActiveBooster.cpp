/*
 * Shows one booster's icon, type and remaining time, and hides itself when the booster runs out.
 * SetupBooster binds the booster and starts a one-second timer if it is active; RefreshTime then
 * polls it and ends that timer. After hiding, the display needs another SetupBooster call to come
 * back.
 */
#include "progression/ActiveBooster.h"

#include "core/GameManager.h"
#include "engine/Image.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "core/GameBooster.h"

namespace corvanta {

namespace {
Color TypeColor(const std::vector<Color>& colors, BoosterType type) {
  int index = -1;
  switch (type) {
    case BoosterType::WORK_SPEED: index = 0; break;
    case BoosterType::CASH: index = 1; break;
    case BoosterType::CAPACITY: index = 2; break;
    case BoosterType::MOVE_SPEED: index = 3; break;
    default: break;
  }
  // Unlisted types and colour lists that are too short fall back to white: with 3 colours, index 3
  // is out of range.
  if (index < 0 || static_cast<std::size_t>(index) >= colors.size()) return Color::White();
  return colors[static_cast<std::size_t>(index)];
}
}  // namespace

void ActiveBooster::SetupBooster(GameBooster& booster) {
  booster_ = &booster;
  if (icon != nullptr) icon->SetSprite(booster.Icon());
  if (typeText != nullptr) {
    typeText->SetText(std::string(BoosterTypeDisplayName(booster.Type())));
    typeText->SetColor(TypeColor(colors, booster.Type()));
  }
  // The old timer is cancelled first, so setting up again does not leave two running.
  if (refresh_) CancelInvoke(refresh_);
  refresh_ = {};
  if (booster.IsActive()) {
    Object().SetActive(true);
    refresh_ = InvokeRepeating([this] { RefreshTime(); }, 0, 1);
  } else {
    Object().SetActive(false);
  }
}

void ActiveBooster::RefreshTime() {
  // Expiry is noticed here, on the tick after the booster stops being active.
  if (booster_ == nullptr || !booster_->IsActive()) {
    if (refresh_) CancelInvoke(refresh_);
    refresh_ = {};
    Object().SetActive(false);
    return;
  }
  if (timeText != nullptr) timeText->SetText(GameManager::SpanToString(booster_->EndOfBoosterWorkTime() - Time::Now(), 2));
}

void ActiveBooster::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("booster", booster_ != nullptr ? booster_->SaveName() : "");
  sink.Set("time", timeText != nullptr ? timeText->GetText() : "");
}

}  // namespace corvanta
