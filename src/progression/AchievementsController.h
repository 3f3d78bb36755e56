#pragma once
// A location's achievements: the list with its views, each achievement connected to the game
// event that can advance it, the queue of notices shown one at a time (every 3 s from 2 s after
// the start), the reset of partial progress at a prestige, and the star counts of the leaderboard.

#include <array>
#include <string>
#include <vector>

#include "base/Event.h"
#include "core/SoundCue.h"
#include "engine/Component.h"
#include "progression/Achievement.h"

namespace corvanta {

class GameManager;
class Image;
class LiftController;
class LinesManager;
class MergeGrid;
class PrestigeController;
class SceneObject;
class Text;
class TowerController;

// A reached grade waiting to be shown.
struct AchievementNotice {
  int location = 0;
  std::string icon;
  std::string message;
  bool operator==(const AchievementNotice&) const = default;
};

// How far an achievement is toward its next grade, in the units of its targets.
struct AchievementMeasure {
  double current = 0;
  double target = 0;
  bool measured = false;  // exact targets (a merge level, a block) have no way toward them
};

class AchievementsController : public Component {
 public:
  static constexpr double FirstNoticeSeconds = 2;
  static constexpr double NoticePeriodSeconds = 3;
  static constexpr double NoticeSoundDelay = 0.1;
  static constexpr double NoticeShownSeconds = 2.5;
  static constexpr SoundCue AchievedSound = SoundCue::Achieved;

  static AchievementsController* Instance();

  // ---- Design data and scene references ----
  std::vector<Achievement> achievements;
  std::vector<AchievementView*> achievementViews;  // one per achievement, same order
  MergeGrid* mergeManagerController = nullptr;
  LinesManager* linesManager = nullptr;
  GameManager* gameManager = nullptr;
  LiftController* elevatorController = nullptr;
  TowerController* shopController = nullptr;
  PrestigeController* prestigeController = nullptr;
  SceneObject* notification = nullptr;
  Image* iconImage = nullptr;
  Text* notificationMessage = nullptr;
  int locationIndex = 0;
  // The HUD entry's and the panel's buttons, bound by whoever builds them.
  std::vector<Connection> boundButtons;

  // Grades reached by the achievements: {with all 3, with at least 2, with at least 1}.
  std::array<int, 3> GetStarsCount() const;
  void PushNotification(const std::string& icon, const std::string& message);
  // The partial progress of every achievement returns to 0 (the prestige reset).
  void ResetCurrentAchievementProgress();
  // Where an achievement stands toward its next grade, from the state of the scene.
  AchievementMeasure Measure(const Achievement& achievement) const;
  void RefreshViews();

  // Notices not yet shown, oldest first (kept for the game, so one reached just before a scene
  // change shows in the location's next scene).
  std::vector<AchievementNotice> PendingNotices() const;
  bool IsNoticeShown() const;

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Connect(Achievement& achievement);
  void ShowNextNotice();
  Coroutine ShowNotice(AchievementNotice notice);

  std::vector<Connection> connections_;
  CoroutineHandle showing_{};
};

}  // namespace corvanta
