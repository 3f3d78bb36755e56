/*
 * Scans the scene's line workers, lifts and customers for idle ones whose stage has no active
 * manager, and lists a hint for each place that needs a tap. DescribeProperties runs the same
 * scan, so it reports what a caller of Collect would get at that moment.
 */
#include "presentation/TapHints.h"

#include <string>
#include <unordered_set>

#include "core/BaseController.h"
#include "core/Customer.h"
#include "core/GameServices.h"
#include "core/LiftWorker.h"
#include "core/LineWorker.h"
#include "core/ManagerSeat.h"
#include "core/TowerController.h"
#include "engine/Engine.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"

namespace corvanta {

namespace {
// A missing controller or manager counts as unmanaged, just like a manager that is not active.
bool Unmanaged(const BaseController* controller) {
  return controller == nullptr || controller->manager == nullptr || !controller->manager->Active();
}
}  // namespace

void TapHints::Collect(std::vector<TapHint>& out) const {
  out.clear();
  // The tutorial's own hand does the pointing while it runs.
  if (GameServices::Current().isTutorial()) return;
  Engine& engine = GetEngine();
  std::unordered_set<const BaseController*> hinted;
  bool anyLine = false;  // before the first line is bought the lift has nothing to fetch
  for (const LineWorker* worker : engine.FindObjectsOfType<LineWorker>()) {
    // Set for busy and managed workers too: the lift needs a bought line, not an idle one.
    anyLine = true;
    if (worker->state != MovingElementState::IDLE || !Unmanaged(worker->controller)) continue;
    // Tested last, so a busy worker does not use up its line's single hint: with one worker
    // walking and two idle, the first idle one found gets it.
    if (!hinted.insert(worker->controller).second) continue;
    out.push_back({&worker->Object(), false});
  }
  for (const LiftWorker* lift : engine.FindObjectsOfType<LiftWorker>()) {
    if (anyLine && lift->state == MovingElementState::IDLE && Unmanaged(lift->controller)) out.push_back({&lift->Object(), false});
  }
  for (const Customer* customer : engine.FindObjectsOfType<Customer>()) {
    if (customer->State() == MovingCustomerState::SHOP_IDLE && Unmanaged(customer->controller)) {
      out.push_back({&customer->Object(), true});
    }
  }
}

void TapHints::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  std::vector<TapHint> hints;
  Collect(hints);
  std::vector<std::string> hands;
  std::vector<std::string> coins;
  for (const TapHint& hint : hints) (hint.coin ? coins : hands).push_back(hint.object->Path());
  sink.Set("hands", hands);
  sink.Set("coins", coins);
}

}  // namespace corvanta
