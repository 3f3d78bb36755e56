#include "presentation/TapHints.h"

#include <string>
#include <algorithm>
#include <unordered_map>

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
bool Unmanaged(const BaseController* controller) {
  return controller == nullptr || controller->manager == nullptr || !controller->manager->Active();
}
}  // namespace

void TapHints::Collect(std::vector<TapHint>& out) const {
  out.clear();
  // The tutorial's own hand does the pointing while it runs.
  if (GameServices::Current().isTutorial()) return;
  Engine& engine = GetEngine();
  // One hand a line, over its first idle worker in the line's own order (the live list holds them
  // in the order they were switched on).
  std::unordered_map<const BaseController*, const LineWorker*> hinted;
  const auto rank = [](const LineWorker* worker) {
    const auto& own = worker->controller->workerElements;
    return std::find(own.begin(), own.end(), worker) - own.begin();
  };
  const auto& lineWorkers = engine.LiveComponents<LineWorker>();
  const bool anyLine = !lineWorkers.empty();  // before the first line is bought the lift has nothing to fetch
  for (const LineWorker* worker : lineWorkers) {
    if (worker->state != MovingElementState::IDLE || !Unmanaged(worker->controller)) continue;
    auto [it, first] = hinted.try_emplace(worker->controller, worker);
    if (!first && worker->controller != nullptr && rank(worker) < rank(it->second)) it->second = worker;
  }
  for (const LineWorker* worker : lineWorkers) {
    const auto it = hinted.find(worker->controller);
    if (it != hinted.end() && it->second == worker) out.push_back({&worker->Object(), false});
  }
  for (const LiftWorker* lift : engine.LiveComponents<LiftWorker>()) {
    if (anyLine && lift->state == MovingElementState::IDLE && Unmanaged(lift->controller)) out.push_back({&lift->Object(), false});
  }
  for (const Customer* customer : engine.LiveComponents<Customer>()) {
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
