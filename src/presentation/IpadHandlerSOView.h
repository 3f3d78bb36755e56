#pragma once
// Shrinks its interface object to 0.8 on a wide (tablet-shaped) screen, once, when created.

#include "engine/Component.h"

namespace corvanta {

class IpadHandlerSOView : public Component {
 public:
  static constexpr float WideScale = 0.8f;

 protected:
  void Awake() override;
};

}  // namespace corvanta
