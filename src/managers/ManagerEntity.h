#pragma once
// One hired manager: its kind, its level and its skill timer. Held by one grid slot or one seat at
// a time (the seat's panel view shows the seat's own manager), so it is passed around shared; the
// kind is a design asset that outlives every manager.
//
// The skill is working (isWork, end in the future), recharging (not isWork, end in the future) or
// ready (not isWork, end now or past). Every operation that reads the clock has a twin taking
// `now`, for callers that already hold the time.

#include <memory>
#include <string>

#include "base/DateTime.h"
#include "engine/Color.h"
#include "core/ManagerSkill.h"

namespace corvanta {

class ManagerEntityType;

enum class ManagerSkillState { Working = 0, Recharging = 1, Ready = 2 };

class ManagerEntity {
 public:
  // Level 1 and ready at once.
  explicit ManagerEntity(const ManagerEntityType& type);
  ManagerEntity(const ManagerEntityType& type, DateTime now);

  const ManagerEntityType& Type() const { return *type_; }
  void SetType(const ManagerEntityType& type) { type_ = &type; }
  ManagerSkill Skill() const;
  int Level() const { return level_; }
  // Clamped to 1..9.
  void SetLevel(int level);

  int WorkSeconds(int level) const;
  int RechargeSeconds(int level) const;

  void StartSkillWork();
  void StartSkillWork(DateTime now);
  void StartSkillRecharge();
  void StartSkillRecharge(DateTime fromTime);
  void ResetTime();
  void ResetTime(DateTime now);
  // The merge step: one level up without clamping, then ready. Callers keep the result at 9 or below.
  void IncreaseRank();
  void IncreaseRank(DateTime now);
  // Applied once to a manager read back from a save: work that ended while the game was closed
  // becomes a recharge from that end, of rechargeSecondsBase + rechargeSecondsLevelModifiers[level].
  void CheckWorkState();
  void CheckWorkState(DateTime now);

  ManagerSkillState State(DateTime now) const;
  std::string EffectText() const;
  Color SkillColor(int level) const;

  DateTime endOfSkillTime;
  bool isWork = false;

 private:
  const ManagerEntityType* type_;
  int level_ = 1;
};

using ManagerEntityPtr = std::shared_ptr<ManagerEntity>;

}  // namespace corvanta
