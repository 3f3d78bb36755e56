/*
 * Runs one production line: it turns the level in the line's record into capacity, worker count,
 * prices and pictures, and handles buying the line. Both purchase methods go through SetLevel,
 * which stores the level and calls Init, then take the price and share FinishPurchase. SetupStats
 * has to supply the stats first, since Init does nothing without them. Showing or hiding the line
 * carries its separate parts and workers along, and the flow picture follows the areas reported
 * through AreaEntered and AreaLeft.
 */
#include "core/LineController.h"

#include <algorithm>

#include "core/BaseStats.h"
#include "core/BaseWorker.h"
#include "core/FeedbackServices.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/Line.h"
#include "core/LineHolder.h"
#include "core/LineView.h"
#include "core/LinesManager.h"
#include "core/ManagerSeat.h"
#include "core/ResourcesSilo.h"
#include "core/Settings.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "persistence/PlayerData.h"

namespace corvanta {

corvanta::Line* LineController::Line() const { return lineHolder != nullptr ? lineHolder->lineData : nullptr; }

// A line without a record reads as level 0, the same as one not yet bought.
int LineController::Level() const {
  const corvanta::Line* record = Line();
  return record != nullptr ? record->level : 0;
}

// Both events go out before the record is written, so a listener that asks for Level() still gets
// the old value. Init comes last because it reads the new level back from the record.
void LineController::SetLevel(int value) {
  const int old = Level();
  InvokeEvent(value);
  OnLineLevelChangeAchEvent.Raise(old, value);
  // A line level is stored as given; the upgrade rules never pass the maximum.
  if (corvanta::Line* record = Line()) record->level = value;
  Init();
}

std::string LineController::SaveTag() const { return Object().Name() + std::to_string(LineIndex()); }

void LineController::SetupStats(const BaseStats* stats, const LineView* lineView) {
  baseStats = stats;
  lineViewStats = lineView;
}

void LineController::SetManagerSaver(std::function<void(const std::string&)> saveAction, std::string prevSave) {
  if (manager != nullptr) manager->SetManagerSaverAction(std::move(saveAction), std::move(prevSave));
}

void LineController::Awake() {
  BaseController::Awake();
  if (lineNumberText != nullptr) lineNumberText->SetText(std::to_string(LineIndex()));
  // Done here and not in Init, so a level change does not set up the managers again.
  InitManagers(workerElements);
}

void LineController::OnEnable() {
  BaseController::OnEnable();
  ShowParts(true);
}

// The parts are hidden before the base class handles the disabling, the reverse of OnEnable.
void LineController::OnDisable() {
  ShowParts(false);
  BaseController::OnDisable();
}

void LineController::ShowParts(bool show) {
  // While the slot itself goes away the parts go with it.
  if (lineHolder != nullptr && lineHolder->Object().IsDestroyRequested()) return;
  for (SceneObject* part : lineParts)
    if (part != nullptr && part->ActiveSelf() != show) part->SetActive(show);
  if (show) {
    InitWorkers();
  } else {
    // Workers are switched off one by one because they are not children of the line's object and
    // would stay visible without it. Showing goes through InitWorkers instead, so that only the
    // workers the line should have come back.
    for (BaseWorker* worker : workerElements)
      if (worker != nullptr && worker->Object().ActiveSelf()) worker->Object().SetActive(false);
  }
}

void LineController::InitWorkers() {
  // Workers stand beside the line's object in the slot; an unbought (hidden) line shows none.
  if (!Object().ActiveInHierarchy()) return;
  BaseController::InitWorkers();
}

// These are the plain values of the level. The location's capacity modifier and the manager's
// skills are left out here and enter in the Calculate methods.
void LineController::Init() {
  if (baseStats == nullptr) return;
  resourcesCapacity = Settings::CalculateLineCapacity(*baseStats, Level());
  moveSpeed = baseStats->baseMoveSpeed;
  workerCount = Settings::CalculateLineWorkers(Level());
  if (background != nullptr) background->SetSprite(baseStats->backgroundSprite);
  InitWorkers();
  CalculatePrices();
  RefreshView();
}

void LineController::RefreshView() {
  // The pictures depend on the line's index, not its level, so they are set once and the repeated
  // calls from Init cost nothing. A call before the view is supplied leaves the flag clear, so a
  // later one can still do the work.
  if (isViewInited || lineViewStats == nullptr) return;
  isViewInited = true;
  const LineSprites& sprites = lineViewStats->lineSprites;
  const int k = LineIndex() - 1;
  const std::size_t shorter = std::min(sprites.growCupboardSprites.size(), sprites.cupboardSprites.size());
  if (shorter > 0) {
    const std::size_t i = static_cast<std::size_t>(std::clamp(k, 0, static_cast<int>(shorter) - 1));
    if (growWeedCupboard != nullptr) growWeedCupboard->SetSprite(sprites.growCupboardSprites[i]);
    if (cupboardRenderer != nullptr) cupboardRenderer->SetSprite(sprites.cupboardSprites[i]);
  }
  if (!sprites.controllers.empty() && beerFlowAnimator != nullptr) {
    const std::size_t i = static_cast<std::size_t>(std::clamp(k, 0, static_cast<int>(sprites.controllers.size()) - 1));
    beerFlowAnimator->SetController(sprites.controllers[i]);
  }
  // The icon is picked from the growing sprites, bounded by the icon list (the game's own rule).
  if (!sprites.cupboardUiIcons.empty() && !sprites.growCupboardSprites.empty()) {
    const int last = static_cast<int>(std::min(sprites.cupboardUiIcons.size(), sprites.growCupboardSprites.size())) - 1;
    cupboardUiIcon = sprites.growCupboardSprites[static_cast<std::size_t>(std::clamp(k, 0, last))];
  }
  if (weedAliasText != nullptr && baseStats != nullptr) weedAliasText->SetText(baseStats->weedAlias);
}

double LineController::CalculateResourcesCapacity(const BaseStats& stats, int level) const {
  // The location's modifier is applied first, so a Capacity skill works on the already modified
  // amount.
  const double capacity = Settings::CalculateLineCapacity(stats, level) * GameManager::CapacityModifier();
  return SkillApplies(ManagerSkill::Capacity) ? manager->CalculateSkillBonus(capacity) : capacity;
}

// The level plays no part: a line's workers keep the base speed at every level unless a Speed
// skill applies.
float LineController::CalculateMovementSpeed(const BaseStats& stats, int /*level*/) const {
  const float speed = stats.baseMoveSpeed;
  return SkillApplies(ManagerSkill::Speed) ? static_cast<float>(manager->CalculateSkillBonus(speed)) : speed;
}

int LineController::CalculateWorkersCount(int level) const { return Settings::CalculateLineWorkers(level); }

double LineController::CalculateUpgradePrice(int level) const {
  if (baseStats == nullptr) return 0;
  const double price = Settings::CalculateLinePrice(*baseStats, level);
  return SkillApplies(ManagerSkill::Cost) ? manager->CalculateSkillBonus(price) : price;
}

// The price is taken without comparing it to the balance, so the caller must already know that the
// player can pay. LineSoftPrice is read after the level has become 1. BuyLineHard follows the same
// order with the other currency.
void LineController::BuyLine() {
  OnLineIndexLevelChangeAchEvent.Raise(LineIndex());
  SetLevel(1);
  PlayerData::SetSoftCash(PlayerData::SoftCash() - LineSoftPrice());
  FeedbackServices::SpendCashUiEffect();
  FinishPurchase(false);
}

void LineController::BuyLineHard() {
  OnLineIndexLevelChangeAchEvent.Raise(LineIndex());
  SetLevel(1);
  PlayerData::SetHardCash(PlayerData::HardCash() - LineHardPrice());
  FeedbackServices::SpendHardCashUiEffect();
  FinishPurchase(true);
}

// Runs after level and cash have changed, so the refreshed lines and the listeners see the
// finished purchase. Saving comes last, so changes made by those listeners are in place by then.
void LineController::FinishPurchase(bool hard) {
  if (lineHolder != nullptr && lineHolder->linesManager != nullptr) lineHolder->linesManager->RefreshLines();
  FeedbackServices::Sound(SoundCue::BuyOrUpgradeButton);
  GameServices::Current().logLineBuyPurchase(LineIndex(), hard);
  OnLineBuyEvent.Raise(LineIndex());
  GameServices::SaveLocalData();
}

// A silo that belongs to a line is emptied through its own setter; otherwise the amount is cleared
// directly in the record. With neither a line silo nor a record nothing happens.
void LineController::ResetResourceSilo() {
  if (resourceSilo != nullptr && resourceSilo->isLine) {
    resourceSilo->SetResources(0);
  } else if (corvanta::Line* record = Line()) {
    record->currentResources = 0;
  }
}

Collider2D* LineController::Area() const { return GetComponent<Collider2D>(); }

// The flow picture is on while cols has entries. Each entry call adds one, even for a collider
// already in the list, so every call needs its own AreaLeft.
void LineController::AreaEntered(Collider2D& other) {
  cols.push_back(&other);
  if (beerFlow != nullptr && !beerFlow->ActiveSelf()) beerFlow->SetActive(true);
}

// Drops the oldest entry whichever collider left, so cols is reliable as a count but not as a list
// of who is inside. After two entries and one exit the flow stays on; the second exit turns it
// off. An exit without an entry is harmless.
void LineController::AreaLeft(Collider2D& /*other*/) {
  if (!cols.empty()) cols.erase(cols.begin());
  if (cols.empty() && beerFlow != nullptr && beerFlow->ActiveSelf()) beerFlow->SetActive(false);
}

void LineController::DescribeProperties(PropertySink& sink) const {
  BaseController::DescribeProperties(sink);
  sink.Set("line", LineIndex());
  sink.Set("silo", resourceSilo != nullptr ? resourceSilo->Resources() : 0.0);
  sink.Set("liftAtLine", !cols.empty());
}

}  // namespace corvanta
