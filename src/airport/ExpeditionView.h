#pragma once
// One of the three offered expeditions: its name, its length ("0h 15m"), its main reward and the
// chances of the extra rewards it can bring with the best pilot there is. The card is the button
// that chooses it.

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

  // `bestPilotLevel`: the highest level in the grid (0 or less without pilots).
  void SetExpedition(int expeditionIndex, const std::string& name, TimeSpan duration, const Reward* mainReward, int bestPilotLevel);

  void DescribeProperties(PropertySink& sink) const override;

 private:
  int expeditionIndex_ = -1;
};

}  // namespace corvanta
