#pragma once
// One bee: a tap on it, while no panel is open, stops it and opens the bonus panel.

#include "engine/Component.h"

namespace corvanta {

class FlyingBonusMove;
class FlyingBonusesController;

class FlyingBonus : public Component {
 public:
  FlyingBonusesController* flyingBonusesController = nullptr;
  FlyingBonusMove* moveScript = nullptr;

  void Tap();

 protected:
  void OnMouseUpAsButton() override { Tap(); }
};

}  // namespace corvanta
