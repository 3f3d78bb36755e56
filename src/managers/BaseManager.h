#pragma once
// The manager seat of one stage (a line, the lift or the shop tower). It holds at most one
// manager, runs the manager's skill timer once a second and shows it in the scene, boosts one value
// of its controller while the skill works, keeps the stage's workers going while anybody sits
// there, and computes the stage's share of offline income. The seated manager is saved as a short
// text (see ManagerSaveString) through a callback of the seat's owner.

#include <functional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Event.h"
#include "base/TimeSpan.h"
#include "core/ManagerSeat.h"
#include "managers/ManagerEntity.h"
#include "core/ManagerSkill.h"

namespace corvanta {

class Animator;
class BaseController;
class BaseWorker;
class ManagerEntityType;
class SceneButton;
class SceneObject;
class SpriteRenderer;
class Text;

class BaseManager : public ManagerSeat {
 public:
  // ---- Scene references ----
  BaseController* controller = nullptr;
  SceneObject* emptyManager = nullptr;            // shown while nobody sits here
  SpriteRenderer* managerSpriteRenderer = nullptr;
  SceneButton* skillActivateButton = nullptr;
  SceneObject* skillButtonHolder = nullptr;       // shown only while the skill is ready
  Text* timer = nullptr;                          // remaining work or recharge time
  SceneObject* workEffect = nullptr;              // shown while the skill works
  SpriteRenderer* workBackLight = nullptr;
  SpriteRenderer* workDownLight = nullptr;
  Animator* animator = nullptr;                   // bool "Recharge"
  std::vector<std::string> managersAnims;         // animator sets, by skill number
  SceneObject* sceneLevelBlock = nullptr;
  Text* sceneLevelText = nullptr;

  // ---- State ----
  std::string managerStringJson;  // the save string read at start
  std::function<void(const std::string&)> SaveManagerStringAction;
  std::vector<BaseWorker*> workers;

  // (working or ready, remaining time, full length of the current period in seconds)
  Event<bool, TimeSpan, int>& OnTimeChangeEvent() { return onTimeChangeEvent; }
  Event<bool, TimeSpan, int> onTimeChangeEvent;

  // ---- The seated manager (the property; the shop's seat changes what storing one does) ----
  virtual ManagerEntityPtr ManagerEntity() const { return managerEntity_; }
  // The seated manager without taking a share of it (the stages look many times a frame).
  virtual const corvanta::ManagerEntity* SeatedEntity() const { return managerEntity_.get(); }
  virtual void AssignManagerEntity(ManagerEntityPtr entity);
  // A manager is seated.
  bool Active() const override { return managerEntity_ != nullptr; }
  bool SkillWorks(ManagerSkill skill) const override;

  // ---- Derived ----
  bool IsManagerSkillActive() const;
  bool SkillActivated() const { return IsManagerSkillActive(); }
  // The seated manager's end of work or recharge; a minute ago when nobody sits here.
  DateTime EndOfManagerTime() const;
  bool SkillUseAvailable() const;
  ManagerSkill SkillType() const;
  int ManagerLevel() const override;
  void SetManagerLevel(int level);
  int ControllerType() const;
  BaseController* Controller() const { return controller; }
  // "<stage name> manager".
  std::string Name() const;

  // ---- Operations ----
  void SetManagerSaverAction(std::function<void(const std::string&)> saveAction, std::string prevData) override;
  // Seats `entity` (none empties the seat), saves, refreshes the scene and runs the check at once.
  void SetManagerEntity(ManagerEntityPtr entity);
  void SetupWorkers(std::vector<BaseWorker*> stageWorkers) override;
  void WorkerIsNotWorking(BaseWorker& worker) override;
  void RemoveManager() override { SetManagerEntity(nullptr); }
  void StartSkill();
  void SkillActivate();
  void RechargeSkill();
  void CheckSkillAvailability();
  // Work that ended while the game was away: the recharge runs from that end (or is over).
  void OfflineExpiryCheck();
  double CalculateSkillBonus(double value) const override;

  // Offline income of the stage per second, and over a span (see OfflineIncome).
  double CurrencyCurrentPerSecond(bool isSkillActive) const;
  double CurrencyPerSecondByTime(TimeSpan span) const override;

  void Save();
  void RefreshView();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnMouseUpAsButton() override;

  // The worker start-up pass: each worker in turn is told to start, 0.2 s apart.
  void StartWorkersPass();

 private:
  Coroutine WorkersPass(std::vector<BaseWorker*> passWorkers);
  void RestoreFromString();
  const ManagerEntityType* FindType(ManagerSkill skill) const;
  void ShowTimer(TimeSpan remaining);
  void SetWorkEffect(bool on);
  void SetRecharge(bool recharge);
  void RecalculateController();

  ManagerEntityPtr managerEntity_;
  TimerHandle checkTimer_;
  CoroutineHandle workersPass_;
};

}  // namespace corvanta
