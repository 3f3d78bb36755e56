/*
 * Runs the tower stage from the level in the current location record. SetLevel announces and
 * stores a level, then Init recomputes capacity, speed, prices and floor pictures from it. The
 * Calculate methods for capacity, speed and price also apply the manager's skill when it fits.
 * Sales come in through PutResources, which adds to the player's soft cash and borrows a text
 * object from a pool to show the sum.
 */
#include "core/TowerController.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/LevelData.h"
#include "core/LineView.h"
#include "core/ManagerSeat.h"
#include "core/MyMath.h"
#include "core/Settings.h"
#include "core/UpgradeEconomy.h"
#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "persistence/PlayerData.h"

namespace corvanta {

int TowerController::Level() const {
  const LevelData* record = GameManager::CurrentLevelData();
  // With no location record the tower counts as level 1.
  return record != nullptr ? record->shopLevel : 1;
}

void TowerController::SetLevel(int value) {
  // Raised before the record is written, while Level() still returns the old level.
  OnLevelMainChangeAchEvent.Raise(Level(), value);
  // std::clamp needs a maximum of at least 1; a value of 0 is stored as 1.
  if (LevelData* record = GameManager::CurrentLevelData()) record->shopLevel = std::clamp(value, 1, GetMaxControllerLevel());
  InvokeEvent(value);
  if (isStartExecuted) Init();
}

void TowerController::Init() {
  if (baseStats != nullptr) {
    // The plain formula without the manager's skill; CalculateResourcesCapacity is the one that
    // adds it.
    resourcesCapacity = Settings::CalculateTowerCapacity(*baseStats, Level());
    moveSpeed = baseStats->baseMoveSpeed;
  }
  CalculatePrices();
  if (lineView != nullptr) {
    const std::string& floor = LineView::ForLevel(lineView->floorLines, GameManager::CurrentPrestigeLevel());
    for (SpriteRenderer* renderer : linesRenderers)
      if (renderer != nullptr) renderer->SetSprite(floor);
  }
  InitManagers(workerElements);
}

double TowerController::CalculateResourcesCapacity(const BaseStats& stats, int level) const {
  const double capacity = Settings::CalculateTowerCapacity(stats, level);
  return SkillApplies(ManagerSkill::Capacity) ? manager->CalculateSkillBonus(capacity) : capacity;
}

float TowerController::CalculateMovementSpeed(const BaseStats& stats, int /*level*/) const {
  const float speed = stats.baseMoveSpeed;
  return SkillApplies(ManagerSkill::Speed) ? static_cast<float>(manager->CalculateSkillBonus(speed)) : speed;
}

int TowerController::CalculateWorkersCount(int level) const { return Settings::CalculateTowerWorkers(level); }

double TowerController::CalculateUpgradePrice(int level) const {
  if (baseStats == nullptr) return 0;
  const double price = UpgradeEconomy::TowerPrice(*baseStats, level, Settings::PrestigeFactor());
  if (!SkillApplies(ManagerSkill::Cost)) return price;
  CustomDebug::Log("Calculate Price For Shop");
  return manager->CalculateSkillBonus(price);
}

double TowerController::PutResources(double cash) {
  if (cash > 0) AnimateCash(cash);
  PlayerData::SetSoftCash(PlayerData::SoftCash() + cash);
  return cash;
}

void TowerController::AnimateCash(double cash, Color messageColor) {
  SceneObject* free = nullptr;
  for (SceneObject* item : putCashAnimations) {
    if (item != nullptr && !item->ActiveSelf()) {
      free = item;
      break;
    }
  }
  // With every text in use the payment goes without one; the cash itself does not depend on it.
  if (free == nullptr) return;
  Text* text = free->GetComponentInChildren<Text>(true);
  if (text == nullptr) return;
  text->SetText("+" + MyMath::ToMyString(cash));
  text->SetColor(messageColor);
  if (!putCashAnimationsPositions.empty()) {
    const int pick = GetEngine().GetRandom().Range(0, static_cast<int>(putCashAnimationsPositions.size()));
    if (Transform* spot = putCashAnimationsPositions[static_cast<std::size_t>(pick)]) free->GetTransform().SetPosition(spot->Position());
  }
  free->SetActive(true);
  Engine* engine = &GetEngine();
  const SceneObject::Id id = free->GetId();
  // Hiding the object is what returns it to the pool. The id is looked up again after the delay,
  // because a kept pointer could by then refer to a destroyed object.
  Invoke(
      [engine, id] {
        if (SceneObject* item = engine->FindObjectById(id)) item->SetActive(false);
      },
      CashTextShowTime);
}

void TowerController::AnimateCashDelayed(double resources, Color messageColor) {
  // The free text is looked for when the delay ends, not now.
  Invoke([this, resources, messageColor] { AnimateCash(resources, messageColor); }, AnimateCashDelay);
}

}  // namespace corvanta
