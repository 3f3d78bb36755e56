#pragma once
// One day cell of the reward calendar: its background, day number, and the tick and shadow shown
// on a day already claimed.

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace corvanta {

class Image;
class SceneObject;
class Text;

class DailyReward : public Component {
 public:
  Image* background = nullptr;
  Text* dayNum = nullptr;
  SceneObject* tick = nullptr;
  SceneObject* shadow = nullptr;

  void SetLook(const std::string& sprite, Color dayColor);
  void SetClaimed(bool claimed);
  bool Claimed() const;
  bool Current() const { return current_; }
  void SetCurrent(bool current) { current_ = current; }

  void DescribeProperties(PropertySink& sink) const override;

 private:
  bool current_ = false;
};

}  // namespace corvanta
