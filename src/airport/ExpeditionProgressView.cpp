/*
 * Fills the inherited start view once, then recomputes the countdown and the bar every second from
 * the eta and the clock, so a late tick causes no drift.
 */
#include "airport/ExpeditionProgressView.h"

#include "airport/Expedition.h"
#include "airport/ExpeditionRules.h"
#include "engine/PropertySink.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace corvanta {

void ExpeditionProgressView::Setup(const Reward* mainReward, const Expedition& expedition, const std::string& name) {
  ExpeditionStartView::Setup(mainReward, expedition.span, name, expedition.pilotLevel, expedition.pilotType,
                             expedition.expeditionIndex);
  // Keeps a pointer, not a copy: the expedition must stay alive while the timer runs, and a
  // changed eta shows at the next tick.
  expedition_ = &expedition;
  if (slider != nullptr) slider->SetRange(0, 1);
  // Cancels the timer of an earlier Setup, which would otherwise run on beside the new one. The
  // direct update covers the first second.
  StopUpdating();
  UpdateTime();
  timer_ = InvokeRepeating([this] { UpdateTime(); }, 1, 1);
}

void ExpeditionProgressView::StopUpdating() {
  if (timer_) CancelInvoke(timer_);
  timer_ = {};
}

void ExpeditionProgressView::UpdateTime() {
  if (expedition_ == nullptr) return;
  TimeSpan remaining = expedition_->eta - Time::Now();
  // Past the eta the text stays at "0s"; the timer itself goes on until StopUpdating.
  if (remaining.Ticks() < 0) remaining = TimeSpan::Zero();
  if (remainingText != nullptr) remainingText->SetText(ExpeditionRules::RemainingText(remaining));
  if (slider != nullptr) {
    const double total = expedition_->span.TotalSeconds();
    // With a span of one hour and 15 minutes left the bar stands at 0.25. A zero span gives an
    // empty bar and avoids the division.
    slider->SetValueWithoutNotify(total > 0 ? static_cast<float>(remaining.TotalSeconds() / total) : 0.0f);
  }
}

void ExpeditionProgressView::DescribeProperties(PropertySink& sink) const {
  ExpeditionStartView::DescribeProperties(sink);
  sink.Set("remaining", remainingText != nullptr ? remainingText->GetText() : std::string());
  sink.Set("fraction", slider != nullptr ? slider->Value() : 0.0f);
  sink.Set("updating", IsUpdating());
}

}  // namespace corvanta
