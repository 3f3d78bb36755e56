#include "presentation/PanelMotion.h"

#include "engine/Animator.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/PropertySink.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "base/Easing.h"
#include "core/Settings.h"

namespace corvanta {

void PanelMotion::Awake() {
  if (backdrop != nullptr) backdropColor_ = backdrop->GetColor();
}

void PanelMotion::OnEnable() {
  // Where the window stands at rest is where it rises to.
  windowRect_ = window != nullptr ? window->GetComponent<RectTransform>() : nullptr;
  if (windowRect_ != nullptr) restPosition_ = windowRect_->AnchoredPosition();
  openAge_ = 0;
  closeAge_ = -1;
  settled_ = false;
  Update();
}

void PanelMotion::OnDisable() {
  // Closed mid-way: the next opening starts from the window at rest.
  if (!settled_) Apply(0, 1);
  settled_ = true;
}

void PanelMotion::Apply(float drop, float shade) {
  if (windowRect_ != nullptr) windowRect_->SetAnchoredPosition({restPosition_.x, restPosition_.y + drop});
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
    Apply(calm ? 0 : SinkUnits * t, 1 - t);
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
    Apply(0, 1);
    settled_ = true;
    return;
  }
  Apply(calm ? 0 : RiseUnits * (1 - easing::OutBack(t)), easing::OutQuad(t));
  openAge_ += dt;
}

void PanelMotion::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("opening", !settled_ && closeAge_ < 0);
  sink.Set("closing", closeAge_ >= 0);
  sink.Set("drop", windowRect_ != nullptr ? windowRect_->AnchoredPosition().y - restPosition_.y : 0.0f);
}

}  // namespace corvanta
