/*
 * Connects the game's services to the camera controller, looked up at each call so that no hook
 * holds on to a destroyed one. With no controller, taps count as reaching the factory and moves do
 * nothing.
 */
#include "presentation/PresentationServices.h"

#include "core/GameServices.h"
#include "presentation/CameraMoveController.h"

namespace corvanta {

void InstallPresentationServices(GameServices& services) {
  services.checkCurrentTapRaycast.Install([] {
    const CameraMoveController* camera = CameraMoveController::Instance();
    return camera == nullptr || camera->CheckCurrentTapRaycast();
  });
  services.cameraMoveDown.Install([] {
    if (CameraMoveController* camera = CameraMoveController::Instance()) camera->MoveDown();
  });
  services.cameraMoveUpTo.Install([](float worldY) {
    if (CameraMoveController* camera = CameraMoveController::Instance()) camera->MoveUpTo(worldY);
  });
}

}  // namespace corvanta
