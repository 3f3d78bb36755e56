#pragma once
// The look of a line worker: an animator with the bool parameters "Move", "Work" and "Put".

#include "core/MovingElementState.h"
#include "engine/Component.h"

namespace corvanta {

class Animator;

class WorkerView : public Component {
 public:
  Animator* animator = nullptr;

  // Sets the parameters of a state; nothing without an animator.
  void ChangeAnimation(MovingElementState state);
};

}  // namespace corvanta
