/*
 * Estimates what a factory makes, carries and sells per second, and what upgrades cost, from stage
 * formulas and distances in the scene. The constructor measures walks and lift heights once; the
 * rate methods then divide a load by the seconds of one round, adding a reaction time where no
 * active manager works. Rates puts the three stages side by side and Effective takes the slowest.
 * Lift and shop figures sit in tables by level that Extend grows on demand. Levels reads the live
 * session afresh, while distances and the prestige factor stay as they were at construction.
 */
#include "balance/FactoryModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/BaseStats.h"
#include "core/Customer.h"
#include "core/CustmerPoolManager.h"
#include "core/DesignData.h"
#include "core/GameManager.h"
#include "core/LiftController.h"
#include "core/LiftWorker.h"
#include "core/LineController.h"
#include "core/LineHolder.h"
#include "core/LineWorker.h"
#include "core/LinesManager.h"
#include "core/ResourcesSilo.h"
#include "core/TowerController.h"
#include "core/UpgradeEconomy.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "managers/BaseManager.h"
#include "core/Settings.h"

namespace corvanta {

namespace {

// Measures in the x-y plane and ignores z. A missing spot gives 0, so that leg of a walk costs no
// time instead of stopping the estimate.
double Distance(const Transform* a, const Transform* b) {
  if (a == nullptr || b == nullptr) return 0;
  const Vector3 p = a->Position(), q = b->Position();
  return std::hypot(p.x - q.x, p.y - q.y);
}

bool Managed(const BaseController* controller) {
  return controller != nullptr && controller->Manager() != nullptr && controller->Manager()->Active();
}

}  // namespace

// The highest bought line counts even over gaps: levels {5, 0, 3} give 3, since the lift must ride
// that far. With nothing bought the answer is still 1.
int FactoryLevels::TopLine() const {
  int top = 1;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] > 0) top = static_cast<int>(i) + 1;
  return top;
}

// The slowest stage limits the whole chain: making 50, carrying 30 and selling 40 gives 30.
double FactoryRates::Effective() const { return std::min({produce, carry, sell}); }

FactoryModel::FactoryModel(GameManager& session) : session_(session) {
  const SettingsSO& settings = DesignData::Current().settings;
  workTime_ = settings.baseWorkTime;
  maxLine_ = settings.maxLineLevel;
  maxLift_ = settings.maxLiftLevel;
  maxShop_ = settings.maxShopLevel;
  prestigeFactor_ = Settings::PrestigeFactor();
  LinesManager* lines = session.linesManager;
  // Every line has the same floor plan: its first one tells the walks of each worker.
  if (lines != nullptr && !lines->lineControllers.empty() && lines->lineControllers.front() != nullptr) {
    for (BaseWorker* base : lines->lineControllers.front()->workerElements) {
      auto* worker = dynamic_cast<LineWorker*>(base);
      if (worker == nullptr) continue;
      const double toWork = Distance(worker->startPos, worker->getPos);
      const double toSilo = Distance(worker->getPos, worker->putPos);
      const double back = Distance(worker->putPos, worker->startPos);
      // Both lists grow together, so LineRate needs to test only one of them for being empty.
      roundWalk_.push_back(toWork + toSilo + back);
      tapWalk_.push_back(2 * toSilo);
    }
  }
  if (lines != nullptr && session.liftController != nullptr) {
    const LiftWorker* lift = nullptr;
    for (BaseWorker* worker : session.liftController->workerElements)
      if ((lift = dynamic_cast<LiftWorker*>(worker)) != nullptr) break;
    for (ResourcesSilo* silo : lines->ResLiftPositions()) {
      // One entry is kept per silo, with 0 where a spot is missing, so that entry n - 1 stays the
      // height of line n.
      const double height = lift != nullptr && silo != nullptr ? Distance(lift->putPos, silo->PositionForLift()) : 0;
      liftHeight_.push_back(height);
    }
  }
  if (session.customersPool != nullptr && session.customersPool->customersRoot != nullptr) {
    for (SceneObject* child : session.customersPool->customersRoot->Children()) {
      if (const auto* customer = child->GetComponent<Customer>()) {
        customerWalk_ = Distance(customer->getPos, customer->finishPos);
        break;
      }
    }
  }
}

