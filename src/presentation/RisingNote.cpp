/*
 * Animates from values captured in OnEnable: each frame Update turns the age into a fraction of
 * the note's time, and Apply computes position and alpha afresh from the captured start, so no
 * error builds up.
 */
#include "presentation/RisingNote.h"

#include "base/Easing.h"
#include "core/Settings.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Transform.h"

namespace corvanta {

void RisingNote::OnEnable() {
  // Whoever shows the note has placed and coloured it by now: it rises from there.
  age_ = 0;
  start_ = Object().GetTransform().Position();
  // An alpha of 0 may be left from an earlier fade-out; taking it as the full value would keep the
  // note invisible, so 1 is used.
  if (text != nullptr) textAlpha_ = text->GetColor().a > 0 ? text->GetColor().a : 1;
  if (icon != nullptr) iconAlpha_ = icon->GetColor().a > 0 ? icon->GetColor().a : 1;
  Apply(0);
}

void RisingNote::Update() {
  age_ += static_cast<float>(GetEngine().GetClock().DeltaTime());
  // A duration of zero or less goes straight to the end state.
  Apply(seconds > 0 ? age_ / seconds : 1);
}

// Fading starts at t = 0.6: at 0.8 half of the fade's time is gone, InQuad gives 0.25, and 0.75 of
// the captured alpha remains.
void RisingNote::Apply(float t) {
  const float lift = Settings::IsReducedMotion() ? 0 : rise * easing::OutCubic(t);
  Object().GetTransform().SetPosition({start_.x, start_.y + lift, start_.z});
  // Fully there for most of its time, then gone quickly.
  const float fade = t < 0.6f ? 1 : 1 - easing::InQuad((t - 0.6f) / 0.4f);
  if (text != nullptr) {
    Color c = text->GetColor();
    c.a = textAlpha_ * fade;
    text->SetColor(c);
  }
  if (icon != nullptr) {
    Color c = icon->GetColor();
    c.a = iconAlpha_ * fade;
    icon->SetColor(c);
  }
}

void RisingNote::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("age", age_);
  sink.Set("rise", Object().GetTransform().Position().y - start_.y);
}

}  // namespace corvanta
