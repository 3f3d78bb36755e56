/*
 * Sets a fixed canvas scale in Awake from the width alone: 540 pixels give 0.5, as do 1600 when
 * landscape-left. Without a Canvas nothing happens.
 */
#include "presentation/GdprCanvasScaler.h"

#include "engine/Canvas.h"
#include "engine/Screen.h"

namespace corvanta {

float GdprCanvasScaler::ScaleFactorFor(int screenWidth, bool landscapeLeft) {
  return static_cast<float>(screenWidth) / (landscapeLeft ? 3200.0f : 1080.0f);
}

void GdprCanvasScaler::Awake() {
  Canvas* canvas = GetComponent<Canvas>();
  if (canvas == nullptr) return;
  canvas->SetFixedScaleFactor(ScaleFactorFor(Screen::Width(), Screen::Orientation() == ScreenOrientation::LandscapeLeft));
}

}  // namespace corvanta
