#pragma once
// The manager panel's picture of the open seat: a slot like the grid's, so a manager is dragged
// onto and off the seat as onto a slot, plus the seat's skill, effect and timer.

#include <string>
#include <vector>

#include "base/TimeSpan.h"
#include "managers/MergeEntity.h"

namespace corvanta {

class Button;
class Image;
class ManagersController;
class SceneObject;
class Slider;
class Text;

class ActiveManagerView : public MergeEntity {
 public:
  // ---- Scene references ----
  Text* managerTypeText = nullptr;
  Text* managerSkillEffectTimeText = nullptr;
  Text* managerSkillEffectText = nullptr;
  Slider* progressSlider = nullptr;
  Image* progressSliderImage = nullptr;
  std::vector<std::string> progressSliderSprites{"managers/progress_work", "managers/progress_recharge"};
  Button* userSkillMiniButton = nullptr;
  SceneObject* managerBlock = nullptr;
  Image* skillImage = nullptr;
  SceneObject* placeTransform = nullptr;  // its rest position
  ManagersController* managersController = nullptr;

  Vector2 RootPosition() const override;
  // Seats the manager on the open seat (which saves it and restarts the seat's workers).
  void SetManagerEntity(ManagerEntityPtr entity, AnimationState animationState) override;
  void Free() override;
  void RefreshView(bool off = false) override;

  // The seat's once-a-second notice (working or ready, remaining, full period in seconds).
  void UpdateSlider(bool active, TimeSpan remaining, int totalSeconds);
  // Takes the seat's manager without seating it again (the panel opening for a seat).
  void ShowSeatManager(ManagerEntityPtr entity);
};

}  // namespace corvanta
