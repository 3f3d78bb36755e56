#pragma once
// The manager seat of a stage (a line, the lift or the shop tower) as the stage sees it: whether a
// manager sits there, whether its skill of a kind works and what it makes of a value, the stage's
// workers it keeps going, and the stage's income over a span of offline time. The seat itself
// (the seated manager, its skill timer and its view) lives with the managers; a stage and the
// session hold it through this interface.

#include <functional>
#include <string>
#include <vector>

#include "base/TimeSpan.h"
#include "core/ManagerSkill.h"
#include "engine/Component.h"

namespace corvanta {

class BaseWorker;

class ManagerSeat : public Component {
 public:
  // The seat has read its saved manager and run its first check.
  bool Ready = false;

  // A manager is seated.
  virtual bool Active() const = 0;
  // The seated manager's level; 0 when nobody sits here.
  virtual int ManagerLevel() const = 0;
  // A manager is seated, its skill works now and is of this kind.
  virtual bool SkillWorks(ManagerSkill skill) const = 0;
  // The value with the seated manager's boost (the value itself when nobody sits here).
  virtual double CalculateSkillBonus(double value) const = 0;
  // The seat's save string is handed to `saveAction`; `prevData` is the one stored last.
  virtual void SetManagerSaverAction(std::function<void(const std::string&)> saveAction, std::string prevData) = 0;
  virtual void SetupWorkers(std::vector<BaseWorker*> stageWorkers) = 0;
  virtual void WorkerIsNotWorking(BaseWorker& worker) = 0;
  // Empties the seat (prestige).
  virtual void RemoveManager() = 0;
  // The stage's share of offline income over `span`.
  virtual double CurrencyPerSecondByTime(TimeSpan span) const = 0;
};

}  // namespace corvanta
