/*
 * Moves a worker through one round trip: to the work spot, work, to the silo, drop, back to rest.
 * The handler of each state calls Advance once its step is finished, and Advance enters the next
 * state through InitState. The trip stops in IDLE and begins again with StartWork.
 */
#include "core/LineWorker.h"

#include "core/BaseController.h"
#include "core/LineController.h"
#include "core/ResourcesSilo.h"
#include "core/WorkerView.h"
#include "core/WorkerWalk.h"
#include "engine/Engine.h"
#include "engine/PropertySink.h"
#include "engine/Transform.h"
#include "core/ManagerSeat.h"

namespace corvanta {

LineController* LineWorker::lineController() const {
  // The controller is set by the scene before the worker wakes and does not change.
  if (line_ == nullptr || line_ != controller) line_ = dynamic_cast<LineController*>(controller);
  return line_;
}

// The line's workers share one read of the speed a frame.
float LineWorker::WalkSpeed() const {
  return controller != nullptr ? controller->FrameMoveSpeed(GetEngine().FrameCount()) : 0.0f;
}

bool LineWorker::Walk(const Transform& spot) {
  // Speed times frame time is this frame's step; the result is true once the spot is reached.
  return WalkTowards(*tr, spot, WalkSpeed() * GetEngine().FrameDeltaTime());
}

void LineWorker::StartWork() { InitState(MovingElementState::MOVE_TO_WORK); }

void LineWorker::Advance() {
  switch (state) {
    case MovingElementState::MOVE_TO_WORK: InitState(MovingElementState::WORK); break;
    case MovingElementState::WORK: InitState(MovingElementState::MOVE_TO_PUT); break;
    case MovingElementState::MOVE_TO_PUT: InitState(MovingElementState::PUT); break;
    case MovingElementState::PUT: InitState(MovingElementState::MOVE_TO_START); break;
    case MovingElementState::MOVE_TO_START: InitState(MovingElementState::IDLE); break;
    case MovingElementState::IDLE: break;
  }
}

// Runs while resting: with a manager seated, the worker reports itself free to him.
void LineWorker::Idle() {
  if (ManagerSeated()) controller->Manager()->WorkerIsNotWorking(*this);
}

void LineWorker::MoveToWork() {
  if (getPos != nullptr && Walk(*getPos)) Advance();
}

// Fills the load evenly over the work time. A capacity of 100 and a time of 4 seconds give a delta
// of 25 per second. A time of 0 skips the filling and completes the load in the same call.
void LineWorker::Work() {
  if (!isInited) {
    // Read once per load, so a changed work time applies from the next load on.
    getTimer = controller != nullptr ? controller->WorkSpeed() : 0;
    baseTimer = getTimer;
    delta = getTimer > 0 ? ResourcesCapacity() / getTimer : 0;
    isInited = true;
  }
  if (getTimer > 0) {
    const double frame = GetEngine().FrameDeltaTime();
    ProgressBar((baseTimer - getTimer) / baseTimer);
    SetResources(Resources() + delta * frame);
    getTimer -= frame;
  }
  if (getTimer <= 0) {
    // The load is the capacity in force now, whatever the frames added up to.
    SetResources(ResourcesCapacity());
    // Makes the next visit to the work spot read time and capacity afresh.
    isInited = false;
    Advance();
  }
}

void LineWorker::MoveToPut() {
  if (putPos != nullptr && Walk(*putPos)) Advance();
}

void LineWorker::Put() {
  // The silo must get the load before it is cleared.
  if (resourcesSilo != nullptr) resourcesSilo->PutResources(Resources());
  SetResources(0);
  Advance();
}

void LineWorker::MoveToStart() {
  if (startPos != nullptr && Walk(*startPos)) Advance();
}

void LineWorker::ChangeAnimation(MovingElementState newState) {
  if (view != nullptr) view->ChangeAnimation(newState);
}

void LineWorker::DescribeProperties(PropertySink& sink) const {
  BaseWorker::DescribeProperties(sink);
  if (const LineController* line = lineController()) sink.Set("line", line->LineIndex());
}

}  // namespace corvanta
