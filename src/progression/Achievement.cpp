/*
 * Turns game events into grades. Each handler leaves early when the achievement is done, compares
 * the event with the target of the grade being worked on, adds to the stored partial progress
 * where the target has a count, and calls GradeUp once the target is met. All progress is read
 * from and written to the record that Store picks, so no copy of it is kept in the object.
 */
#include "progression/Achievement.h"

#include <algorithm>
#include <cmath>

#include "core/Achievements.h"
#include "core/GameBooster.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/LevelData.h"
#include "core/MyMath.h"
#include "engine/CustomDebug.h"
#include "persistence/NullReferenceError.h"
#include "progression/AchievementView.h"
#include "progression/AchievementsController.h"

namespace corvanta {

namespace {

// Accumulated matches of `per` each reach `count`: compared with a little room, so a sum such as
// 0.7 + 0.7 + 0.7 (2.0999999999999996) counts as three matches of 0.7.
bool ReachesCount(double accumulated, double per, int count) {
  // A target value of 0 or less never reaches a count, since any sum would meet it at once.
  if (!(per > 0) || count < 1) return false;
  return accumulated >= per * static_cast<double>(count) * (1 - 1e-9);
}

void ReplaceAll(std::string& text, std::string_view what, const std::string& with) {
  // The search goes on behind the inserted text, so a replacement that contained the placeholder
  // would not be replaced again.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

}  // namespace

// Looked up on every access, so without a record of its own the achievement follows a change of
// the current location.
Achievements& Achievement::Store() const {
  if (record != nullptr) return *record;
  LevelData* location = GameManager::CurrentLevelData();
  if (location == nullptr) throw NullReferenceError("No location record is current: achievements belong to a location");
  return location->achievements;
}

int Achievement::Progress() const { return std::clamp(Store().GetInt(ProgressKey()), 0, GradeCount); }

void Achievement::SetProgress(int value) {
  Store().SetInt(ProgressKey(), std::clamp(value, 0, GradeCount));
  if (currentView != nullptr) currentView->RefreshView();
}

// Fewer targets than grades lower the limit, and with no targets it is done from the start. The
// handlers rely on this: once IsDone is false, Progress is a valid index into targetValues.
bool Achievement::IsDone() const { return Progress() >= std::min<int>(GradeCount, static_cast<int>(targetValues.size())); }

double Achievement::CurrentProgress() const { return Store().GetDouble(CurrentProgressKey()); }
void Achievement::SetCurrentProgress(double value) { Store().SetDouble(CurrentProgressKey(), value); }
double Achievement::CurrentProgressGet(int grade) const { return Store().GetDouble(GradeProgressKey(grade)); }
void Achievement::CurrentProgressSet(int grade, double value) { Store().SetDouble(GradeProgressKey(grade), value); }

const corvanta::TargetValues* Achievement::CurrentTarget() const {
  if (targetValues.empty()) return nullptr;
  // Once done, Progress equals the number of targets, one past the end, so the index is held at
  // the last.
  const auto index = std::min<std::size_t>(static_cast<std::size_t>(Progress()), targetValues.size() - 1);
  return &targetValues[index];
}

bool Achievement::Matches(double value, double target) const {
  if (value == target) return true;
  return type != EAchievementType::MANAGERS_5 && type != EAchievementType::LINE_BLOCKS && value > target;
}

std::string_view Achievement::GradeName(int gradesReached) {
  switch (gradesReached) {
    case 1: return "III";
    case 2: return "II";
    default: return "I";
  }
}

std::string Achievement::DescriptionText() const {
  std::string text = description;
  if (const corvanta::TargetValues* target = CurrentTarget()) {
    ReplaceAll(text, "{0}", MyMath::ToMyString(target->value));
    ReplaceAll(text, "{1}", std::to_string(target->count));
  }
  return text;
}

void Achievement::GradeUp() {
  const int reached = Progress() + 1;
  SetProgress(reached);
  if (controller != nullptr) controller->PushNotification(icon, achievementName + " " + std::string(GradeName(reached)));
}

// ---- The rules ----

void Achievement::UpdateAchievementStatus(double value) {
  // Handles one grade per call at most, however far the value lies above later targets.
  if (IsDone()) return;
  const corvanta::TargetValues target = targetValues[static_cast<std::size_t>(Progress())];
  if (target.count < 1 || !Matches(value, target.value)) return;
  if (target.count == 1) {
    GradeUp();
    SetCurrentProgress(0);
    return;
  }
  // Adds the target's value, not the value that came in, so the sum stands for a number of
  // matches. With a target of 100 met 3 times, values of 100, 250 and 900 store 100, 200 and 300,
  // and the third completes the grade.
  const double accumulated = CurrentProgress() + target.value;
  SetCurrentProgress(accumulated);
  if (ReachesCount(accumulated, target.value, target.count)) {
    GradeUp();
    SetCurrentProgress(0);
  }
}

void Achievement::UpdatePrestigeAchievementStatus(double level) {
  // Sent before the check, so prestiges are still reported after the last grade is reached.
  GameServices::Current().sendPrestigeLevelEvent(static_cast<int>(level));
  if (IsDone()) return;
  if (!Matches(level, targetValues[static_cast<std::size_t>(Progress())].value)) return;
  GradeUp();
  CustomDebug::Log("Prestige++: " + std::to_string(Progress()), LogColor::White, LogType_::Debug);
  SetCurrentProgress(0);
}

void Achievement::UpdateOpenLinesAchievementStatus(int lineIndex) {
  if (IsDone()) return;
  // The target's count plays no part here: one match completes the grade.
  if (!Matches(lineIndex, targetValues[static_cast<std::size_t>(Progress())].value)) return;
  GradeUp();
  SetCurrentProgress(0);
}

void Achievement::UpdateLineAchievementStatus(int oldLevel, int newLevel) {
  if (IsDone()) return;
  const int last = std::min<int>(GradeCount, static_cast<int>(targetValues.size()));
  // One jump may complete several grades, and later grades count their crossings while an earlier
  // one is still open.
  for (int grade = Progress(); grade < last; ++grade) {
    const corvanta::TargetValues& target = targetValues[static_cast<std::size_t>(grade)];
    // Counts only the jump that crosses the target. With single-count targets 10, 25 and 50, a
    // jump from 9 to 25 completes two grades; a later one from 25 to 30 crosses neither 10 nor 25
    // again.
    if (!(oldLevel < target.value && target.value <= newLevel)) continue;
    if (target.count == 1) {
      GradeUp();
    } else if (target.count >= 2) {
      const double accumulated = CurrentProgressGet(grade) + target.value;
      CurrentProgressSet(grade, accumulated);
      // GradeUp raises Progress by one whichever grade the loop is at, so this depends on an
      // earlier grade never being completed after a later one.
      if (ReachesCount(accumulated, target.value, target.count)) GradeUp();
    }
  }
}

void Achievement::UpdateBoosterUseEvent(const GameBooster& booster) {
  if (IsDone()) return;
  if (boosterType != BoosterType::ANY && booster.Type() != boosterType) return;
  const int last = std::min<int>(GradeCount, static_cast<int>(targetValues.size()));
  for (int grade = Progress(); grade < last; ++grade) {
    // Each use counts toward all grades still open, so counts are totals and not steps. With 3, 5
    // and 10, the third use completes the first grade and leaves the second at 3, needing two
    // more.
    const double uses = CurrentProgressGet(grade) + 1;
    CurrentProgressSet(grade, uses);
    if (uses >= targetValues[static_cast<std::size_t>(grade)].count) GradeUp();
  }
}

void Achievement::ResetCurrentProgress() {
  // This type keeps its partial progress through a prestige.
  if (type == EAchievementType::MANAGERS_5) return;
  // Only what was ever stored: a missing value reads as 0 already, and the record stays small.
  Achievements& store = Store();
  if (store.HasKey(CurrentProgressKey())) SetCurrentProgress(0);
  for (int grade = 0; grade <= 4; ++grade)
    if (store.HasKey(GradeProgressKey(grade))) CurrentProgressSet(grade, 0);
}

}  // namespace corvanta
