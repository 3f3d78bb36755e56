/*
 * Keeps the goods waiting at the lift's base in the current location record and mirrors the amount
 * in a label. Reads come straight from the record, while adding, taking and resetting go through
 * SetResourcesAmount, so its clamping, label update and tutorial event apply to them.
 */
#include "core/LiftBase.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/LevelData.h"
#include "core/MyMath.h"
#include "engine/PropertySink.h"
#include "engine/Text.h"

namespace corvanta {

double LiftBase::ResourcesAmount() const {
  const LevelData* record = GameManager::CurrentLevelData();
  return record != nullptr ? std::max(0.0, record->liftBaseResourcesAmount) : 0.0;
}

void LiftBase::SetResourcesAmount(double value) {
  // NaN counts as empty, like a negative amount, so the stock can never be poisoned.
  if (!(value >= 0)) value = 0;
  ShowAmount(value);
  LevelData* record = GameManager::CurrentLevelData();
  if (record == nullptr) return;
  // Has to come before the new amount is stored, because the test for an empty base reads the old
  // one: going from 0 to 25 raises the event, from 25 to 40 does not.
  if (GameServices::Current().isTutorial() && OnLiftGetCashEvent.HandlerCount() > 0 && value > 0 &&
      record->liftBaseResourcesAmount == 0)
    OnLiftGetCashEvent.Raise();
  record->liftBaseResourcesAmount = value;
  if (contentSizeFitter != nullptr) {
    contentSizeFitter->SetEnabled(false);
    contentSizeFitter->SetEnabled(true);
  }
}

// With 50 in stock, a request for 80 returns 50 and leaves 0. A negative or NaN request takes
// nothing.
double LiftBase::GetResources(double amount) {
  const double available = ResourcesAmount();
  const double taken = amount > 0 ? std::min(amount, available) : 0;
  SetResourcesAmount(available - taken);
  return taken;
}

void LiftBase::Start() { ShowAmount(ResourcesAmount()); }

void LiftBase::ShowAmount(double value) {
  if (resourcesAmountText != nullptr) resourcesAmountText->SetText(MyMath::ToMyString(value));
}

void LiftBase::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("resourcesAmount", ResourcesAmount());
  sink.Set("text", resourcesAmountText != nullptr ? resourcesAmountText->GetText() : std::string());
}

}  // namespace corvanta
