/*
 * Ties the seat being edited, the merge grid and the hiring stack to one component. The scene
 * references are plain pointers that are checked before use, so a scene may leave some of them
 * unset. Counts are kept by the stack member, and the seat is only borrowed while the panel works
 * on it.
 */
#pragma once
// The manager panel's controller (one per location scene, reached as Instance()): the manager
// kinds, the hiring stack and its refill, the advert refill, and opening and closing the panel
// for the seat that was tapped.

#include <vector>

#include "base/Event.h"
#include "core/SoundCue.h"
#include "engine/Component.h"
#include "managers/ManagerEntity.h"
#include "managers/ManagersStack.h"

namespace corvanta {

class ActiveManagerView;
class Animator;
class BaseManager;
class Button;
class ManagerEntityType;
class MergeGrid;
class SceneObject;
class Slider;
class Text;

class ManagersController : public Component {
 public:
  static constexpr SoundCue ButtonSound = SoundCue::CommonButton;

  static ManagersController* Instance();

  // ---- Scene references ----
  MergeGrid* grid = nullptr;
  // Not owned: the kinds pointed to must outlive their use here.
  std::vector<const ManagerEntityType*> managerTypes;
  SceneObject* managerControlPanel = nullptr;
  Animator* managerControlPanelAnimator = nullptr;  // its closing animation (UiManager::ClosePanel)
  ActiveManagerView* activeManagerView = nullptr;
  Text* managersCountText = nullptr;
  Button* addManagersByAds = nullptr;
  Button* hireManager = nullptr;
  Button* closeButton = nullptr;
  Button* skillButton = nullptr;  // the panel's skill button
  Slider* nextManagerProgressSlider = nullptr;
  SceneObject* lineIndexCornerIcon = nullptr;
  SceneObject* liftCornerIcon = nullptr;
  SceneObject* shopCornerIcon = nullptr;
  Text* lineIndexText = nullptr;

  // ---- State ----
  bool IsManagerCanClick = true;
  bool isCheckManagersInGrid = false;

  const std::vector<const ManagerEntityType*>& ManagerTypes() const { return managerTypes; }
  BaseManager* ActiveManager() const { return activeManager_; }
  int ManagersStackCount() const { return stack_.Total(); }
  // Takes the wanted total, not a difference; the stack limits it and the view is redrawn.
  void SetManagersStackCount(int value);
  int NextTickCounter() const { return stack_.NextTickCounter(); }
  bool IsPanelOpen() const;

  // Keeps the seat's address, so the seat must stay alive until CloseSkillsPanel clears it.
  void OpenManagerPanel(BaseManager& seat);
  void CloseSkillsPanel();
  void ActivateSkill();
  void AddManagersByAds();
  // Adds count to the present total.
  void TutorialManagersStartCount(int count);
  void SetActiveManagerEntity(ManagerEntityPtr entity);
  int GetTotalManagers() const;
  void BlockManagerClick();
  // Makes manager clicks possible again shortly after a drag, as the counterpart of
  // BlockManagerClick.
  void IsActivateDragBlock();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RefillTick();
  void UpdateStackView();
  void RefreshSlots();
  Coroutine UnblockAfterPhysicsSteps();
  void PlaySound(SoundCue cue);

  ManagersStack stack_;
  // Null while no seat is selected; set by OpenManagerPanel and cleared by CloseSkillsPanel.
  BaseManager* activeManager_ = nullptr;
  // Carries the selected seat's remaining time to the view's slider.
  Connection seatTimeConnection_;
  TimerHandle refillTimer_;
  // Runs while the panel is open, unlike refillTimer_, which Start sets going for the stack.
  TimerHandle slotsRefreshTimer_;
  // Button actions that capture this, dropped in OnDestroy.
  std::vector<Connection> buttonConnections_;
};

}  // namespace corvanta