// An empty holder still gets an entry, level 0, because later methods take the position in the
// list as the line number less one.
FactoryLevels FactoryModel::Levels() const {
  FactoryLevels levels;
  if (session_.linesManager != nullptr)
    for (const LineHolder* holder : session_.linesManager->lines) levels.lines.push_back(holder != nullptr ? holder->LineLevel() : 0);
  if (session_.liftController != nullptr) levels.lift = session_.liftController->Level();
  if (session_.towerController != nullptr) levels.shop = session_.towerController->Level();
  return levels;
}

// Adds up the workers of one line, each bringing a full load once a round. A line not bought, or
// without controller or stats, makes 0.
double FactoryModel::LineRate(int line, int level) const {
  if (level <= 0 || session_.linesManager == nullptr) return 0;
  const auto& controllers = session_.linesManager->lineControllers;
  if (line < 1 || line > static_cast<int>(controllers.size()) || controllers[line - 1] == nullptr) return 0;
  const LineController& controller = *controllers[line - 1];
  if (controller.GetBaseStats() == nullptr) return 0;
  const BaseStats& stats = *controller.GetBaseStats();
  const double load = UpgradeEconomy::LineCapacity(stats, std::min(level, maxLine_), prestigeFactor_);
  const double speed = std::max(0.01f, UpgradeEconomy::LineMovementSpeed(stats, level));
  const bool managed = Managed(&controller);
  const int workers = UpgradeEconomy::LineWorkers(level);
  double rate = 0;
  for (int w = 0; w < workers; ++w) {
    // Workers beyond those measured reuse the last walk: with three walks, worker 5 (counted from
    // 0) takes entry 2. The inner max keeps the subtraction from wrapping below zero when the list
    // is empty.
    const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(w), std::max<std::size_t>(roundWalk_.size(), 1) - 1);
    // Without measured walks a round of 6 units stands in. With load 40, speed 2, work time 3 and
    // a manager, that is 40 / (3 + 3), about 6.7 goods a second per worker.
    const double walk = roundWalk_.empty() ? 6 : (managed ? roundWalk_[i] : tapWalk_[i]);
    rate += load / (workTime_ + walk / speed + (managed ? 0 : TapReaction));
  }
  return rate;
}

double FactoryModel::LiftRate(int level, int topLine) const {
  const LiftController* lift = session_.liftController;
  if (lift == nullptr || lift->GetBaseStats() == nullptr) return 0;
  level = std::clamp(level, 1, maxLift_);
  const BaseStats& stats = *lift->GetBaseStats();
  const double capacity = LiftCapacityAt(level);
  const double speed = std::max(0.01f, UpgradeEconomy::LiftMovementSpeed(stats, level));
  const std::size_t top = static_cast<std::size_t>(std::clamp(topLine, 1, std::max(1, static_cast<int>(liftHeight_.size()))));
  const double height = liftHeight_.empty() ? 3.0 * topLine : liftHeight_[top - 1];
  // A full car loads for one work time over its stops and unloads for another.
  const double ride = 2 * height / speed + 2 * workTime_ + (Managed(lift) ? 0 : TapReaction);
  // With height 6, speed 2, work time 3 and a manager, the ride is 6 + 6 = 12 seconds, so a
  // capacity of 120 carries 10 a second.
  return capacity / ride;
}

double FactoryModel::ShopRate(int level) const {
  const TowerController* shop = session_.towerController;
  if (shop == nullptr || shop->GetBaseStats() == nullptr) return 0;
  level = std::clamp(level, 1, maxShop_);
  const BaseStats& stats = *shop->GetBaseStats();
  const double capacity = ShopCapacityAt(level);
  const double speed = std::max(0.01, static_cast<double>(stats.baseMoveSpeed));
  // One customer at the counter at a time: the next one walks in while the last one goes home.
  return capacity / (customerWalk_ / speed + workTime_ + (Managed(shop) ? 0 : TapReaction));
}

