/*
 * Animates a displayed number towards a higher one with two overlaid texts. Show writes the target
 * to the main text and decides whether to count; Update then moves the rolling text from from_ to
 * to_, and Finish swaps the main text back in. While counting_ is true, textColor_ holds the main
 * text's real colour, because the text itself is transparent.
 */
#include "ui/CountingCounter.h"

#include <cmath>

#include "base/Easing.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"

namespace corvanta {

namespace {
constexpr Color Brighter{1.0f, 0.93f, 0.55f, 1};
}

std::string CountingCounter::Format(double amount) const { return format ? format(amount) : std::to_string(std::llround(amount)); }

void CountingCounter::Show(double amount) {
  if (text != nullptr) text->SetText(Format(amount));
  // The first amount is not counted up to, since there is no earlier value to start from; an
  // inactive counter also jumps.
  const bool rises = known_ && amount > ShownAmount() && rolling != nullptr && text != nullptr && Object().ActiveInHierarchy();
  if (!rises) {
    if (counting_) Finish();
    to_ = amount;
    known_ = true;
    return;
  }
  // From where the counter stands now, also when it was still counting.
  from_ = ShownAmount();
  shown_ = from_;
  to_ = amount;
  age_ = 0;
  // Only a fresh count saves the colour. On a restart the text is already transparent, and saving
  // that would lose the real alpha.
  if (!counting_) {
    textColor_ = text->GetColor();
    Color hidden = textColor_;
    hidden.a = 0;
    text->SetColor(hidden);
    rolling->SetFontSize(text->FontSize());
    rolling->SetBold(text->Bold());
    rolling->SetAlignment(text->Alignment());
    rolling->Object().SetActive(true);
    counting_ = true;
  }
  rolling->SetColor(Brighter);
  rolling->SetText(Format(from_));
}

void CountingCounter::Update() {
  if (!counting_) return;
  // Real time: a paused or sped-up game counts at the eye's pace.
  age_ += static_cast<float>(GetEngine().GetClock().UnscaledDeltaTime());
  const float t = age_ / CountSeconds;
  if (t >= 1) {
    Finish();
    return;
  }
  shown_ = from_ + (to_ - from_) * static_cast<double>(easing::OutCubic(t));
  // From 100 to 200 at t = 0.5, OutCubic gives 0.875, so 187.5 is shown as 187. Rounding down
  // avoids showing the target early.
  rolling->SetText(Format(std::floor(shown_)));
  // The brightness settles back to the counter's own colour as it arrives.
  const float k = easing::InQuad(t);
  rolling->SetColor({Brighter.r + (textColor_.r - Brighter.r) * k, Brighter.g + (textColor_.g - Brighter.g) * k,
                     Brighter.b + (textColor_.b - Brighter.b) * k, textColor_.a});
}

void CountingCounter::Finish() {
  counting_ = false;
  if (text != nullptr) text->SetColor(textColor_);
  if (rolling != nullptr) rolling->Object().SetActive(false);
}

void CountingCounter::OnDisable() {
  // A count cut short by hiding must give the main text its colour back, or it would return
  // invisible.
  if (counting_) Finish();
}

void CountingCounter::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("counting", counting_);
  sink.Set("shownAmount", ShownAmount());
}

}  // namespace corvanta
