#pragma once
// The expedition in the air: what the start panel showed, and every second the time still to fly
// ("12m 30s") with a bar of the part of the flight that is left.

#include "airport/ExpeditionStartView.h"
#include "engine/Coroutine.h"

namespace corvanta {

class Expedition;
class Slider;

class ExpeditionProgressView : public ExpeditionStartView {
 public:
  Text* remainingText = nullptr;
  Slider* slider = nullptr;

  void Setup(const Reward* mainReward, const Expedition& expedition, const std::string& name);
  void StopUpdating();
  bool IsUpdating() const { return static_cast<bool>(timer_); }

  void DescribeProperties(PropertySink& sink) const override;

 private:
  void UpdateTime();

  const Expedition* expedition_ = nullptr;
  TimerHandle timer_;
};

}  // namespace corvanta
