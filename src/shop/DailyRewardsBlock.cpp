/*
 * Plays the reveal as a timed coroutine guarded by showInProgress, so that a second request cannot
 * start another sequence over the first. Show resets the parts to hidden, ShowReward brings them
 * up in order, and Close ends the sequence at whatever point it has reached.
 */
#include "shop/DailyRewardsBlock.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/ParticleEffect.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"

namespace corvanta {

void DailyRewardsBlock::Awake() {
  if (claimButton != nullptr) close_ = claimButton->onClick.Subscribe([this] { Close(); });
}

void DailyRewardsBlock::ShowView(int num, bool show) {
  // An index outside the list, or an empty entry, shows nothing; the rest of the reveal still
  // plays.
  if (num < 0 || static_cast<std::size_t>(num) >= rewardsViews.size() || rewardsViews[static_cast<std::size_t>(num)] == nullptr) return;
  rewardsViews[static_cast<std::size_t>(num)]->SetActive(show);
}

void DailyRewardsBlock::SetReward(int rewardId) {
  ShowView(rewardId, true);
  Show(rewardId);
}

void DailyRewardsBlock::Show(int num) {
  if (showInProgress) return;
  if (showRewardEffect != nullptr) showRewardEffect->Object().SetActive(false);
  if (claimButton != nullptr) {
    claimButton->SetInteractable(true);
    // Hidden until the last step, so the reveal cannot be closed with this button before the
    // reward has appeared.
    claimButton->Object().SetActive(false);
  }
  for (SceneObject* view : rewardsViews)
    if (view != nullptr) view->SetActive(false);
  showInProgress = true;
  shown_ = num;
  StartCoroutine(ShowReward(num));
}

// The waits add up: the effect starts after 0.5 s, the reward appears at 0.85 s and the claim
// button at 1.35 s.
Coroutine DailyRewardsBlock::ShowReward(int num) {
  if (rewardBlockPanel != nullptr) rewardBlockPanel->SetActive(true);
  co_await WaitSeconds(0.5);
  if (rewardBlockAnimator != nullptr) rewardBlockAnimator->SetTrigger("show");
  if (showRewardEffect != nullptr) {
    showRewardEffect->Object().SetActive(true);
    showRewardEffect->Play();
  }
  co_await WaitSeconds(0.35);
  ShowView(num, true);
  co_await WaitSeconds(0.5);
  if (claimButton != nullptr) claimButton->Object().SetActive(true);
  showInProgress = false;
}

void DailyRewardsBlock::Close() {
  StopAllCoroutines();
  // Reset by hand, because the stopped coroutine no longer reaches the line that clears it, and
  // Show would refuse the next reward.
  showInProgress = false;
  Object().SetActive(false);
}

void DailyRewardsBlock::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("showInProgress", showInProgress);
  sink.Set("reward", shown_);
  sink.Set("claimButtonShown", claimButton != nullptr && claimButton->Object().ActiveSelf());
}

}  // namespace corvanta
