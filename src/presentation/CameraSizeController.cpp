/*
 * Works out one size from the screen and gives it to each listed camera.
 */
#include "presentation/CameraSizeController.h"

#include "engine/Camera.h"
#include "engine/Rect.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"

namespace corvanta {

float CameraSizeController::SizeFor(float aspect, float screenWidth, float screenHeight) const {
  if (aspect > TabletAspect && isGameScene) return tabletOrthographicSize;
  if (orientation != 0 || sRenderer == nullptr || screenWidth <= 0) return 0;
  // Orthographic size is half the view's height, hence the 0.5: a sprite 6 units wide on a 1080 x
  // 1920 screen gives 6 * 1920 / 1080 * 0.5 = 5.33.
  return sRenderer->WorldBounds().width * screenHeight / screenWidth * 0.5f;
}

void CameraSizeController::Awake() {
  Camera* main = !mainCameras.empty() && mainCameras.front() != nullptr ? mainCameras.front() : Camera::Main();
  const float aspect = main != nullptr ? main->Aspect()
                                       : static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
  const float size = SizeFor(aspect, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  // Zero means no rule applied, so the cameras keep their sizes.
  if (size <= 0) return;
  for (Camera* camera : mainCameras)
    if (camera != nullptr) camera->SetOrthographicSize(size);
}

}  // namespace corvanta
