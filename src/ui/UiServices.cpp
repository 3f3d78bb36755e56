/*
 * Fills the game-service hooks with small lambdas that hand each request to the UI manager or the
 * tutorial. The manager is looked up at each call rather than kept at install time, so no hook
 * holds a pointer to one that has since gone.
 */
#include "ui/UiServices.h"

#include "core/GameServices.h"
#include "ui/TutorialController.h"
#include "ui/UiManager.h"

namespace corvanta {

void InstallUiServices(GameServices& services) {
  // Without a UI manager in the scene every tap counts as on a panel.
  services.isAnyUiOrPanel.Install([] { return UiManager::IsAnyUiOrPanel(); });
  services.openUpgradePanel.Install([](BaseController& controller) {
    if (UiManager* ui = UiManager::Instance()) ui->OpenUpgradePanel(controller);
  });
  services.openGameShop.Install([] {
    if (UiManager* ui = UiManager::Instance()) ui->OpenGameShop();
  });
  services.openShop.Install([] {
    // The manager's openShop can itself be unset, so it is tested before being called.
    if (UiManager* ui = UiManager::Instance(); ui != nullptr && ui->openShop) ui->openShop(true, false);
  });
  // The result tells whether a manager took the request, not whether a panel was open.
  services.closePanel.Install([](Animator* panelAnimator) {
    UiManager* ui = UiManager::Instance();
    if (ui == nullptr) return false;
    ui->ClosePanel(panelAnimator);
    return true;
  });
  services.closeAllPanels.Install([] {
    if (UiManager* ui = UiManager::Instance()) ui->CloseAllPanels();
  });
  services.setLocationName.Install([](const std::string& name) {
    if (UiManager* ui = UiManager::Instance()) ui->SetLocationName(name);
  });
  services.showNotice.Install([](const std::string& text) {
    if (UiManager* ui = UiManager::Instance()) ui->ShowNotice(text);
  });

  services.isTutorial.Install([] { return TutorialController::IsTutorial(); });
}

}  // namespace corvanta
