#pragma once
// One entry of the booster list: a booster the player holds, with its count; its button activates it.

#include <string>
#include <vector>

#include "base/Event.h"
#include "core/BoosterDisplay.h"
#include "engine/Component.h"

namespace corvanta {

class Button;
class GameBooster;
class Image;
class Text;

class BoosterView : public Component, public BoosterDisplay {
 public:
  Image* icon = nullptr;
  Image* typeImage = nullptr;
  Text* timeText = nullptr;
  Text* countText = nullptr;
  Text* nameText = nullptr;  // optional
  Button* button = nullptr;
  // Type pictures: 3 work speed, 2 movement speed, 1 cash, 0 otherwise.
  std::vector<std::string> typeSprites;

  void SetBooster(GameBooster& booster);
  void ShowBooster(GameBooster& booster) override { SetBooster(booster); }
  GameBooster* Booster() const { return booster_; }
  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Activate();
  GameBooster* booster_ = nullptr;
  Connection click_;
};

}  // namespace corvanta
