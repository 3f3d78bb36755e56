#pragma once
// The HUD icon of one booster: visible exactly while the booster is active, with its remaining time.

#include <vector>

#include "engine/Color.h"
#include "core/BoosterDisplay.h"
#include "engine/Component.h"

namespace corvanta {

class GameBooster;
class Image;
class Text;

class ActiveBooster : public Component, public BoosterDisplay {
 public:
  Image* icon = nullptr;
  Text* typeText = nullptr;
  Text* timeText = nullptr;
  // Type colours: 0 work speed, 1 cash, 2 capacity, 3 movement speed.
  std::vector<Color> colors;

  void SetupBooster(GameBooster& booster);
  void ShowBooster(GameBooster& booster) override { SetupBooster(booster); }
  GameBooster* Booster() const { return booster_; }
  void DescribeProperties(PropertySink& sink) const override;

 private:
  void RefreshTime();
  GameBooster* booster_ = nullptr;
  TimerHandle refresh_;
};

}  // namespace corvanta
