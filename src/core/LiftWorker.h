#pragma once
// The lift car: rides up from its base, stops at the silo of line 1, line 2 and so on, loading what
// each holds up to its remaining capacity, turns back when full, at an unbought line or at the end
// of the column, and unloads everything at the base.

#include <cstddef>
#include <vector>

#include "core/BaseWorker.h"

namespace corvanta {

class Animator;
class Collider2D;
class LineController;
class LiftBase;
class LiftController;
class ResourcesSilo;
class SceneObject;
class Transform;

class LiftWorker : public BaseWorker {
 public:
  // ---- Scene references ----
  LiftBase* liftBase = nullptr;
  LiftController* liftController = nullptr;
  Transform* putPos = nullptr;  // the base stop, also where the lift rests
  std::vector<SceneObject*> flowersPlaces;  // box pictures on the car, in order
  Animator* turnAnimator = nullptr;         // triggers "TurnUp", "TurnDown", "TurnGet"

  // ---- State ----
  std::vector<ResourcesSilo*> resSilos;  // the stops, taken on the first start
  std::size_t currentPosIndex = 0;
  double res = 0;  // being loaded at the current stop
  bool isInited = false;
  bool isPutInited = false;

  void StartWork() override;
  void Idle() override;
  void MoveToWork() override;
  void Work() override;
  void MoveToPut() override;
  void Put() override;
  void MoveToStart() override;
  void ChangeAnimation(MovingElementState /*newState*/) override {}

  void CheckState();
  void UpdateBoxes(bool show);
  // Number of box pictures shown.
  int VisibleBoxes() const;

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;

 private:
  // The floors' areas the car passes: checked after each move of the car, so a line shows its
  // flow while the car is at it. One box test per floor against bounds taken with the stops
  // (the column does not move), instead of the engine's all-pairs trigger pass.
  struct FloorArea {
    LineController* line;
    Collider2D* area;
    float minX, minY, maxX, maxY;
    bool inside;
  };
  void TrackFloors();
  std::vector<FloorArea> floors_;
  Collider2D* carArea_ = nullptr;

  void TakeStops();
  void Trigger(const char* name);
  ResourcesSilo* CurrentStop() const;
};

}  // namespace corvanta
