#pragma once
// Fits the scene cameras' orthographic size to the screen once, when created: a tablet-shaped
// screen (aspect above 0.73) in the game scene gets tabletOrthographicSize; otherwise, in portrait
// orientation, the size at which the background sprite exactly fills the screen's width.

#include <vector>

#include "engine/Component.h"
#include "presentation/ScreenCodes.h"

namespace corvanta {

class Camera;
class SpriteRenderer;

class CameraSizeController : public Component {
 public:
  static constexpr float TabletAspect = WideScreenAspect;

  std::vector<Camera*> mainCameras;
  SpriteRenderer* sRenderer = nullptr;  // the background whose width must fit
  int orientation = 0;                  // 0: portrait; other values leave the size alone
  bool isGameScene = false;
  // A tablet's size, in the world units of the scene.
  float tabletOrthographicSize = 5.1f;

  // The size for a screen of that aspect (width / height) and pixel size, or 0 when the cameras
  // keep theirs.
  float SizeFor(float aspect, float screenWidth, float screenHeight) const;

 protected:
  void Awake() override;
};

}  // namespace corvanta
