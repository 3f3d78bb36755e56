/*
 * Ties a location's achievements to the running game. Start links each one to its view and its
 * progress record, then subscribes the unfinished ones to the game events that feed them. Notices
 * queued through PushNotification wait in state held by the Runtime, so they outlast a controller,
 * and a repeating timer shows those of this location one by one. Measure works the other way
 * round: it takes no events but reads the scene and the stored progress whenever a view asks.
 */
#include "progression/AchievementsController.h"

#include <algorithm>
#include <deque>

#include "core/FeedbackServices.h"
#include "core/GameBooster.h"
#include <nlohmann/json.hpp>
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "core/LiftController.h"
#include "core/LineController.h"
#include "core/LinesManager.h"
#include "core/PrestigeResetStep.h"
#include "core/TowerController.h"
#include "engine/CustomDebug.h"
#include "engine/Image.h"
#include "engine/PropertySink.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "managers/MergeGrid.h"
#include "persistence/PlayerData.h"
#include "progression/AchievementView.h"
#include "progression/PrestigeController.h"

namespace corvanta {

namespace {

struct AchievementsState {
  AchievementsController* instance = nullptr;
  // Reached grades not yet shown, of every location, oldest first.
  std::deque<AchievementNotice> notices;
};
AchievementsState& State() { return Runtime::Current().State<AchievementsState>(); }

}  // namespace

AchievementsController* AchievementsController::Instance() { return State().instance; }

void AchievementsController::Awake() { State().instance = this; }

void AchievementsController::OnDestroy() {
  // The handlers hold raw pointers to this controller and its achievements, so the connections are
  // dropped before either goes away.
  connections_.clear();
  AchievementsState& state = State();
  // If the next controller has already registered itself in Awake, its registration must survive
  // the end of this one.
  if (state.instance == this) state.instance = nullptr;
}

void AchievementsController::Start() {
  LevelData* location = GameManager::CurrentLevelData();
  // Views are paired with achievements by index, so with unequal lengths no pairing can be
  // trusted: all views are hidden. The achievements are still connected below and go on advancing
  // without a view.
  if (achievements.size() != achievementViews.size()) {
    for (AchievementView* view : achievementViews)
      if (view != nullptr) view->Object().SetActive(false);
    CustomDebug::Error("Different Achievements arrays length");
  }
  for (std::size_t i = 0; i < achievements.size(); ++i) {
    Achievement& achievement = achievements[i];
    achievement.controller = this;
    // A record assigned beforehand is kept; the current location's record is just the default.
    if (achievement.record == nullptr && location != nullptr) achievement.record = &location->achievements;
    if (achievements.size() == achievementViews.size() && achievementViews[i] != nullptr) {
      achievement.currentView = achievementViews[i];
      achievementViews[i]->SetAchievement(achievement, this);
    }
  }
  // Connecting waits until the first loop has finished, because Connect can update an achievement
  // immediately and that needs its controller and record in place. Achievements already done get
  // no subscription.
  for (Achievement& achievement : achievements)
    if (!achievement.IsDone()) Connect(achievement);
  // A prestige clears the partial progress at its step of the reset.
  connections_.push_back(GameManager::OnPrestigeResetEvent().Subscribe([this](PrestigeResetStep step) {
    if (step == PrestigeResetStep::Achievements) ResetCurrentAchievementProgress();
  }));
  InvokeRepeating([this] { ShowNextNotice(); }, FirstNoticeSeconds, NoticePeriodSeconds);
}

// Subscribes one achievement to the event matching its type; a type whose source object is absent
// from the scene is left unconnected. The handlers keep the achievement's address, so the
// achievements vector must not grow, shrink or be reassigned once Start has run.
void AchievementsController::Connect(Achievement& achievement) {
  Achievement* a = &achievement;
  auto value = [a](double v) { a->UpdateAchievementStatus(v); };
  auto crossing = [a](int oldLevel, int newLevel) { a->UpdateLineAchievementStatus(oldLevel, newLevel); };
  switch (achievement.AchType()) {
    case EAchievementType::MANAGERS_5:
      if (mergeManagerController != nullptr) connections_.push_back(mergeManagerController->OnManagerMergeLevelEvent.Subscribe(value));
      break;
    case EAchievementType::LINE_BLOCKS:
      if (linesManager != nullptr) connections_.push_back(linesManager->OnLineBlockDisableEvent.Subscribe(value));
      break;
    case EAchievementType::CASH:
      connections_.push_back(PlayerData::OnPlayerSoftCashChange().Subscribe(value));
      break;
    case EAchievementType::PRESTIGE:
      if (prestigeController != nullptr) {
        connections_.push_back(prestigeController->OnPrestigeLevelChange.Subscribe(
            [a](double level) { a->UpdatePrestigeAchievementStatus(level); }));
      }
      break;
    case EAchievementType::OPEN_LINES:
      if (linesManager != nullptr) {
        connections_.push_back(linesManager->OnLineBuyEvent.Subscribe([a](int line) { a->UpdateOpenLinesAchievementStatus(line); }));
        // The event reports new purchases, so lines bought before this point are taken into
        // account by one direct update.
        achievement.UpdateOpenLinesAchievementStatus(linesManager->GetLastLineBuyIndex());
      }
      break;
    case EAchievementType::UPGRADE_ONE_LINE:
    case EAchievementType::UPGRADE_5_LINES:
      if (linesManager != nullptr) {
        // Every line gets the same handler, so a level change on whichever line reaches this
        // achievement.
        for (LineController* line : linesManager->lineControllers)
          if (line != nullptr) connections_.push_back(line->OnLineLevelChangeAchEvent.Subscribe(crossing));
      }
      break;
    case EAchievementType::BOOSTERS_TOTAL_USE_COUNTER:
    case EAchievementType::BOOSTERS_CASH_USE_COUNTER:
    case EAchievementType::BOOSTERS_CAPACITY_USE_COUNTER:
    case EAchievementType::BOOSTERS_SPEED_USE_COUNTER:
    case EAchievementType::BOOSTERS_WORK_USE_COUNTER:
      connections_.push_back(GameManager::OnBoosterChangeArchEvent().Subscribe([a](GameBooster& booster) { a->UpdateBoosterUseEvent(booster); }));
      break;
    case EAchievementType::UPGRADE_LIFT:
      if (elevatorController != nullptr) connections_.push_back(elevatorController->OnLevelMainChangeAchEvent.Subscribe(crossing));
      break;
    case EAchievementType::UPGRADE_SHOP:
      if (shopController != nullptr) connections_.push_back(shopController->OnLevelMainChangeAchEvent.Subscribe(crossing));
      break;
    case EAchievementType::CASH_INCOME_MULTIPLIER:
      connections_.push_back(GameManager::OnCashMultiplierChangeArchEvent().Subscribe([a](float v) { a->UpdateAchievementStatus(v); }));
      break;
    case EAchievementType::TIME_IN_GAME_TOTAL:
      break;
  }
}

// The counts are cumulative: an achievement with 3 grades adds to all three entries. Grades of 3,
// 2 and 0 give {1, 2, 2}.
std::array<int, 3> AchievementsController::GetStarsCount() const {
  std::array<int, 3> counts{0, 0, 0};
  for (const Achievement& achievement : achievements) {
    const int grades = achievement.Progress();
    if (grades >= 3) ++counts[0];
    if (grades >= 2) ++counts[1];
    if (grades >= 1) ++counts[2];
  }
  return counts;
}

void AchievementsController::PushNotification(const std::string& icon, const std::string& message) {
  // The notice carries this location's index, which later decides which controller may show it.
  State().notices.push_back({locationIndex, icon, message});
}

void AchievementsController::ResetCurrentAchievementProgress() {
  for (Achievement& achievement : achievements) achievement.ResetCurrentProgress();
  RefreshViews();
}

std::vector<AchievementNotice> AchievementsController::PendingNotices() const {
  std::vector<AchievementNotice> out;
  for (const AchievementNotice& notice : State().notices)
    if (notice.location == locationIndex) out.push_back(notice);
  return out;
}

bool AchievementsController::IsNoticeShown() const { return notification != nullptr && notification->ActiveSelf(); }

void AchievementsController::ShowNextNotice() {
  std::deque<AchievementNotice>& notices = State().notices;
  // Takes the oldest notice of this location; those of other locations keep their place in the
  // queue.
  auto it = std::find_if(notices.begin(), notices.end(), [this](const AchievementNotice& n) { return n.location == locationIndex; });
  if (it == notices.end()) return;
  // Copied out first, because erasing invalidates the iterator and destroys the queued notice.
  AchievementNotice notice = *it;
  notices.erase(it);
  // A notice takes 0.1 + 2.5 = 2.6 seconds and the timer fires every 3, so the previous one has
  // normally ended. If it is still running, it is stopped so that its late hide cannot close the
  // new one early.
  if (showing_) StopCoroutine(showing_);
  showing_ = StartCoroutine(ShowNotice(std::move(notice)));
}

// The notice is taken by value so that the coroutine owns its text and icon across the waits.
Coroutine AchievementsController::ShowNotice(AchievementNotice notice) {
  if (notificationMessage != nullptr) notificationMessage->SetText(notice.message);
  if (iconImage != nullptr) iconImage->SetSprite(notice.icon);
  if (notification != nullptr) notification->SetActive(true);
  co_await WaitSeconds(NoticeSoundDelay);
  FeedbackServices::Sound(AchievedSound);
  co_await WaitSeconds(NoticeShownSeconds);
  if (notification != nullptr) notification->SetActive(false);
  // Clearing the handle tells ShowNextNotice that there is nothing left to stop.
  showing_ = {};
}

// Chooses between two scales. A target with a count of 2 or more is measured in matches toward
// that count, a single one by the game's present value toward the target value. The result stays
// unmeasured when there is no current target, or when the type has no measurable way toward it.
AchievementMeasure AchievementsController::Measure(const Achievement& achievement) const {
  AchievementMeasure out;
  const TargetValues* target = achievement.CurrentTarget();
  if (target == nullptr) return out;
  // Progress equals the number of targets once all grades are reached, so the index is held at the
  // last one: 3 grades of 3 targets read slot 2.
  const int grade = std::min(achievement.Progress(), static_cast<int>(achievement.targetValues.size()) - 1);
  const bool counted = target->count >= 2;
  auto live = [&](double value) {
    out.current = value;
    out.target = target->value;
    out.measured = true;
  };
  auto matches = [&](double matched) {
    out.current = matched;
    out.target = target->count;
    out.measured = true;
  };
  // Counted targets: the matches so far; single ones: where the game stands now.
  auto valueOr = [&](double accumulated, double now) {
    // The stored progress is a sum of values, so dividing by the target value turns it into
    // matches: 300 gathered at a value of 100 makes 3, shown against a count of 5. A target value
    // of 0 gives 0 matches.
    counted ? matches(target->value > 0 ? accumulated / target->value : 0) : live(now);
  };
  switch (achievement.AchType()) {
    case EAchievementType::CASH:
      valueOr(achievement.CurrentProgress(), PlayerData::SoftCash());
      break;
    case EAchievementType::CASH_INCOME_MULTIPLIER:
      valueOr(achievement.CurrentProgress(), GameManager::CashModifier());
      break;
    case EAchievementType::PRESTIGE:
      // Prestige is measured by its level whatever the count. Without a prestige controller the
      // level comes from the current location's data, or is 0 if there is none.
      live(prestigeController != nullptr ? prestigeController->CurrentPrestigeLevel()
                                         : (GameManager::CurrentLevelData() != nullptr ? GameManager::CurrentLevelData()->prestigeLevel : 0));
      break;
    case EAchievementType::OPEN_LINES:
      if (linesManager != nullptr) live(linesManager->GetLastLineBuyIndex());
      break;
    case EAchievementType::UPGRADE_ONE_LINE:
    case EAchievementType::UPGRADE_5_LINES: {
      // A single target is judged by the best line alone: levels 10, 40 and 25 measure as 40. With
      // no lines it stays 0.
      int highest = 0;
      if (linesManager != nullptr)
        for (const LineController* line : linesManager->lineControllers)
          if (line != nullptr) highest = std::max(highest, line->Level());
      valueOr(achievement.CurrentProgressGet(grade), highest);
      break;
    }
    case EAchievementType::UPGRADE_LIFT:
      valueOr(achievement.CurrentProgressGet(grade), elevatorController != nullptr ? elevatorController->Level() : 0);
      break;
    case EAchievementType::UPGRADE_SHOP:
      valueOr(achievement.CurrentProgressGet(grade), shopController != nullptr ? shopController->Level() : 0);
      break;
    case EAchievementType::BOOSTERS_TOTAL_USE_COUNTER:
    case EAchievementType::BOOSTERS_CASH_USE_COUNTER:
    case EAchievementType::BOOSTERS_CAPACITY_USE_COUNTER:
    case EAchievementType::BOOSTERS_SPEED_USE_COUNTER:
    case EAchievementType::BOOSTERS_WORK_USE_COUNTER:
      // Booster progress is already a number of uses, so it goes against the count undivided, even
      // for a count of 1.
      matches(achievement.CurrentProgressGet(grade));
      break;
    case EAchievementType::MANAGERS_5:
    case EAchievementType::LINE_BLOCKS:
    case EAchievementType::TIME_IN_GAME_TOTAL:
      break;
  }
  // Live values such as cash can fall again after the last grade, so a finished achievement is
  // lifted to at least its target.
  if (achievement.IsDone() && out.measured) out.current = std::max(out.current, out.target);
  return out;
}

void AchievementsController::RefreshViews() {
  for (const Achievement& achievement : achievements)
    if (achievement.currentView != nullptr) achievement.currentView->RefreshView();
}

void AchievementsController::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  const std::array<int, 3> stars = GetStarsCount();
  sink.Set("achievements", achievements.size());
  sink.Set("goldStars", stars[0]);
  sink.Set("silverStars", stars[1]);
  sink.Set("bronzeStars", stars[2]);
  nlohmann::json grades = nlohmann::json::object();
  // The tag is the key, so achievements sharing a tag would leave one entry, holding the later
  // one's grades.
  for (const Achievement& achievement : achievements) grades[achievement.saveProgressTag] = achievement.Progress();
  sink.SetJson("progress", grades);
  std::vector<std::string> pending;
  for (const AchievementNotice& notice : PendingNotices()) pending.push_back(notice.message);
  sink.Set("pendingNotices", pending);
  sink.Set("noticeShown", IsNoticeShown());
  // The text object keeps its last message after hiding, so it is reported just while the notice
  // is on screen.
  sink.Set("notice", notificationMessage != nullptr && IsNoticeShown() ? notificationMessage->GetText() : "");
}

}  // namespace corvanta
