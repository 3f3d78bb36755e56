#pragma once
// Scales the consent dialogs' canvas to the screen's width, once, when created: screen width / 1080
// (screen width / 3200 when the device is held landscape-left).

#include "engine/Component.h"

namespace corvanta {

class Canvas;

class GdprCanvasScaler : public Component {
 public:
  static float ScaleFactorFor(int screenWidth, bool landscapeLeft);

 protected:
  void Awake() override;
};

}  // namespace corvanta
