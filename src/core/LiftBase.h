#pragma once
// The stock at the foot of the lift shaft: what the lift unloads and the customers buy. It lives in
// the location record (liftBaseResourcesAmount), so it survives scene changes and restarts.

#include "base/Event.h"
#include "engine/Component.h"

namespace corvanta {

class Text;

class LiftBase : public Component {
 public:
  Text* resourcesAmountText = nullptr;
  Component* contentSizeFitter = nullptr;

  // Raised while the tutorial runs when goods first arrive at an empty base.
  Event<> OnLiftGetCashEvent;

  // The record's amount, never below 0 (0 while no location record is bound).
  double ResourcesAmount() const;
  void SetResourcesAmount(double value);
  void AddResources(double amount) { SetResourcesAmount(ResourcesAmount() + amount); }
  // Takes `amount` clamped to 0 .. ResourcesAmount and returns what was taken.
  double GetResources(double amount);
  void ResetResources() { SetResourcesAmount(0); }

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Start() override;

 private:
  void ShowAmount(double value);
};

}  // namespace corvanta
