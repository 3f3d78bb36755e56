#include "airport/AirplaneMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace corvanta {

namespace {

float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

void AirplaneMotion::Awake() {
  rest_ = GetTransform().LocalPosition();
  restTaken_ = true;
  if (animator != nullptr) {
    stateConnection_ = animator->stateChanged.Subscribe([this](const std::string& state) {
      if (state == "fly") Begin(Phase_::TakingOff);
      else if (state == "land") Begin(Phase_::Landing);
    });
  }
}

void AirplaneMotion::OnEnable() {
  if (!restTaken_) return;
  if (mode == Mode::Sky) {
    Begin(Phase_::Cruising);
  } else if (phase_ != Phase_::Landing) {
    // Shown again on the ground: at its stand, whatever it was doing when it was hidden.
    phase_ = Phase_::Resting;
    GetTransform().SetLocalPosition(rest_);
    GetTransform().SetLocalScale({1, 1, 1});
  }
}

void AirplaneMotion::Begin(Phase_ phase) {
  phase_ = phase;
  started_ = Time::GameTime();
  Update();
}

const char* AirplaneMotion::Phase() const {
  switch (phase_) {
    case Phase_::Resting: return "resting";
    case Phase_::TakingOff: return "takingOff";
    case Phase_::Landing: return "landing";
    case Phase_::Cruising: return "cruising";
  }
  return "resting";
}

void AirplaneMotion::Update() {
  const double elapsed = Time::GameTime() - started_;
  Transform& transform = GetTransform();
  switch (phase_) {
    case Phase_::Resting:
      return;
    case Phase_::TakingOff: {
      const float t = static_cast<float>(std::clamp(elapsed / TakeOffSeconds, 0.0, 1.0));
      // Rolls faster and faster along the runway, lifts off at half way and climbs away small.
      const float roll = t * t * runwayLength;
      const float lift = t < 0.45f ? 0.0f : std::pow((t - 0.45f) / 0.55f, 1.6f) * climb;
      transform.SetLocalPosition({rest_.x + roll, rest_.y + lift, rest_.z});
      const float scale = 1.0f - 0.45f * std::max(0.0f, (t - 0.45f) / 0.55f);
      transform.SetLocalScale({scale, scale, 1});
      if (t >= 1) phase_ = Phase_::Resting;
      return;
    }
    case Phase_::Landing: {
      const float t = static_cast<float>(std::clamp(elapsed / LandingSeconds, 0.0, 1.0));
      // Glides down from high on the left, touches down at two thirds and rolls to its stand.
      const float along = Smooth(t);
      const float height = t < 0.66f ? std::pow(1.0f - t / 0.66f, 1.5f) * climb * 0.7f : 0.0f;
      // The approach starts just beyond the view's edge, so the plane is seen at once.
      const float approach = runwayLength * 0.7f;
      transform.SetLocalPosition({rest_.x - approach * (1 - along), rest_.y + height, rest_.z});
      const float scale = 0.6f + 0.4f * std::min(1.0f, t / 0.66f);
      transform.SetLocalScale({scale, scale, 1});
      if (t >= 1) {
        phase_ = Phase_::Resting;
        transform.SetLocalPosition(rest_);
        transform.SetLocalScale({1, 1, 1});
      }
      return;
    }
    case Phase_::Cruising: {
      const double cycle = std::fmod(std::max(0.0, elapsed), CrossingSeconds) / CrossingSeconds;
      const float x = static_cast<float>(cycle) * skyWidth - skyWidth * 0.5f;
      const float bob = std::sin(static_cast<float>(elapsed) * 1.3f) * 0.15f;
      transform.SetLocalPosition({rest_.x + x, rest_.y + bob, rest_.z});
      return;
    }
  }
}

void AirplaneMotion::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("mode", mode == Mode::Sky ? "sky" : "runway");
  sink.Set("phase", Phase());
}

}  // namespace corvanta
