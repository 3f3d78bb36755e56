/*
 * Passes rewarded adverts on to the advert manager and, while AdvertButtons is enabled, asks again
 * after each advert event whether its buttons may be tapped.
 */
#include "ui/RewardedAdvert.h"

#include "engine/Button.h"
#include "platform/Adverts.h"
#include "shop/AdsManager.h"

namespace corvanta {

void WatchRewardedAdvert(std::function<void()> reward) { AdsManager::WatchAd(std::move(reward)); }

// Initialization is checked first, so readiness is asked only of a running service.
bool IsRewardedAdvertReady() {
  const Adverts& adverts = CurrentAdverts();
  return adverts.IsInitialized() && adverts.IsReady(Adverts::RewardedPlacement);
}

void AdvertButtons::Refresh() {
  const bool ready = IsRewardedAdvertReady();
  for (Button* button : buttons)
    if (button != nullptr) button->SetInteractable(ready);
}

void AdvertButtons::OnEnable() {
  EnsureAdvertsInitialized();
  Adverts& adverts = CurrentAdverts();
  connections_.push_back(adverts.onReady.Subscribe([this](const std::string&) { Refresh(); }));
  connections_.push_back(adverts.onStart.Subscribe([this](const std::string&) { Refresh(); }));
  connections_.push_back(adverts.onFinish.Subscribe([this](const std::string&, AdvertResult) { Refresh(); }));
  // Catches an advert that became ready before the subscriptions.
  Refresh();
}

// Also keeps the next OnEnable from adding to old subscriptions.
void AdvertButtons::OnDisable() { connections_.clear(); }

}  // namespace corvanta
