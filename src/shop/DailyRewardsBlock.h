#pragma once
// The reveal of the reward just claimed: the panel comes up, the reward appears with a burst of
// particles, and the button that closes it shows last.

#include <vector>

#include "base/Event.h"
#include "engine/Component.h"

namespace corvanta {

class Animator;
class Button;
class ParticleEffect;
class SceneObject;

class DailyRewardsBlock : public Component {
 public:
  SceneObject* rewardBlockPanel = nullptr;
  Animator* rewardBlockAnimator = nullptr;  // trigger "show"
  Button* claimButton = nullptr;            // closes the reveal
  std::vector<SceneObject*> rewardsViews;   // one per day index
  ParticleEffect* showRewardEffect = nullptr;
  bool showInProgress = false;

  void SetReward(int rewardId);
  void Show(int num);
  // Hides the reveal (the claim button's action).
  void Close();
  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  // A reveal cut short (the panel hidden) must not block the next one.
  void OnDisable() override { showInProgress = false; }

 private:
  Coroutine ShowReward(int num);
  void ShowView(int num, bool show);
  Connection close_;
  int shown_ = -1;
};

}  // namespace corvanta
