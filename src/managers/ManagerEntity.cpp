/*
 * Keeps a manager's skill timer as one flag and one end time, so nothing ticks here: starting work
 * or a recharge sets the end, and State compares it with the time the caller passes. A period's
 * length comes from the kind's tables at the level held when it starts, so a later SetLevel leaves
 * a running period's end as it was. The forms without a time read the clock and forward to their
 * twins.
 */
#include "managers/ManagerEntity.h"

#include <algorithm>

#include "base/NumberFormat.h"
#include "engine/Time.h"
#include "managers/ManagerEntityType.h"

namespace corvanta {

ManagerEntity::ManagerEntity(const ManagerEntityType& type) : ManagerEntity(type, Time::Now()) {}

ManagerEntity::ManagerEntity(const ManagerEntityType& type, DateTime now) : endOfSkillTime(now), type_(&type) {}

ManagerSkill ManagerEntity::Skill() const { return type_->type; }

void ManagerEntity::SetLevel(int level) {
  level_ = std::clamp(level, ManagerEntityType::MinLevel, ManagerEntityType::MaxLevel);
}

// Level 1 already takes the first modifier: base 60 with modifiers 0, 5, 5 works 60 s at level 1
// and 65 s at level 2.
int ManagerEntity::WorkSeconds(int level) const {
  return type_->workSecondsBase + ManagerEntityType::TotalBonus(level, type_->workSecondsLevelModifiers);
}

int ManagerEntity::RechargeSeconds(int level) const {
  return type_->rechargeSecondsBase + ManagerEntityType::TotalBonus(level, type_->rechargeSecondsLevelModifiers);
}

void ManagerEntity::StartSkillWork() { StartSkillWork(Time::Now()); }

void ManagerEntity::StartSkillWork(DateTime now) {
  isWork = true;
  endOfSkillTime = now.AddSeconds(WorkSeconds(level_));
}

void ManagerEntity::StartSkillRecharge() { StartSkillRecharge(Time::Now()); }

void ManagerEntity::StartSkillRecharge(DateTime fromTime) {
  isWork = false;
  endOfSkillTime = fromTime.AddSeconds(RechargeSeconds(level_));
}

void ManagerEntity::ResetTime() { ResetTime(Time::Now()); }

void ManagerEntity::ResetTime(DateTime now) {
  isWork = false;
  endOfSkillTime = now;
}

void ManagerEntity::IncreaseRank() { IncreaseRank(Time::Now()); }

void ManagerEntity::IncreaseRank(DateTime now) {
  ++level_;
  ResetTime(now);
}

void ManagerEntity::CheckWorkState() { CheckWorkState(Time::Now()); }

void ManagerEntity::CheckWorkState(DateTime now) {
  // Clearing isWork makes a second call do nothing, so the recharge is not added twice.
  if (!isWork || endOfSkillTime > now) return;
  isWork = false;
  // One table entry at the level itself, not the running sum RechargeSeconds uses. A level past
  // the table (never produced by the asset loader) recharges for the base alone.
  const auto& table = type_->rechargeSecondsLevelModifiers;
  const int extra = level_ >= 0 && static_cast<std::size_t>(level_) < table.size() ? table[static_cast<std::size_t>(level_)] : 0;
  // Counting from the old end credits the time away. With a 70 s recharge and work that ended 100
  // s ago, the new end is 30 s in the past and State gives Ready.
  endOfSkillTime = endOfSkillTime.AddSeconds(static_cast<double>(type_->rechargeSecondsBase) + extra);
}

ManagerSkillState ManagerEntity::State(DateTime now) const {
  // Work that has run out but was not yet turned into a recharge counts as Recharging, so the
  // skill cannot appear ready before its recharge.
  if (endOfSkillTime <= now) return isWork ? ManagerSkillState::Recharging : ManagerSkillState::Ready;
  return isWork ? ManagerSkillState::Working : ManagerSkillState::Recharging;
}

// For Cost the boost is the share still paid, so 0.8 reads as 80%; the others show it as a factor,
// such as 1.5x.
std::string ManagerEntity::EffectText() const {
  const float boost = type_->BoostPercentage(level_);
  switch (type_->type) {
    case ManagerSkill::Cost:
      return "Reduce upgrade cost to " + fmt::Fixed(boost * 100.0f, 0) + "%";
    case ManagerSkill::Speed:
      return "Move Speed " + fmt::RoundTrip(boost) + "x";
    case ManagerSkill::Work:
      return "Work Speed " + fmt::RoundTrip(boost) + "x";
    case ManagerSkill::Capacity:
      return "Capacity " + fmt::RoundTrip(boost) + "x";
    case ManagerSkill::NONE:
      break;
  }
  return "";
}

Color ManagerEntity::SkillColor(int level) const { return type_->SkillColor(level); }

}  // namespace corvanta
