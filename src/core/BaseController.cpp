/*
 * Computes a stage's speeds, capacity, prices and upgrade panel rows, and carries out the purchase
 * of levels. The level and the formulas come from the subclass through virtual operations, while
 * manager bonuses and boosters are combined with the stored values only when a value is read. An
 * upgrade starts in SelectUpgradeTab, which sets CurrentUpgradeModX; the panel rows, the price and
 * UpgradeLevel all work from that step, so they describe the same purchase. The arrows depend on
 * both prices and soft cash: CalculatePrices refreshes the first, and a subscription held while
 * the component is enabled reports changes of the second.
 */
#include "core/BaseController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/NumberFormat.h"
#include "core/BaseWorker.h"
#include "core/FeedbackServices.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/LineController.h"
#include "core/LineHolder.h"
#include "core/LinesManager.h"
#include "core/ManagerSeat.h"
#include "core/ManagerSkill.h"
#include "core/MyMath.h"
#include "core/Settings.h"
#include "engine/Engine.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "persistence/PlayerData.h"
#include "remote/SettingsSO.h"

namespace corvanta {

std::string BaseController::WorkerIcon() const { return baseStats ? baseStats->flowerSprite : std::string(); }

std::string BaseController::SaveTag() const { return Object().Name(); }

void BaseController::InitWorkers() {
  // A negative count must become 0 before the cast, or it would turn into a huge unsigned number
  // and show every worker. The loop is also bound by the list, so a count of 5 with 3 elements
  // shows 3.
  const std::size_t shown = static_cast<std::size_t>(std::max(workerCount, 0));
  for (std::size_t i = 0; i < workerElements.size() && i < shown; ++i) {
    if (workerElements[i] != nullptr) workerElements[i]->Object().SetActive(true);
  }
}

int BaseController::LineIndex() const { return holder != nullptr ? holder->lineIndex : 1; }

std::string BaseController::ControllerName() const { return baseStats ? baseStats->ControllerName() : std::string(); }

bool BaseController::SkillApplies(ManagerSkill skill) const {
  return manager != nullptr && manager->SkillWorks(skill);
}

float BaseController::MoveSpeed() const {
  // The bonus is worked out on the plain level speed, and the booster then multiplies the result,
  // so the two compound.
  const float speed =
      SkillApplies(ManagerSkill::Speed) ? static_cast<float>(manager->CalculateSkillBonus(moveSpeed)) : moveSpeed;
  return speed * GameManager::MoveSpeedModifier();
}

float BaseController::FrameMoveSpeed() const { return FrameMoveSpeed(GetEngine().FrameCount()); }

void BaseController::ReadFrameMoveSpeed(std::int64_t frame) const {
  // The column's lines are read together, the first time one is asked in a frame: each read walks
  // the seat's manager, a few objects apart in memory, and reads done in one go overlap. (Reading a
  // line early in the frame's updates gives what its own first read would: nothing there changes a
  // speed.)
  if (type == ControllerType::LINE && holder != nullptr && holder->linesManager != nullptr) {
    const auto& lines = holder->linesManager->lineControllers;
    // This pass only hints the managers' memory into the cache before the next loop reads it; the
    // speeds come out the same without it.
    for (const LineController* line : lines)
      if (line != nullptr && line->manager != nullptr) __builtin_prefetch(line->manager);
    for (const LineController* line : lines) {
      if (line == nullptr) continue;
      const BaseController& stage = *line;
      // A line already read in this frame keeps its value, so workers of one stage cannot see two
      // speeds within a frame.
      if (stage.speedFrame_ == frame) continue;
      stage.speedFrame_ = frame;
      stage.frameSpeed_ = stage.MoveSpeed();
    }
    // A line that is missing from its manager's list was not covered by the loop and goes on to
    // read its own speed below, as the lift and the tower do.
    if (speedFrame_ == frame) return;  // this line among them
  }
  speedFrame_ = frame;
  frameSpeed_ = MoveSpeed();
}

double BaseController::WorkSpeed() const {
  // Here the booster goes into the base time first and the manager's bonus is taken from the
  // boosted time, the reverse of the order in MoveSpeed and ResourcesCapacity.
  const double baseWorkTime = Settings::BaseWorkTime(GameManager::WorkSpeedModifier());
  return SkillApplies(ManagerSkill::Work) ? manager->CalculateSkillBonus(baseWorkTime) : baseWorkTime;
}

double BaseController::ResourcesCapacity() const {
  const double capacity =
      SkillApplies(ManagerSkill::Capacity) ? manager->CalculateSkillBonus(resourcesCapacity) : resourcesCapacity;
  return capacity * static_cast<double>(GameManager::CapacityModifier());
}

double BaseController::ResourceCapacityClear() const {
  return baseStats ? Settings::CalculateCapacity(type, *baseStats, Level()) : 0.0;
}

double BaseController::LineSoftPrice() const { return baseStats ? baseStats->linePrice : 0.0; }

int BaseController::LineHardPrice() const { return baseStats ? baseStats->hardLinePrice : 0; }

int BaseController::GetMaxControllerLevel() const { return UpgradeEconomy::MaxLevel(type, Settings::Asset()); }

// Arrow prices are running totals, not prices of single levels. At level 4 the arrow with index 3
// gets the prices of levels 5, 6 and 7 added together. An arrow whose index lies outside 1 to
// ArrowSteps keeps the price it had.
void BaseController::CalculatePrices() {
  const int level = Level();
  double sum = 0;
  for (int i = 1; i <= UpgradeEconomy::ArrowSteps; ++i) {
    sum += CalculateUpgradePrice(level + i);
    for (Arrow& arrow : arrows) {
      if (arrow.index == i) arrow.price = sum;
    }
  }
  // New prices can change what is affordable without the cash moving, so the arrows are judged
  // again here.
  DataOnOnPlayerSoftCashChange(PlayerData::SoftCash());
}

double BaseController::PriceForUpgradeLevel(int n) const {
  return UpgradeEconomy::PriceForUpgradeLevel([this](int level) { return CalculateUpgradePrice(level); }, Level(), n);
}

bool BaseController::CanUpgrade() const {
  return UpgradeEconomy::CanUpgrade(Level(), CurrentUpgradeModX, GetMaxControllerLevel(),
                                    PriceForUpgradeLevel(CurrentUpgradeModX), PlayerData::SoftCash());
}

bool BaseController::UpgradeLevel(double price) {
  // The panel checks the same rules; a stale price or a step past the maximum must not leave a
  // negative balance or a level beyond the balance table.
  if (!UpgradeEconomy::CanUpgrade(Level(), CurrentUpgradeModX, GetMaxControllerLevel(), price,
                                  PlayerData::SoftCash())) {
    return false;
  }
  // The level is raised before the balance, so whatever reacts to the new balance already meets
  // the level that was bought. From level 8 with a step of 10 this sets 18.
  SetLevel(Level() + CurrentUpgradeModX);
  PlayerData::SetSoftCash(PlayerData::SoftCash() - price);
  GameServices::Current().recalculatePoints();
  FeedbackServices::SpendCashUiEffect();
  FeedbackServices::Sound(SoundCue::BuyOrUpgradeButton);
  // Saving comes after both the level and the cash have changed; earlier, the save could hold one
  // without the other.
  GameServices::SaveLocalData();
  return true;
}

int BaseController::GetMaxLevelByCash(double cash) const {
  return UpgradeEconomy::GetMaxLevelByCash([this](int level) { return CalculateUpgradePrice(level); }, Level(),
                                           GetMaxControllerLevel(), cash);
}

void BaseController::SelectUpgradeTab(UpgradeTab tab) {
  IsMaxTabActive = tab == UpgradeTab::Max;
  const int maxLevel = GetMaxControllerLevel();
  // The search by cash runs only for the Max tab below the maximum level; in the other cases 1 is
  // passed on in its place.
  const int byCash = tab == UpgradeTab::Max && Level() < maxLevel ? GetMaxLevelByCash(PlayerData::SoftCash()) : 1;
  CurrentUpgradeModX = UpgradeEconomy::StepForTab(tab, CurrentUpgradeModX, Level(), maxLevel, byCash);
}

void BaseController::RefreshMaxStep() {
  // Selecting the tab again repeats the whole calculation with the current cash and level, so the
  // step has one source.
  if (IsMaxTabActive) SelectUpgradeTab(UpgradeTab::Max);
}

int BaseController::BoostHardPrizeCount() const {
  // The count depends on the level before the purchase and on the step, so it must be asked before
  // UpgradeLevel changes the level.
  return UpgradeEconomy::BoostHardPrizeCount(type, Level(), CurrentUpgradeModX);
}

int BaseController::BoostHardPrize() const {
  return UpgradeEconomy::HardPrize(type, BoostHardPrizeCount(), Settings::Asset());
}

int BaseController::GetNextBoostLevel() { return UpgradeEconomy::NextBoostLevel(type, Level(), LastBoostLevel); }

void BaseController::RecalculateStats() { DataOnOnPlayerSoftCashChange(PlayerData::SoftCash()); }

void BaseController::InvokeEvent(int level) {
  if (level > 0) OnLevelChangeEvent.Raise(level);
}

void BaseController::InitManagers(const std::vector<BaseWorker*>& workers) {
  if (manager != nullptr) manager->SetupWorkers(workers);
}

void BaseController::ResetManager() {
  if (manager != nullptr) manager->RemoveManager();
}

void BaseController::ResetController(int level) {
  // The seat is cleared first, so anything SetLevel triggers meets it as RemoveManager leaves it.
  ResetManager();
  SetLevel(level);
}

// The step has to fit as a whole. With a maximum of 100, level 95 and a step of 10 give false and
// the panel rows show no gain, while a step of 5 reaches 100 exactly and gives true.
bool BaseController::StepAddsLevels() const { return Level() + CurrentUpgradeModX <= GetMaxControllerLevel(); }

BaseController::AbilityRow BaseController::SetupAbilityWorkers() const {
  // The gain is measured against the stored workerCount, so that field must be up to date for the
  // level. With 2 workers now and 3 after the step, the row adds 1.
  const int added = StepAddsLevels() ? CalculateWorkersCount(Level() + CurrentUpgradeModX) - workerCount : 0;
  return {workersIcon, baseStats ? baseStats->workersAbilityTitle : std::string(), fmt::Integer(workerCount),
          fmt::Custom(static_cast<double>(added), "0")};
}

BaseController::AbilityRow BaseController::SetupAbilityMoveSpeed() const {
  if (baseStats == nullptr) return {moveSpeedIcon, {}, {}, {}};
  // The formula is asked directly instead of MoveSpeed(), which keeps the manager's bonus out of
  // this row.
  const float now = CalculateMovementSpeed(*baseStats, Level());
  const float added =
      StepAddsLevels() ? CalculateMovementSpeed(*baseStats, Level() + CurrentUpgradeModX) - now : 0.0f;
  const float shown = now * GameManager::MoveSpeedModifier();
  return {moveSpeedIcon, baseStats->moveSpeedAbilityTitle, fmt::Fixed(shown, 1), fmt::Custom(added, "0.##")};
}

BaseController::AbilityRow BaseController::SetupAbilityWorkSpeed() const {
  if (baseStats == nullptr) return {workSpeedIcon, {}, {}, {}};
  const double capacity = CalculateResourcesCapacity(*baseStats, Level());
  // One work time serves both levels, because WorkSpeed does not depend on the level. The row
  // shows capacity per second: 100 in 4 seconds gives 25, and a step to capacity 150 adds 12.5.
  const double workTime = WorkSpeed();
  const double added =
      StepAddsLevels()
          ? CalculateResourcesCapacity(*baseStats, Level() + CurrentUpgradeModX) / workTime - capacity / workTime
          : 0.0;
  // The shown rate never exceeds one full load: capacity 100 with a work time of 0.5 would give
  // 200, and 100 is shown.
  return {workSpeedIcon, baseStats->workSpeedAbilityTitle, MyMath::ToMyString(std::min(capacity, capacity / workTime)),
          MyMath::ToMyString(added)};
}

BaseController::AbilityRow BaseController::SetupAbilityCapacity() const {
  if (baseStats == nullptr) return {capacityIcon, {}, {}, {}};
  const double capacity = CalculateResourcesCapacity(*baseStats, Level());
  const double added =
      StepAddsLevels() ? CalculateResourcesCapacity(*baseStats, Level() + CurrentUpgradeModX) - capacity : 0.0;
  return {capacityIcon, baseStats->capacityAbilityTitle, MyMath::ToMyString(capacity), MyMath::ToMyString(added)};
}

void BaseController::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("type", static_cast<int>(type));
  sink.Set("level", Level());
  sink.Set("controllerName", ControllerName());
  sink.Set("workerCount", workerCount);
  sink.Set("resourcesCapacity", resourcesCapacity);
  sink.Set("moveSpeed", moveSpeed);
  sink.Set("CurrentUpgradeModX", CurrentUpgradeModX);
  sink.Set("IsMaxTabActive", IsMaxTabActive);
  sink.Set("LastBoostLevel", LastBoostLevel);
  sink.Set("arrowsActive", active);
  nlohmann::json prices = nlohmann::json::array();
  for (const Arrow& arrow : arrows) prices.push_back({{"index", arrow.index}, {"price", arrow.price}});
  sink.SetJson("arrows", prices);
}

