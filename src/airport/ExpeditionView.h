#pragma once
// One of the three offered expeditions: its name, its length ("0h 15m"), its main reward and how
// many extra rewards it can bring. The card is the button that chooses it.

#include <string>

#include "base/TimeSpan.h"
#include "engine/Component.h"

namespace corvanta {

class Reward;
class RewardView;
class Text;

class ExpeditionView : public Component {
 public:
  Text* nameText = nullptr;
  Text* durationText = nullptr;
  Text* rangeText = nullptr;    // "Fast", "Medium", "Long"
  Text* extrasText = nullptr;   // what the pilot's level can add
  RewardView* reward = nullptr;

  void SetExpedition(int expeditionIndex, const std::string& name, TimeSpan duration, const Reward* mainReward);

  void DescribeProperties(PropertySink& sink) const override;

 private:
  int expeditionIndex_ = -1;
};

}  // namespace corvanta
