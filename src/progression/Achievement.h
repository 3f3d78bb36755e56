#pragma once
// One achievement of a location: three grades, each reached by meeting a target. The grades and
// the partial progress toward them are kept in the location's Achievements record under keys made
// from the achievement's save tag, so they survive restarts; a prestige clears only the partial
// progress. Each rule has its own handler, connected by the controller to the game event that can
// advance the achievement.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/BoosterType.h"
#include "progression/EAchievementType.h"
#include "progression/TargetValues.h"

namespace corvanta {

class Achievements;
class AchievementView;
class AchievementsController;
class GameBooster;

class Achievement {
 public:
  // Grades of every achievement; done once all are reached.
  static constexpr int GradeCount = 3;

  // ---- Design data ----
  std::string achievementName;
  std::string saveProgressTag;  // prefix of the storage keys
  EAchievementType type = EAchievementType::CASH;
  // May hold "{0}" for the current grade's target value and "{1}" for its count.
  std::string description;
  std::string icon;
  std::vector<corvanta::TargetValues> targetValues;  // one per grade, in grade order
  BoosterType boosterType = BoosterType::ANY;         // counted by the booster-use rule

  // ---- Scene references ----
  AchievementView* currentView = nullptr;
  AchievementsController* controller = nullptr;
  // Where the progress is stored; null: the current location's record.
  Achievements* record = nullptr;

  const std::vector<corvanta::TargetValues>& TargetValues() const { return targetValues; }
  EAchievementType AchType() const { return type; }
  const std::string& Name() const { return achievementName; }
  const std::string& Description() const { return description; }
  const std::string& Icon() const { return icon; }

  // Grades reached, 0 .. 3 (a stored value outside reads as the nearest). Storing refreshes the view.
  int Progress() const;
  void SetProgress(int value);
  bool IsDone() const;
  // Accumulated value toward the current grade (value rules).
  double CurrentProgress() const;
  void SetCurrentProgress(double value);
  // Accumulated value toward grade g (level-crossing and booster-use rules).
  double CurrentProgressGet(int grade) const;
  void CurrentProgressSet(int grade, double value);

  // ---- The rules ----
  void UpdateAchievementStatus(double value);
  void UpdateAchievementStatus(float value) { UpdateAchievementStatus(static_cast<double>(value)); }
  void UpdatePrestigeAchievementStatus(double level);
  void UpdateOpenLinesAchievementStatus(int lineIndex);
  void UpdateLineAchievementStatus(int oldLevel, int newLevel);
  void UpdateBoosterUseEvent(const GameBooster& booster);
  // After a prestige: the partial progress returns to 0; reached grades stay.
  void ResetCurrentProgress();

  // A value meets a target when it equals it or, for every type but the exact ones, is above it.
  bool Matches(double value, double target) const;
  // The target of the grade being worked on (the last one once done); null without targets.
  const corvanta::TargetValues* CurrentTarget() const;
  // The description with the current target filled in.
  std::string DescriptionText() const;
  // The name a notice gives the grade just reached: "III" after the first, "II", then "I".
  static std::string_view GradeName(int gradesReached);

  std::string ProgressKey() const { return saveProgressTag + "_achievement"; }
  std::string CurrentProgressKey() const { return saveProgressTag + "_achievementCurrentProgress"; }
  std::string GradeProgressKey(int grade) const { return CurrentProgressKey() + "_" + std::to_string(grade); }

 private:
  Achievements& Store() const;
  void GradeUp();
};

}  // namespace corvanta