void BaseController::Awake() {
  CurrentUpgradeModX = 1;
  // The lift and the tower cannot be at level 0, so a missing level becomes 1 and a higher one is
  // kept. A line may stay at 0.
  if ((type == ControllerType::LIFT || type == ControllerType::TOWER) && Level() <= 0) SetLevel(1);
}

void BaseController::OnEnable() {
  // The handler captures this, so the connection is kept in a member for OnDisable to cut. Cash
  // changes made while the component is disabled do not reach the arrows.
  softCashConnection_ =
      PlayerData::OnPlayerSoftCashChange().Subscribe([this](double cash) { DataOnOnPlayerSoftCashChange(cash); });
}

void BaseController::OnDisable() { softCashConnection_.Disconnect(); }

void BaseController::Start() {
  Init();
  // The subscription reports only changes, so the first state of the arrows is set by hand, after
  // Init has had its chance to fill in prices.
  DataOnOnPlayerSoftCashChange(PlayerData::SoftCash());
  isStartExecuted = true;
}

void BaseController::DataOnOnPlayerSoftCashChange(double cash) {
  // A line at its maximum has nothing left to buy: its arrows go off for good. The lift and the
  // shop keep evaluating theirs.
  if (type == ControllerType::LINE && Level() >= GetMaxControllerLevel()) {
    // The flag makes the switching off happen once; later cash changes leave through the return
    // below without touching the scene.
    if (active) {
      for (Arrow& arrow : arrows) {
        if (arrow.view != nullptr) arrow.view->SetActive(false);
      }
      active = false;
    }
    return;
  }
  if (!active) return;
  for (Arrow& arrow : arrows) {
    // Having exactly the price is enough: cash 500 shows an arrow priced 500.
    if (arrow.view != nullptr) arrow.view->SetActive(cash >= arrow.price);
  }
}

}  // namespace corvanta
