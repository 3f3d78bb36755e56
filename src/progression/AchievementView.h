#pragma once
// One entry of the achievements list: the name, the description with the next target, the icon,
// a star per grade reached, and how far the player is toward the next grade.

#include <vector>

#include "engine/Component.h"

namespace corvanta {

class Achievement;
class AchievementsController;
class Image;
class SceneObject;
class Slider;
class Text;

class AchievementView : public Component {
 public:
  Text* nameText = nullptr;
  Text* descriptionText = nullptr;
  Image* iconImage = nullptr;
  std::vector<SceneObject*> stars;  // star i shows once i grades are passed
  Slider* progressBar = nullptr;
  Text* progressText = nullptr;

  void SetAchievement(Achievement& achievement, const AchievementsController* controller);
  Achievement* GetAchievement() const { return achievement_; }
  void RefreshView();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  // The progress moves with the game: refreshed every second while the entry is on screen.
  void OnEnable() override;
  void OnDisable() override;

 private:
  Achievement* achievement_ = nullptr;
  const AchievementsController* controller_ = nullptr;
  TimerHandle refresh_{};
};

}  // namespace corvanta
