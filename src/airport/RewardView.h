#pragma once
// A reward as the airport shows it: the item's picture, its type picture (not for hard cash)
// and "x" with the count.

#include <vector>

#include "engine/Component.h"

namespace corvanta {

class Graphic;
class Image;
class Reward;
class Text;

class RewardView : public Component {
 public:
  Image* icon = nullptr;
  Image* typeIcon = nullptr;
  Text* countText = nullptr;
  Text* nameText = nullptr;          // optional
  std::vector<Graphic*> graphics;    // faded in together by the reveal

  void SetReward(const Reward& reward);
  const Reward* Shown() const { return reward_; }
  // Every graphic at `alpha` of its own colour's alpha as built.
  void SetAlpha(float alpha);
  float Alpha() const { return alpha_; }

  void DescribeProperties(PropertySink& sink) const override;

 private:
  const Reward* reward_ = nullptr;
  std::vector<float> baseAlphas_;
  float alpha_ = 1;
};

}  // namespace corvanta
