/*
 * Drives the lift car as a state machine that cycles through idle, ride up, load, ride down,
 * unload and return. The per-state methods do one frame of work each and call CheckState when
 * their step is finished; CheckState alone picks the usual next state. Loading and riding up
 * repeat floor by floor, with currentPosIndex naming the stop. Load moves from a silo to the car
 * in Work and from the car to the LiftBase in Put. While riding, the car also tells the lines it
 * passes when it enters and leaves their area.
 */
#include "core/LiftWorker.h"

#include <algorithm>

#include "core/BaseController.h"
#include "core/LiftBase.h"
#include "core/LiftController.h"
#include "core/LineController.h"
#include "core/LinesManager.h"
#include "core/ResourcesSilo.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "core/ManagerSeat.h"

namespace corvanta {

void LiftWorker::Awake() {
  BaseWorker::Awake();
  carArea_ = GetComponent<Collider2D>();
  InitState(MovingElementState::IDLE);
}

// Does its work once: after stops have been found, later calls return at once. While the list is
// still empty, the next call tries again, which is why both StartWork and the idle step can call
// it freely.
void LiftWorker::TakeStops() {
  if (!resSilos.empty() || liftController == nullptr || liftController->linesManager == nullptr) return;
  resSilos = liftController->linesManager->ResLiftPositions();
  floors_.clear();
  for (LineController* line : liftController->linesManager->lineControllers) {
    Collider2D* area = line != nullptr ? line->Area() : nullptr;
    if (area == nullptr) continue;
    // The bounds are copied here and not read again, so a floor that moved later would be tested
    // at its old place.
    const Rect b = area->WorldBounds();
    floors_.push_back({line, area, b.x, b.y, b.XMax(), b.YMax(), false});
  }
}

void LiftWorker::TrackFloors() {
  if (carArea_ == nullptr || floors_.empty()) return;
  const Rect car = carArea_->WorldBounds();
  for (FloorArea& floor : floors_) {
    // Like a trigger, an area counts only while its line is shown (asked only of the floors the car
    // overlaps: most floors are far away).
    const bool inside = car.x <= floor.maxX && floor.minX <= car.XMax() && car.y <= floor.maxY &&
                        floor.minY <= car.YMax() && floor.line->Object().ActiveInHierarchy();
    // Only a change is reported, so a line gets one AreaEntered and one AreaLeft per pass however
    // many frames the car overlaps it. A line hidden while the car is inside also gets its
    // AreaLeft on the next check.
    if (inside == floor.inside) continue;
    floor.inside = inside;
    if (inside) {
      floor.line->AreaEntered(*carArea_);
    } else {
      floor.line->AreaLeft(*carArea_);
    }
  }
}

void LiftWorker::Trigger(const char* name) {
  if (turnAnimator != nullptr) turnAnimator->SetTrigger(name);
}

// Gives null past the last stop, which callers treat as the end of the column.
ResourcesSilo* LiftWorker::CurrentStop() const {
  return currentPosIndex < resSilos.size() ? resSilos[currentPosIndex] : nullptr;
}

void LiftWorker::StartWork() {
  if (state != MovingElementState::IDLE) return;
  TakeStops();
  if (tr == nullptr) tr = &GetTransform();
  CheckState();
}

void LiftWorker::CheckState() {
  switch (state) {
    case MovingElementState::IDLE:
      // Without a manager each tap buys one round trip: the flag is cleared as the car leaves, so
      // the next idle step waits for a new tap.
      if (ManagerSeated() || workerTap) {
        // A manager may start the lift before anyone called StartWork: make sure the stops are known.
        TakeStops();
        currentPosIndex = 0;
        InitState(MovingElementState::MOVE_TO_WORK);
        Trigger("TurnUp");
        workerTap = false;
      }
      break;
    case MovingElementState::MOVE_TO_WORK:
      InitState(MovingElementState::WORK);
      Trigger("TurnGet");
      break;
    case MovingElementState::WORK: {
      // Work has already advanced currentPosIndex, so this is the floor above the one just loaded.
      // The car goes on only with room left and that silo shown. With three stops, leaving the
      // last makes the index 3, the stop null, and the car turns down.
      const ResourcesSilo* next = CurrentStop();
      if (Resources() < ResourcesCapacity() && currentPosIndex < resSilos.size() && next != nullptr &&
          next->Object().ActiveInHierarchy() && currentPosIndex >= 1) {
        InitState(MovingElementState::MOVE_TO_WORK);
      } else {
        InitState(MovingElementState::MOVE_TO_PUT);
        Trigger("TurnDown");
      }
      break;
    }
    case MovingElementState::MOVE_TO_PUT: InitState(MovingElementState::PUT); break;
    case MovingElementState::PUT: InitState(MovingElementState::MOVE_TO_START); break;
    case MovingElementState::MOVE_TO_START: InitState(MovingElementState::IDLE); break;
  }
}

void LiftWorker::Idle() { CheckState(); }

void LiftWorker::MoveToWork() {
  ResourcesSilo* stop = CurrentStop();
  if (stop == nullptr || stop->PositionForLift() == nullptr) {
    // No stop to ride to (a column without lines): go back down with what is on board.
    InitState(MovingElementState::MOVE_TO_PUT);
    Trigger("TurnDown");
    return;
  }
  const bool arrived = MoveTowardsTarget(*stop->PositionForLift());
  // Runs after the move so the floors are tested against the car's new position, and before
  // CheckState so the last step of the ride is counted too.
  TrackFloors();
  if (arrived) CheckState();
}

void LiftWorker::Work() {
  ResourcesSilo* stop = CurrentStop();
  if (!isInited) {
    const double capacity = ResourcesCapacity();
    const double stock = stop != nullptr ? stop->Resources() : 0;
    // Fixed once per stop. With capacity 100, 60 on board and 70 in the silo, 40 is taken and the
    // step lasts 0.4 of WorkSpeed. The lower bound of 0 covers a car that holds more than its
    // present capacity.
    res = std::max(0.0, std::min(stock, capacity - Resources()));
    const double timer = capacity > 0 && controller != nullptr ? res / capacity * controller->WorkSpeed() : 0;
    baseTimer = getTimer = timer;
    isInited = true;
  }
  if (getTimer > 0) {
    ProgressBar((baseTimer - getTimer) / baseTimer);
    getTimer -= FrameTime();
  }
  // Not an else: an empty silo or a full car gives a timer of 0, and the stop is then finished in
  // the same frame.
  if (getTimer <= 0) {
    SetResources(Resources() + res);
    UpdateBoxes(Resources() > 0 || res > 0);
    // Only the amount fixed when the step began leaves the silo; later drops stay there.
    if (stop != nullptr) stop->SetResources(stop->Resources() - res);
    isInited = false;
    // Must precede CheckState, which looks at the next stop to choose between riding on and
    // turning back.
    ++currentPosIndex;
    CheckState();
  }
}

void LiftWorker::MoveToPut() {
  const bool arrived = putPos == nullptr || MoveTowardsTarget(*putPos);
  TrackFloors();
  if (arrived) CheckState();
}

void LiftWorker::Put() {
  if (!isPutInited) {
    const double capacity = ResourcesCapacity();
    // Unloading time grows with the load: a half full car needs half of WorkSpeed, an empty one
    // finishes at once.
    const double timer = capacity > 0 && controller != nullptr ? Resources() / capacity * controller->WorkSpeed() : 0;
    getTimer = baseTimer = timer;
    isPutInited = true;
    ProgressBarEnable(true);
  }
  if (getTimer > 0) {
    getTimer -= FrameTime();
    ProgressBar((baseTimer - getTimer) / baseTimer);
  }
  if (getTimer <= 0) {
    // The load is added to the base before the car is emptied on the next line; the other way
    // round the goods would be lost.
    if (liftBase != nullptr) liftBase->SetResourcesAmount(Resources() + liftBase->ResourcesAmount());
    SetResources(0);
    UpdateBoxes(false);
    currentPosIndex = 0;
    ProgressBarEnable(false);
    CheckState();
    isPutInited = false;
  }
}

void LiftWorker::MoveToStart() {
  // The target is the same putPos where the car unloaded, so this step normally ends quickly and
  // leads back to idle.
  if (putPos == nullptr || MoveTowardsTarget(*putPos)) CheckState();
}

void LiftWorker::UpdateBoxes(bool show) {
  const int n = static_cast<int>(flowersPlaces.size());
  int count = -1;
  if (show) {
    const double capacity = ResourcesCapacity();
    const float fill = capacity > 0 ? static_cast<float>(Resources() / capacity) : 0.0f;
    // This is the index of the last box shown, not a number of boxes. With 5 boxes, a half load
    // gives 2.5 - 1 = 1.5, cut to 1, so boxes 0 and 1 show; a full load gives 4 and shows all
    // five. The lower bound of 0 keeps one box visible for a tiny load, while -1 hides them all.
    count = static_cast<int>(std::clamp(fill * static_cast<float>(n) - 1.0f, 0.0f, static_cast<float>(n)));
  }
  for (int i = 0; i < n; ++i) {
    SceneObject* box = flowersPlaces[static_cast<std::size_t>(i)];
    const bool visible = i <= count;
    if (box != nullptr && box->ActiveSelf() != visible) box->SetActive(visible);
  }
}

int LiftWorker::VisibleBoxes() const {
  int shown = 0;
  for (const SceneObject* box : flowersPlaces) shown += box != nullptr && box->ActiveSelf() ? 1 : 0;
  return shown;
}

void LiftWorker::DescribeProperties(PropertySink& sink) const {
  BaseWorker::DescribeProperties(sink);
  sink.Set("load", Resources());
  sink.Set("currentPosIndex", currentPosIndex);
  sink.Set("loading", res);
  sink.Set("boxes", VisibleBoxes());
}

}  // namespace corvanta
