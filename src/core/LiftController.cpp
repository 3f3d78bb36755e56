/*
 * Turns the lift level held in the location record into capacity, speed, upgrade price and shaft
 * sprites. SetLevel stores a new level and, once the component has started, runs Init to derive
 * the rest from it again. Init keeps the plain values of the level, while the Calculate methods
 * add the manager's skill on top, so the two differ while a skill applies.
 */
#include "core/LiftController.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/LevelData.h"
#include "core/LineView.h"
#include "core/ManagerSeat.h"
#include "core/Settings.h"
#include "core/UpgradeEconomy.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"

namespace corvanta {

int LiftController::Level() const {
  const LevelData* record = GameManager::CurrentLevelData();
  return record != nullptr ? record->liftLevel : 1;
}

// The event carries the old level, so it is raised before the record changes. The stored level is
// held between 1 and the controller's maximum: a value of 0 is stored as 1.
void LiftController::SetLevel(int value) {
  OnLevelMainChangeAchEvent.Raise(Level(), value);
  if (LevelData* record = GameManager::CurrentLevelData()) record->liftLevel = std::clamp(value, 1, GetMaxControllerLevel());
  InvokeEvent(value);
  if (isStartExecuted) Init();
}

void LiftController::Init() {
  if (baseStats != nullptr) {
    resourcesCapacity = Settings::CalculateLiftCapacity(*baseStats, Level());
    moveSpeed = Settings::CalculateLiftMovementSpeed(*baseStats, Level());
  }
  workerCount = 1;
  InitWorkers();
  CalculatePrices();
  if (lineView != nullptr) {
    // The shaft's look follows the location's prestige level, not the lift level.
    const int prestige = GameManager::CurrentPrestigeLevel();
    for (SpriteRenderer* renderer : linesRenderers)
      if (renderer != nullptr) renderer->SetSprite(LineView::ForLevel(lineView->floorLines, prestige));
    const std::string& back = LineView::ForLevel(lineView->liftBack, prestige);
    const std::string& frame = LineView::ForLevel(lineView->liftFrame, prestige);
    if (liftBack != nullptr) liftBack->SetSprite(back);
    if (liftBackUI != nullptr) liftBackUI->SetSprite(back);
    if (liftFrame != nullptr) liftFrame->SetSprite(frame);
    if (liftFrameUI != nullptr) liftFrameUI->SetSprite(frame);
  }
  InitManagers(workerElements);
}

double LiftController::CalculateResourcesCapacity(const BaseStats& stats, int level) const {
  const double capacity = Settings::CalculateLiftCapacity(stats, level);
  return SkillApplies(ManagerSkill::Capacity) ? manager->CalculateSkillBonus(capacity) : capacity;
}

float LiftController::CalculateMovementSpeed(const BaseStats& stats, int level) const {
  const float speed = Settings::CalculateLiftMovementSpeed(stats, level);
  return SkillApplies(ManagerSkill::Speed) ? static_cast<float>(manager->CalculateSkillBonus(speed)) : speed;
}

int LiftController::CalculateWorkersCount(int /*level*/) const { return 1; }

// The price is the level's plain capacity times LiftPriceFactor. A Capacity skill therefore leaves
// it alone and only a Cost skill changes it. Without stats the price is 0.
double LiftController::CalculateUpgradePrice(int level) const {
  if (baseStats == nullptr) return 0;
  const double price = Settings::CalculateLiftCapacity(*baseStats, level) * UpgradeEconomy::LiftPriceFactor;
  return SkillApplies(ManagerSkill::Cost) ? manager->CalculateSkillBonus(price) : price;
}

}  // namespace corvanta
