#pragma once
// The attribution service's events: the player's level (a line bought at prestige 0), the prestige
// level and a rewarded advert watched to its end. Each writes a debug line first; a failure to
// send is logged and the game goes on. The service's install and open reports are only logged.

#include <string>

#include "base/Event.h"
#include "engine/Component.h"

namespace corvanta {

class AppsFlyerEventManager : public Component {
 public:
  static AppsFlyerEventManager* Instance();

  // "Progress": "Level" = the level, "Status" = "win".
  void SendPlayerLevelEvent(int level);
  // "Prestige": "PrestigeLevel" = the level.
  void SendPrestigeLevelEvent(int level);
  // "RV_finish": "Placement" = the advert placement.
  void SendRewardedAdEvent(const std::string& placementId);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<Connection> callbacks_;
};

}  // namespace corvanta
