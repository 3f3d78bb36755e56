#pragma once
// The reveal of a finished expedition's rewards: the block opens, and one after the other each
// reward view fades in under a burst of the show effect; then the claim button appears.

#include <vector>

#include "core/SoundCue.h"
#include "engine/Component.h"

namespace corvanta {

class Animator;
class Button;
class ParticleEffect;
class Reward;
class RewardView;
class SceneObject;

class AirportRewardBlock : public Component {
 public:
  static constexpr double OpenSeconds = 1.0;
  static constexpr double EffectSeconds = 0.35;
  static constexpr double FadeSeconds = 0.25;  // part of the pause after the effect
  static constexpr double BetweenSeconds = 0.5;
  static constexpr SoundCue RevealSound = SoundCue::RewardReveal;

  SceneObject* panel = nullptr;
  std::vector<RewardView*> rewardViews;
  SceneObject* showItem = nullptr;
  ParticleEffect* showEffect = nullptr;
  Button* claimButton = nullptr;
  Animator* animator = nullptr;  // trigger "show"
  float viewSpacing = 0;          // canvas units between the shown views' centres, which stand centred

  // Fills view i with reward i; views without a reward are left as they are.
  void SetRewards(const std::vector<const Reward*>& rewards);
  // Ignored while a showing runs.
  void Show(int count);
  // Hides the block (after the claim).
  void Hide();
  bool IsShowing() const { return showing_; }

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  // Its sequences end with it: a reveal cut short may run again.
  void OnDisable() override { showing_ = false; }

 private:
  Coroutine ShowSequence(int count);
  Coroutine FadeIn(RewardView* view);

  bool showing_ = false;
  int shownCount_ = 0;
};

}  // namespace corvanta
