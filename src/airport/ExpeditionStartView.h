#pragma once
// The chosen expedition before the start: name, length, the pilot with its level, the main reward
// and the chances of the extra rewards ("51.5%"): the second reward's row for the medium and the
// long expedition, the third reward's for the long one.

#include <string>

#include "base/TimeSpan.h"
#include "engine/Component.h"

namespace corvanta {

class Image;
class Reward;
class RewardView;
class SceneObject;
class Text;

class ExpeditionStartView : public Component {
 public:
  Text* nameText = nullptr;
  Text* durationText = nullptr;
  Text* pilotLevelText = nullptr;
  Image* pilotImage = nullptr;
  RewardView* reward = nullptr;
  SceneObject* secondChanceRow = nullptr;
  Text* secondChanceText = nullptr;
  SceneObject* thirdChanceRow = nullptr;
  Text* thirdChanceText = nullptr;

  void Setup(const Reward* mainReward, TimeSpan duration, const std::string& name, int pilotLevel, int pilotType,
             int expeditionIndex);

  void DescribeProperties(PropertySink& sink) const override;
};

}  // namespace corvanta