FactoryRates FactoryModel::Rates(const FactoryLevels& levels) const {
  FactoryRates rates;
  for (std::size_t i = 0; i < levels.lines.size(); ++i) rates.produce += LineRate(static_cast<int>(i) + 1, levels.lines[i]);
  rates.carry = LiftRate(levels.lift, levels.TopLine());
  rates.sell = ShopRate(levels.shop);
  return rates;
}

double FactoryModel::LinePrice(int line, int level) const {
  const auto& controllers = session_.linesManager->lineControllers;
  if (line < 1 || line > static_cast<int>(controllers.size()) || controllers[line - 1] == nullptr) return 0;
  return controllers[line - 1]->CalculateUpgradePrice(level);
}

// Fills both tables up to `level` and leaves entries already made untouched. The two must be
// passed as a pair, because the length of `capacity` alone decides where filling resumes. Entries
// keep the prestige factor read at construction, so a changed factor calls for a new model.
void FactoryModel::Extend(std::vector<double>& capacity, std::vector<double>& price, int level, bool lift) const {
  const BaseController* stage = lift ? static_cast<const BaseController*>(session_.liftController)
                                     : static_cast<const BaseController*>(session_.towerController);
  // Entry 0 is a placeholder that makes the index equal the level.
  if (capacity.empty()) {
    capacity.push_back(0);
    price.push_back(0);
  }
  while (static_cast<int>(capacity.size()) <= level) {
    const int at = static_cast<int>(capacity.size());
    // A missing stage carries nothing at an infinite price, so a plan that has to raise it can
    // never look affordable.
    if (stage == nullptr || stage->GetBaseStats() == nullptr) {
      capacity.push_back(0);
      price.push_back(std::numeric_limits<double>::infinity());
      continue;
    }
    const BaseStats& stats = *stage->GetBaseStats();
    capacity.push_back(lift ? UpgradeEconomy::LiftCapacity(stats, at, prestigeFactor_)
                            : UpgradeEconomy::TowerCapacity(stats, at, prestigeFactor_));
    price.push_back(lift ? UpgradeEconomy::LiftPrice(stats, at, prestigeFactor_)
                         : UpgradeEconomy::TowerPrice(stats, at, prestigeFactor_));
  }
}

double FactoryModel::LiftCapacityAt(int level) const {
  Extend(liftCapacity_, liftPrice_, level, true);
  return liftCapacity_[static_cast<std::size_t>(level)];
}

double FactoryModel::ShopCapacityAt(int level) const {
  Extend(shopCapacity_, shopPrice_, level, false);
  return shopCapacity_[static_cast<std::size_t>(level)];
}

double FactoryModel::LiftPrice(int level) const {
  level = std::clamp(level, 1, maxLift_);
  Extend(liftCapacity_, liftPrice_, level, true);
  return liftPrice_[static_cast<std::size_t>(level)];
}

double FactoryModel::ShopPrice(int level) const {
  level = std::clamp(level, 1, maxShop_);
  Extend(shopCapacity_, shopPrice_, level, false);
  return shopPrice_[static_cast<std::size_t>(level)];
}

// Climbs from the current levels until each rate reaches the target or its stage is at the maximum
// level. In the second case the result may still fall short of the target.
FactoryModel::Support FactoryModel::SupportFor(double produce, const FactoryLevels& levels) const {
  Support support{0, levels.lift, levels.shop};
  // A line output of 100 asks for 110. If the lift carries 90 at level 10 and 120 at level 11,
  // only the price of level 11 is added, because the level is raised before its price is read.
  const double want = produce * 1.1;
  const int top = levels.TopLine();
  // Each level at least a third more: a few dozen steps cover any gap the column can open.
  while (support.lift < maxLift_ && LiftRate(support.lift, top) < want) support.cost += LiftPrice(++support.lift);
  while (support.shop < maxShop_ && ShopRate(support.shop) < want) support.cost += ShopPrice(++support.shop);
  return support;
}

}  // namespace corvanta
