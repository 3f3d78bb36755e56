/*
 * Fills the view's optional widgets from a reward and fades its graphics as a group. SetReward can
 * be called again for another reward; the fade keeps its own state and is not reset by it.
 */
#include "airport/RewardView.h"

#include "airport/Reward.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"

namespace corvanta {

void RewardView::SetReward(const Reward& reward) {
  // Only the address is kept, so the reward must outlive its use here, including by
  // DescribeProperties.
  reward_ = &reward;
  if (icon != nullptr) icon->SetSprite(reward.Icon());
  if (typeIcon != nullptr) {
    typeIcon->SetSprite(reward.TypeIcon());
    const bool shown = !reward.IsHardCash() && !reward.TypeIcon().empty();
    if (typeIcon->Object().ActiveSelf() != shown) typeIcon->Object().SetActive(shown);
  }
  if (countText != nullptr) countText->SetText("x" + std::to_string(reward.Count()));
  if (nameText != nullptr) nameText->SetText(reward.itemName);
}

void RewardView::SetAlpha(float alpha) {
  // The built alphas are read once, before the first fade, so repeated calls don't compound: a
  // graphic built at 0.8 gets 0.4 at 0.5, then 0.8 again at 1.
  if (baseAlphas_.size() != graphics.size()) {
    baseAlphas_.clear();
    for (const Graphic* graphic : graphics) baseAlphas_.push_back(graphic->GetColor().a);
  }
  alpha_ = alpha;
  for (std::size_t i = 0; i < graphics.size(); ++i) {
    Color c = graphics[i]->GetColor();
    c.a = baseAlphas_[i] * alpha;
    graphics[i]->SetColor(c);
  }
}

void RewardView::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("reward", reward_ != nullptr ? reward_->name : std::string());
  sink.Set("count", reward_ != nullptr ? reward_->Count() : 0);
  sink.Set("alpha", alpha_);
}

}  // namespace corvanta
