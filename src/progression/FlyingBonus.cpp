#include "progression/FlyingBonus.h"

#include "core/GameServices.h"
#include "engine/CustomDebug.h"
#include "progression/FlyingBonusMove.h"
#include "progression/FlyingBonusesController.h"

namespace corvanta {

void FlyingBonus::Tap() {
  // Without a UI manager, or behind an open panel, a bee is not for tapping.
  if (GameServices::Current().isAnyUiOrPanel()) return;
  if (moveScript != nullptr) moveScript->StopMove();
  if (flyingBonusesController != nullptr) flyingBonusesController->OpenBonusMenu();
  CustomDebug::Log("Open Flying booster menu", LogColor::White, LogType_::Debug);
}

}  // namespace corvanta
