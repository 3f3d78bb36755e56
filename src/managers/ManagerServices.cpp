/*
 * Installs three hooks that look the controller up on each call instead of capturing it, so they
 * follow a rebuilt panel. With no controller, clicks are allowed, closing does nothing and the
 * total is 0.
 */
#include "managers/ManagerServices.h"

#include "core/GameServices.h"
#include "managers/ManagersController.h"

namespace corvanta {

void InstallManagerServices(GameServices& services) {
  services.isManagerCanClick.Install([] {
    const ManagersController* managers = ManagersController::Instance();
    return managers == nullptr || managers->IsManagerCanClick;
  });
  services.closeSkillsPanel.Install([] {
    if (ManagersController* managers = ManagersController::Instance()) managers->CloseSkillsPanel();
  });
  services.totalManagers.Install([] {
    const ManagersController* managers = ManagersController::Instance();
    return managers != nullptr ? managers->GetTotalManagers() : 0;
  });
}

}  // namespace corvanta
