#pragma once
// The rewarded advert of the location's offers (the fast boost, the flying bonus), through the
// advert manager: the reward runs only for an advert watched to the end. AdvertButtons keeps the offers' watch buttons
// interactable exactly while an advert is ready.

#include <functional>
#include <vector>

#include "base/Event.h"
#include "engine/Component.h"

namespace corvanta {

class Button;

void WatchRewardedAdvert(std::function<void()> reward);
bool IsRewardedAdvertReady();

class AdvertButtons : public Component {
 public:
  std::vector<Button*> buttons;

  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Connection> connections_;
};

}  // namespace corvanta
