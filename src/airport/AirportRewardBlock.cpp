/*
 * Plays the reveal of rewards as a chain of coroutines. Show resets the parts to hidden, lays out
 * the views and starts ShowSequence, which in turn starts one FadeIn for each shown view. The flag
 * showing_ turns away a second Show until the sequence ends, Hide is called or the component is
 * disabled.
 */
#include "airport/AirportRewardBlock.h"

#include <algorithm>

#include "airport/RewardView.h"
#include "core/FeedbackServices.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/ParticleEffect.h"
#include "engine/PropertySink.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "managers/SlotPlacement.h"

namespace corvanta {

namespace {
void SetShown(SceneObject* object, bool shown) {
  if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}
}  // namespace

void AirportRewardBlock::SetRewards(const std::vector<const Reward*>& rewards) {
  for (std::size_t i = 0; i < rewardViews.size() && i < rewards.size(); ++i)
    if (rewardViews[i] != nullptr && rewards[i] != nullptr) rewardViews[i]->SetReward(*rewards[i]);
}

void AirportRewardBlock::Show(int count) {
  if (showing_) return;
  showing_ = true;
  SetShown(showItem, false);
  if (showEffect != nullptr) SetShown(&showEffect->Object(), false);
  if (claimButton != nullptr) {
    claimButton->SetInteractable(true);
    SetShown(&claimButton->Object(), false);
  }
  for (RewardView* view : rewardViews) {
    if (view == nullptr) continue;
    SetShown(&view->Object(), false);
    // ShowSequence activates the views together at the start, so they must stay transparent until
    // their own FadeIn.
    view->SetAlpha(0);
  }
  // Keeps the later indexing inside rewardViews: with 3 views, 5 becomes 3 and -1 becomes 0. At 0
  // the panel still opens and the claim button follows.
  count = std::clamp(count, 0, static_cast<int>(rewardViews.size()));
  shownCount_ = count;
  if (viewSpacing > 0) {
    for (int i = 0; i < count; ++i) {
      if (auto* rect = rewardViews[static_cast<std::size_t>(i)]->GetComponent<RectTransform>()) {
        // Centres the row on x = 0: three views with a spacing of 200 stand at -200, 0 and 200,
        // two at -100 and 100.
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * viewSpacing;
        rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
      }
    }
  }
  // The block's own object carries the sequence: it must be active for it to run.
  SetShown(&Object(), true);
  StartCoroutine(ShowSequence(count));
}

Coroutine AirportRewardBlock::ShowSequence(int count) {
  for (int i = 0; i < count; ++i) SetShown(&rewardViews[static_cast<std::size_t>(i)]->Object(), true);
  SetShown(panel, true);
  co_await WaitSeconds(OpenSeconds);
  for (int i = 0; i < count; ++i) {
    RewardView* view = rewardViews[static_cast<std::size_t>(i)];
    if (animator != nullptr) animator->SetTrigger("show");
    FeedbackServices::Sound(RevealSound);
    if (showEffect != nullptr) {
      SetShown(&showEffect->Object(), true);
      SlotPlacement::MoveTo(showEffect->Object(), SlotPlacement::ScreenPoint(view->Object()));
      showEffect->Play();
    }
    co_await WaitSeconds(EffectSeconds);
    // The fade runs beside this sequence and fits into the following pause (0.25 of 0.5 seconds).
    // Each view thus takes about 0.85 seconds, and with three of them the claim button comes after
    // about 3.55.
    StartCoroutine(FadeIn(view));
    co_await WaitSeconds(BetweenSeconds);
  }
  if (claimButton != nullptr) SetShown(&claimButton->Object(), true);
  showing_ = false;
}

Coroutine AirportRewardBlock::FadeIn(RewardView* view) {
  const double start = Time::GameTime();
  for (;;) {
    const double t = (Time::GameTime() - start) / FadeSeconds;
    // The alpha is capped but t is not, so the last pass sets exactly 1 before the loop ends, even
    // after a long frame.
    view->SetAlpha(static_cast<float>(std::min(1.0, t)));
    if (t >= 1) break;
    co_await NextFrame();
  }
}

void AirportRewardBlock::Hide() {
  // A sequence left running would still bring up the claim button after the block was hidden.
  StopAllCoroutines();
  showing_ = false;
  SetShown(panel, false);
  if (claimButton != nullptr) SetShown(&claimButton->Object(), false);
}

void AirportRewardBlock::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("showing", showing_);
  sink.Set("shown", panel != nullptr && panel->ActiveInHierarchy());
  sink.Set("count", shownCount_);
  sink.Set("claimShown", claimButton != nullptr && claimButton->Object().ActiveInHierarchy());
}

}  // namespace corvanta
