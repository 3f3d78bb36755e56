#pragma once
// A stage of the factory: a production line, the lift or the shop tower. Holds what the stages
// share: the level (each subclass stores it in the location record), the values the level gives,
// the prices of the next levels with their affordability arrows, the manager seat and the
// workers, and the upgrade by soft cash. The formulas live in UpgradeEconomy; the subclasses pick
// theirs through the abstract Calculate* operations.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "core/BaseStats.h"
#include "core/ControllerType.h"
#include "core/UpgradeEconomy.h"
#include "engine/Component.h"

namespace corvanta {

class ManagerSeat;
enum class ManagerSkill;
class BaseWorker;
class LineHolder;
class SceneObject;
struct LineView;

// A scene marker that shows when `index` levels at once are affordable.
struct Arrow {
  SceneObject* view = nullptr;  // shown when affordable
  int index = 0;                // how many levels this marker stands for (set in the scene)
  double price = 0;             // computed
};

class BaseController : public Component {
 private:
  // First, beside the component's header: the workers read it every frame.
  mutable std::int64_t speedFrame_ = -1;
  mutable float frameSpeed_ = 0;

 public:
  // ---- Scene references and design data ----
  ControllerType type = ControllerType::LINE;
  const BaseStats* baseStats = nullptr;
  std::vector<BaseWorker*> workerElements;  // in scene order
  ManagerSeat* manager = nullptr;
  std::string workSpeedIcon;
  std::string workersIcon;
  std::string moveSpeedIcon;
  std::string capacityIcon;
  std::vector<Arrow> arrows;
  LineHolder* holder = nullptr;  // lines only
  const LineView* lineViewStats = nullptr;

  // ---- State ----
  bool IsMaxTabActive = false;
  int CurrentUpgradeModX = 1;  // levels one purchase adds
  int workerCount = 0;
  double resourcesCapacity = 0;  // per load at the current level, before manager and booster
  float moveSpeed = 0;           // at the current level, before manager and booster
  bool isStartExecuted = false;
  bool active = true;  // the arrows are in use
  int LastBoostLevel = 0;

  // Raised with the new level (only for levels above 0).
  Event<int> OnLevelChangeEvent;

  BaseController() = default;

  // ---- Virtual operations, in the game's slot order ----
  virtual std::string WorkerIcon() const;
  virtual std::string SaveTag() const;
  virtual int Level() const = 0;
  virtual void SetLevel(int value) = 0;
  virtual void Init() {}
  virtual void RefreshView() = 0;
  virtual double CalculateResourcesCapacity(const BaseStats& stats, int level) const = 0;
  virtual float CalculateMovementSpeed(const BaseStats& stats, int level) const = 0;
  virtual int CalculateWorkersCount(int level) const = 0;
  virtual double CalculateUpgradePrice(int level) const = 0;
  // Shows the first workerCount workers of workerElements; workers beyond are left as they are.
  virtual void InitWorkers();

  // ---- Properties ----
  // The holder's line number, or 1 without a holder.
  int LineIndex() const;
  const std::vector<BaseWorker*>& Workers() const { return workerElements; }
  ManagerSeat* Manager() const { return manager; }
  // The stage's balance asset (named so it does not hide the type).
  const BaseStats* GetBaseStats() const { return baseStats; }
  ControllerType Type() const { return type; }
  // controllerName with "Line" shown as "Floor".
  std::string ControllerName() const;
  // Movement speed with the seat's Speed bonus and the movement-speed booster.
  float MoveSpeed() const;
  // MoveSpeed as of this frame, read once for all the stage's workers. Nothing that changes the
  // speed (boosters, manager skills) runs inside the frame's updates, so one read a frame is exact.
  float FrameMoveSpeed() const;
  // The same, for the current frame count the caller has at hand.
  float FrameMoveSpeed(std::int64_t frame) const {
    if (frame != speedFrame_) [[unlikely]] ReadFrameMoveSpeed(frame);
    return frameSpeed_;
  }
  // Seconds one full load takes: the base work time over the work-speed booster, with the seat's
  // Work bonus. The level does not change it.
  double WorkSpeed() const;
  // Capacity per load with the seat's Capacity bonus and the capacity booster.
  double ResourcesCapacity() const;
  // Capacity of the current level by the formulas, without manager or booster.
  double ResourceCapacityClear() const;
  double LineSoftPrice() const;
  int LineHardPrice() const;

  // ---- Operations ----
  int GetMaxControllerLevel() const;
  // Prices of 1 .. 50 levels at once into the arrows, then their visibility.
  void CalculatePrices();
  double PriceForUpgradeLevel(int n) const;
  // The purchase of CurrentUpgradeModX levels at the price the panel showed.
  // Refused (false, nothing changes) when CanUpgrade-style limits are broken: the price is above
  // the soft cash or the step would pass the maximum.
  bool UpgradeLevel(double price);
  // The purchase is allowed: the step's price is covered and stays within the maximum.
  bool CanUpgrade() const;
  int GetMaxLevelByCash(double cash) const;
  // Chooses an upgrade tab (x1, x10, x50, Max); at the maximum level the step is left as it is.
  void SelectUpgradeTab(UpgradeTab tab);
  // While the Max tab is active the step follows the soft cash.
  void RefreshMaxStep();
  int BoostHardPrizeCount() const;
  // The hard cash a purchase of the current step pays (0 when it crosses no boost level).
  int BoostHardPrize() const;
  int GetNextBoostLevel();
  void RecalculateStats();
  void InvokeEvent(int level);
  void InitManagers(const std::vector<BaseWorker*>& workers);
  void ResetManager();
  void ResetController(int level);

  // Rows of the upgrade panel: the value now and what the current step adds, as shown.
  struct AbilityRow {
    std::string icon;
    std::string title;
    std::string currentValue;
    std::string addedValue;
  };
  AbilityRow SetupAbilityWorkers() const;
  AbilityRow SetupAbilityMoveSpeed() const;
  AbilityRow SetupAbilityWorkSpeed() const;
  AbilityRow SetupAbilityCapacity() const;

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  // Subclasses that override these call the base first.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // The soft-cash handler: re-evaluates the arrows against `cash`.
  void DataOnOnPlayerSoftCashChange(double cash);
  // A seat skill of this kind is seated and working.
  bool SkillApplies(ManagerSkill skill) const;

 private:
  bool StepAddsLevels() const;
  void ReadFrameMoveSpeed(std::int64_t frame) const;
  Connection softCashConnection_;
};

}  // namespace corvanta
