/*
 * Holds what the workers of all stages share: switching between states, showing load and progress,
 * walking to a target and answering taps. InitState ties each state to the member function that
 * performs it and sets the load text, progress bar and animation to match. Speed and capacity are
 * asked from the controller, and without one both count as 0. A tap starts work only when no
 * active manager is seated, and a busy worker hands it to a free one that overlaps it. Awake must
 * run before any walking, since it stores the transform that MoveTowardsTarget moves.
 */
#include "core/BaseWorker.h"

#include <algorithm>
#include <cmath>

#include "core/BaseController.h"
#include "core/FeedbackServices.h"
#include "core/GameServices.h"
#include "core/ManagerSeat.h"
#include "core/MyMath.h"
#include "core/WorkerWalk.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"

namespace corvanta {

const char* MovingElementStateName(MovingElementState state) {
  switch (state) {
    case MovingElementState::IDLE: return "IDLE";
    case MovingElementState::MOVE_TO_WORK: return "MOVE_TO_WORK";
    case MovingElementState::WORK: return "WORK";
    case MovingElementState::MOVE_TO_PUT: return "MOVE_TO_PUT";
    case MovingElementState::PUT: return "PUT";
    case MovingElementState::MOVE_TO_START: return "MOVE_TO_START";
  }
  // Reached only by a value outside the enumeration, which is then reported as idle.
  return "IDLE";
}

void BaseWorker::Awake() { tr = &GetTransform(); }

double BaseWorker::ResourcesCapacity() const { return controller != nullptr ? controller->ResourcesCapacity() : 0; }


void BaseWorker::SetResources(double value) {
  resources_ = value;
  if (resourcesCountText == nullptr) return;
  SceneObject& textObject = resourcesCountText->Object();
  if (!textObject.ActiveSelf()) textObject.SetActive(true);
  // A worker's load changes every frame of its work step; the text only when a shown digit does.
  if (sameText_.Holds(value)) return;
  // The formatter also receives sameText_, which the check above asks on the next call whether the
  // text still holds.
  std::string text = MyMath::ToMyString(value, sameText_);
  if (text.empty()) {
    if (controller != nullptr && controller->Type() == ControllerType::TOWER) {
      textObject.SetActive(false);
    } else {
      resourcesCountText->SetText("0");
    }
  } else {
    resourcesCountText->SetText(std::move(text));  // mostly new: comparing first would cost as much
  }
  if (contentSizeFitter != nullptr) {
    // This runs only after the text was handled anew, because an unchanged one has already
    // returned above.
    contentSizeFitter->SetEnabled(false);
    contentSizeFitter->SetEnabled(true);
  }
}

void BaseWorker::InitState(MovingElementState newState) {
  // The action is only stored here, not run. The state is set first, so the animation change at
  // the end and anything it calls already see the new one.
  state = newState;
  switch (newState) {
    case MovingElementState::IDLE:
      currentWorkerAction_ = &BaseWorker::Idle;
      // Idle leaves the load text as it was, while each other state sets it explicitly.
      ProgressBarEnable(false);
      break;
    case MovingElementState::MOVE_TO_WORK:
      currentWorkerAction_ = &BaseWorker::MoveToWork;
      ResourcesCountTextEnable(true);
      ProgressBarEnable(false);
      break;
    case MovingElementState::WORK:
      currentWorkerAction_ = &BaseWorker::Work;
      ResourcesCountTextEnable(true);
      ProgressBarEnable(true);
      break;
    case MovingElementState::MOVE_TO_PUT:
      currentWorkerAction_ = &BaseWorker::MoveToPut;
      ResourcesCountTextEnable(true);
      ProgressBarEnable(false);
      break;
    case MovingElementState::PUT:
      currentWorkerAction_ = &BaseWorker::Put;
      ResourcesCountTextEnable(true);
      ProgressBarEnable(false);
      break;
    case MovingElementState::MOVE_TO_START:
      currentWorkerAction_ = &BaseWorker::MoveToStart;
      ResourcesCountTextEnable(false);
      ProgressBarEnable(false);
      break;
  }
  ChangeAnimation(newState);
}

void BaseWorker::ProgressBar(double progress) {
  if (progressBarLineScale == nullptr) return;
  // Progress outside 0 to 1 is cut off, so 1.3 draws a full bar and not one longer than its frame.
  const float scale = static_cast<float>(std::clamp(progress, 0.0, 1.0));
  Transform& fill = progressBarLineScale->GetTransform();
  const Vector3 current = fill.LocalScale();
  fill.SetLocalScale(Vector3(scale, 1, current.z));
}

void BaseWorker::ProgressBarEnable(bool enable) {
  // The comparison spares the scene a call when the bar is already as wanted, which is common as
  // states follow each other.
  if (progressBarBase != nullptr && progressBarBase->ActiveSelf() != enable) progressBarBase->SetActive(enable);
}

void BaseWorker::ResourcesCountTextEnable(bool enable) {
  if (resourcesCountText == nullptr) return;
  SceneObject& textObject = resourcesCountText->Object();
  if (textObject.ActiveSelf() != enable) textObject.SetActive(enable);
}

bool BaseWorker::ManagerSeated() const {
  return controller != nullptr && controller->Manager() != nullptr && controller->Manager()->Active();
}

float BaseWorker::FrameTime() const { return GetEngine().FrameDeltaTime(); }

float BaseWorker::WalkSpeed() const { return controller != nullptr ? controller->MoveSpeed() : 0.0f; }

bool BaseWorker::MoveTowardsTarget(const Transform& target, float speed) {
  // Speed is per second and the step is per frame: speed 2 with a frame of 0.02 seconds moves 0.04
  // units.
  return WalkTowards(*tr, target, speed * FrameTime());
}

// Finds the largest float whose square root is still at most 0.01f, so that comparing squared
// distances with it decides exactly as comparing the distance would. The product is rounded and
// may miss that limit slightly, so the loops move it one float at a time, first down, then up.
float ArrivalSquaredDistance() {
  float limit = 0.01f * 0.01f;
  while (std::sqrt(limit) > 0.01f) limit = std::nextafter(limit, 0.0f);
  while (std::sqrt(std::nextafter(limit, 1.0f)) <= 0.01f) limit = std::nextafter(limit, 1.0f);
  return limit;
}

bool WalkTowardsInWorld(Transform& self, const Transform& target, float step) {
  const Vector3 goal = target.Position();
  Vector3 position = Vector3::MoveTowards(self.Position(), goal, step);
  // Arrival is judged by x and y only; a difference in z does not keep the worker walking.
  const bool arrived = Vector2::Distance(position.XY(), goal.XY()) <= 0.01f;
  // The last bit is closed by landing on the goal itself, z included, so small remainders do not
  // add up over many trips.
  if (arrived) position = goal;
  self.SetPosition(position);
  return arrived;
}

bool BaseWorker::BusyForTaps() const {
  // Walking to put and walking back to the start are not listed, so a worker in those states takes
  // a tap itself.
  return state == MovingElementState::MOVE_TO_WORK || state == MovingElementState::WORK ||
         state == MovingElementState::PUT;
}

void BaseWorker::OnWorkerTap() {
  if (ManagerSeated() || !Enabled() || GameServices::Current().isAnyUiOrPanel()) return;
  if (BusyForTaps()) {
    // Workers of a line walk through each other; a busy one in front must not swallow the tap
    // meant for the one behind it.
    if (BaseWorker* behind = TappableWorkerBehind()) behind->TakeTap();
    return;
  }
  TakeTap();
}

void BaseWorker::TakeTap() {
  // Set before StartWork, so the flag is already there for whatever that call runs.
  workerTap = true;
  StartWork();
  FeedbackServices::Sound(SoundCue::CommonButton);
}

BaseWorker* BaseWorker::TappableWorkerBehind() const {
  const Collider2D* mine = Object().GetComponent<Collider2D>();
  if (controller == nullptr || mine == nullptr) return nullptr;
  // The first match in scene order wins, not the nearest, and depth is not compared: any free,
  // active worker whose collider overlaps this one will do. Busy workers are skipped, so the tap
  // is handed on once at most.
  for (BaseWorker* other : controller->workerElements) {
    if (other == nullptr || other == this || !other->Enabled() || !other->Object().ActiveInHierarchy() ||
        other->BusyForTaps())
      continue;
    const Collider2D* theirs = other->Object().GetComponent<Collider2D>();
    if (theirs != nullptr && theirs->Enabled() && mine->Overlaps(*theirs)) return other;
  }
  return nullptr;
}

void BaseWorker::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  // Written as a name, so readers of the output do not depend on the order of the enumeration.
  sink.Set("state", MovingElementStateName(state));
  sink.Set("resources", resources_);
  sink.Set("capacity", ResourcesCapacity());
  sink.Set("workTimer", getTimer);
  sink.Set("workerTap", workerTap);
}

}  // namespace corvanta
