#pragma once
// A moving figure of a stage: a small state machine over MovingElementState. Changing state picks
// the operation of that state as the current action; the session's frame loop invokes the current
// action of every active worker once a frame. Line workers and the lift derive from it.

#include <string>

#include "core/MovingElementState.h"
#include "core/MyMath.h"
#include "engine/Component.h"

namespace corvanta {

class BaseController;
class SceneObject;
class Text;
class Transform;

class BaseWorker : public Component {
  // The fields are laid out by use, a cache line each: the current action beside the component's
  // header (the session calls it for every worker each frame); then a timed step's state with the
  // count text and the bar it keeps up; then a walk's. A subclass's first fields join the last.
  using Action = void (BaseWorker::*)();
  Action currentWorkerAction_ = nullptr;

 public:
  // ---- State of a timed step ----
  double getTimer = 0;
  double baseTimer = 0;

 private:
  double resources_ = 0;
  // Values that write the same count text as the one shown: an empty range until the first text
  // is written.
  MyMath::SameText sameText_;

 public:
  // ---- Scene references ----
  Text* resourcesCountText = nullptr;           // optional: goods carried
  SceneObject* progressBarLineScale = nullptr;  // optional: the work progress bar's fill, scaled horizontally
  SceneObject* progressBarBase = nullptr;       // optional: the bar

  Transform* tr = nullptr;
  BaseController* controller = nullptr;
  Component* contentSizeFitter = nullptr;  // optional: re-fits the count text after a change

  // ---- State ----
  MovingElementState state = MovingElementState::IDLE;
  bool workerTap = false;

  // The controller's capacity with manager and boosters, read anew each time.
  double ResourcesCapacity() const;
  double Resources() const { return resources_; }
  void SetResources(double value);

  void InitState(MovingElementState newState);
  void ProgressBar(double progress);
  void ProgressBarEnable(bool enable);
  void ResourcesCountTextEnable(bool enable);

  // Invokes the current action, if any (the session's frame loop does the same).
  // The walks and the work step are called by name: a call site each predicts far better than one
  // indirect call shared by every state.
  void UpdateMove() {
    const Action action = currentWorkerAction_;
    if (action == nullptr) return;
    if (action == &BaseWorker::MoveToStart) MoveToStart();
    else if (action == &BaseWorker::Work) Work();
    else if (action == &BaseWorker::MoveToWork) MoveToWork();
    else if (action == &BaseWorker::MoveToPut) MoveToPut();
    else (this->*action)();
  }
  bool HasCurrentAction() const { return currentWorkerAction_ != nullptr; }

  virtual void StartWork() = 0;
  virtual void Idle() = 0;
  virtual void MoveToWork() = 0;
  virtual void Work() = 0;
  virtual void MoveToPut() = 0;
  virtual void Put() = 0;
  virtual void MoveToStart() = 0;
  virtual void ChangeAnimation(MovingElementState newState) = 0;

  // The tap rules shared by line workers and the lift (a pointer released over the collider). A
  // tap on a worker that ignores it goes to an idle or returning worker of the same stage whose
  // collider overlaps, the one the player meant.
  void OnWorkerTap();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnMouseUpAsButton() override { OnWorkerTap(); }

  // Moves toward `target` by at most MoveSpeed x frame time; true (placed exactly on it) once
  // within 0.01 in the plane.
  bool MoveTowardsTarget(const Transform& target) { return MoveTowardsTarget(target, WalkSpeed()); }
  // The same at a speed the caller has read.
  bool MoveTowardsTarget(const Transform& target, float speed);
  // The frame time of this worker's engine.
  float FrameTime() const;
  // The speed of this frame's walk: the controller's MoveSpeed (a line's workers share it).
  virtual float WalkSpeed() const;
  // The stage's seat holds a manager.
  bool ManagerSeated() const;
  // States in which a tap is ignored.
  bool BusyForTaps() const;
  void TakeTap();
  BaseWorker* TappableWorkerBehind() const;

};

}  // namespace corvanta
