#pragma once
// A worker of a production line: walks to its work spot, works for the controller's work time,
// carries the load to the line's silo, drops it and walks back to rest.

#include "core/BaseWorker.h"

namespace corvanta {

class LineController;
class ResourcesSilo;
class Transform;
class WorkerView;

class LineWorker final : public BaseWorker {
 public:
  // ---- State of the work step ----
  bool isInited = false;  // first: it fills the end of the walk's cache line

  // ---- Scene references ----
  Transform* getPos = nullptr;    // the work spot
  Transform* putPos = nullptr;    // the drop spot at the silo
  Transform* startPos = nullptr;  // the rest spot

  double delta = 0;  // goods produced per second

  ResourcesSilo* resourcesSilo = nullptr;
  WorkerView* view = nullptr;

  LineController* lineController() const;

  void StartWork() override;
  void Idle() override;
  void MoveToWork() override;
  void Work() override;
  void MoveToPut() override;
  void Put() override;
  void MoveToStart() override;
  void ChangeAnimation(MovingElementState newState) override;

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  float WalkSpeed() const override;

 private:
  void Advance();
  // MoveTowardsTarget at the line's speed of this frame, inline.
  bool Walk(const Transform& spot);
  mutable LineController* line_ = nullptr;
};

}  // namespace corvanta
