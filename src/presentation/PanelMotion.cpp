#include "presentation/PanelMotion.h"

#include "engine/Animator.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "base/Easing.h"
#include "core/Settings.h"

namespace corvanta {

void PanelMotion::Awake() {
  if (backdrop != nullptr) backdropColor_ = backdrop->GetColor();
}

void PanelMotion::OnEnable() {
  // The window's own size at rest (a tablet's screen shrinks it) is what the motion scales.
  restScale_ = window != nullptr ? window->GetTransform().LocalScale() : Vector3::One();
  openAge_ = 0;
  closeAge_ = -1;
  settled_ = false;
  Update();
}

void PanelMotion::OnDisable() {
  // Closed mid-way: the next opening starts from the window at rest.
  if (!settled_) Apply(1, 1);
  settled_ = true;
}

void PanelMotion::Apply(float scale, float shade) {
  if (window != nullptr) window->GetTransform().SetLocalScale({restScale_.x * scale, restScale_.y * scale, restScale_.z});
  if (backdrop != nullptr) {
    Color c = backdropColor_;
    c.a *= shade;
    backdrop->SetColor(c);
  }
}

void PanelMotion::Update() {
  // Panels move in real time: a paused or sped-up game still opens them at the hand's pace.
  const float dt = static_cast<float>(GetEngine().GetClock().UnscaledDeltaTime());
  const bool calm = Settings::IsReducedMotion();
  if (animator != nullptr && animator->GetBool("close")) {
    closeAge_ = closeAge_ < 0 ? 0 : closeAge_ + dt;
    const float t = easing::InQuad(closeAge_ / CloseSeconds);
    Apply(calm ? 1 : 1 + (EndScale - 1) * t, 1 - t);
    settled_ = false;
    return;
  }
  if (closeAge_ >= 0) {
    // A closing called off (the panel stays): back to open.
    closeAge_ = -1;
    openAge_ = OpenSeconds;
  }
  if (settled_) return;
  const float t = openAge_ / OpenSeconds;
  if (t >= 1) {
    Apply(1, 1);
    settled_ = true;
    return;
  }
  Apply(calm ? 1 : StartScale + (1 - StartScale) * easing::OutBack(t), easing::OutQuad(t));
  openAge_ += dt;
}

void PanelMotion::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("opening", !settled_ && closeAge_ < 0);
  sink.Set("closing", closeAge_ >= 0);
  sink.Set("scale", window != nullptr && restScale_.x != 0 ? window->GetTransform().LocalScale().x / restScale_.x : 1.0f);
}

}  // namespace corvanta
