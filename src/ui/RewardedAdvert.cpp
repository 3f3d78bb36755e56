#include "ui/RewardedAdvert.h"

#include "engine/Button.h"
#include "platform/Adverts.h"

namespace corvanta {

void WatchRewardedAdvert(std::function<void()> reward) {
  EnsureAdvertsInitialized();
  CurrentAdverts().Show(Adverts::RewardedPlacement, [reward = std::move(reward)](AdvertResult result) {
    if (result == AdvertResult::Finished && reward) reward();
  });
}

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
  Refresh();
}

void AdvertButtons::OnDisable() { connections_.clear(); }

}  // namespace corvanta
