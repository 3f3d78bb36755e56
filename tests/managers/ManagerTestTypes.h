#pragma once
// Small manager kinds with round numbers, so the expected values can be read off the tables.

#include "managers/ManagerEntityType.h"

namespace corvanta::managers_test {

inline ManagerEntityType MakeType(ManagerSkill skill, float baseBoost, std::vector<float> boosts, int workBase = 0,
                                  std::vector<int> work = {60, 10, 10, 10, 10, 10, 10, 10, 10}, int rechargeBase = 300,
                                  std::vector<int> recharge = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}) {
  ManagerEntityType type;
  type.skillName = ManagerSkillName(skill);
  type.managerFace = type.skillName + "_face";
  type.sleepFace = type.skillName + "_sleep";
  type.type = skill;
  type.baseBoost = baseBoost;
  type.boostLevelModifiers = std::move(boosts);
  type.workSecondsBase = workBase;
  type.workSecondsLevelModifiers = std::move(work);
  type.rechargeSecondsBase = rechargeBase;
  type.rechargeSecondsLevelModifiers = std::move(recharge);
  return type;
}

// Speed x1.5 at level 1, +0.25 a level; works 60 s at level 1, +10 s a level.
inline ManagerEntityType SpeedType() { return MakeType(ManagerSkill::Speed, 1.25f, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}); }
inline ManagerEntityType WorkType() { return MakeType(ManagerSkill::Work, 1.0f, {1, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}); }
inline ManagerEntityType CostType() { return MakeType(ManagerSkill::Cost, 1.0f, {-0.2f, -0.05f, -0.05f, -0.05f, -0.05f, -0.05f, -0.05f, -0.05f, -0.05f}); }
inline ManagerEntityType CapacityType() { return MakeType(ManagerSkill::Capacity, 1.0f, {1, 1, 1, 1, 1, 1, 1, 1, 1}); }

}  // namespace corvanta::managers_test
