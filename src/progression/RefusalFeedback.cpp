/*
 * Shakes a control and tints its price through a coroutine, then puts both back. Play starts
 * Shake, which saves the resting position and colour; Restore writes them back, either at the end
 * or from OnDisable, and playing_ keeps runs from overlapping.
 */
#include "progression/RefusalFeedback.h"

#include <cmath>

#include "engine/PropertySink.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace corvanta {

void RefusalFeedback::Play() {
  ++count_;
  // A second run would save the shifted position and the red colour as the resting state. The
  // refusal is counted even when no shake starts.
  if (playing_ || !Object().ActiveInHierarchy()) return;
  StartCoroutine(Shake());
}

Coroutine RefusalFeedback::Shake() {
  playing_ = true;
  RectTransform* rect = GetComponent<RectTransform>();
  rest_ = rect != nullptr ? rect->AnchoredPosition() : Vector2{};
  if (priceText != nullptr) {
    priceColor_ = priceText->GetColor();
    priceText->SetColor(Color(1.0f, 0.35f, 0.3f));
  }
  const double start = Time::UnscaledTime();
  for (;;) {
    const double t = Time::UnscaledTime() - start;
    if (t >= Seconds) break;
    // A few swings that die away.
    const double fade = 1.0 - t / Seconds;
    // Halfway, at 0.225 s, fade is 0.5, so the swing stays within 9 units of rest.
    const float offset = static_cast<float>(std::sin(t * 40.0) * fade * Amplitude);
    if (rect != nullptr) rect->SetAnchoredPosition({rest_.x + offset, rest_.y});
    co_await NextFrame();
  }
  Restore();
}

// A shake cut short (the panel closed) still leaves the control where and how it was.
void RefusalFeedback::OnDisable() {
  if (playing_) Restore();
}

void RefusalFeedback::Restore() {
  if (RectTransform* rect = GetComponent<RectTransform>()) rect->SetAnchoredPosition(rest_);
  if (priceText != nullptr) priceText->SetColor(priceColor_);
  playing_ = false;
}

void RefusalFeedback::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("refusals", count_);
  sink.Set("playing", playing_);
}

}  // namespace corvanta
