/*
 * Runs a short animation from one clock, age_: Play resets it and shows the object, and Update
 * picks the pop, hold or fade phase from it until the object is hidden again. Apply writes the
 * phase's scale and opacity. It multiplies the alphas read in Awake, not the current ones, so
 * repeated frames do not compound.
 */
#include "ui/BoostCelebration.h"

#include "base/Easing.h"
#include "core/FeedbackServices.h"
#include "core/Settings.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"

namespace corvanta {

std::string BoostCelebration::TextFor(int boostLevel) { return "Boost level " + std::to_string(boostLevel) + "!"; }

void BoostCelebration::Awake() {
  if (banner != nullptr) bannerAlpha_ = banner->GetColor().a;
  if (text != nullptr) textAlpha_ = text->GetColor().a;
}

void BoostCelebration::Play(int boostLevel) {
  if (text != nullptr) text->SetText(TextFor(boostLevel));
  age_ = 0;
  playing_ = true;
  Object().SetActive(true);
  FeedbackServices::Sound(SoundCue::Achieved);
  // Poses the first frame at once; otherwise the object could appear at the full size and opacity
  // left by the last run.
  Update();
}

void BoostCelebration::Apply(float scale, float alpha) {
  Object().GetTransform().SetLocalScale({scale, scale, 1});
  if (banner != nullptr) {
    Color c = banner->GetColor();
    c.a = bannerAlpha_ * alpha;
    banner->SetColor(c);
  }
  if (text != nullptr) {
    Color c = text->GetColor();
    c.a = textAlpha_ * alpha;
    text->SetColor(c);
  }
}

void BoostCelebration::Update() {
  if (!playing_) return;
  const bool calm = Settings::IsReducedMotion();
  if (age_ < PopSeconds) {
    const float t = age_ / PopSeconds;
    // OutBack overshoots before it settles, so the scale goes from 0.6 to a little above 1 and
    // back to 1.
    Apply(calm ? 1 : 0.6f + 0.4f * easing::OutBack(t), easing::OutQuad(t));
  } else if (age_ < PopSeconds + HoldSeconds) {
    Apply(1, 1);
  } else if (age_ < PopSeconds + HoldSeconds + FadeSeconds) {
    // Halfway through the fade InQuad(0.5) is 0.25, so the alpha is still 0.75.
    Apply(1, 1 - easing::InQuad((age_ - PopSeconds - HoldSeconds) / FadeSeconds));
  } else {
    Apply(1, 1);
    playing_ = false;
    Object().SetActive(false);
    return;
  }
  // Real time: the panel is looked at whatever the game's pace.
  age_ += static_cast<float>(GetEngine().GetClock().UnscaledDeltaTime());
}

void BoostCelebration::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("playing", playing_);
  sink.Set("text", text != nullptr ? text->GetText() : std::string());
}

}  // namespace corvanta
