/*
 * Runs one timed fade of the clouds at each enabling, then deactivates its own object so that the
 * next activation starts afresh. OnEnable puts the clouds back in place, and Sweep drives SetAlpha
 * from the game time.
 */
#include "airport/CloudCurtain.h"

#include <algorithm>

#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

namespace corvanta {

void CloudCurtain::OnEnable() {
  // Taken before the first SetAlpha changes the colours, and again only if the number of clouds
  // changes; a later reading would record faded, drifted clouds as the originals.
  if (alphas_.size() != clouds.size()) {
    alphas_.clear();
    places_.clear();
    for (const SpriteRenderer* cloud : clouds) {
      alphas_.push_back(cloud->GetColor().a);
      places_.push_back(cloud->GetTransform().LocalPosition());
    }
  }
  for (std::size_t i = 0; i < clouds.size(); ++i) clouds[i]->GetTransform().SetLocalPosition(places_[i]);
  SetAlpha(0);
  StartCoroutine(Sweep());
}

void CloudCurtain::SetAlpha(float alpha) {
  alpha_ = alpha;
  for (std::size_t i = 0; i < clouds.size(); ++i) {
    Color c = clouds[i]->GetColor();
    // Scales the cloud's own alpha: one of 0.8 stands at 0.4 when the curtain is at half.
    c.a = alphas_[i] * alpha;
    clouds[i]->SetColor(c);
  }
}

Coroutine CloudCurtain::Sweep() {
  const double start = Time::GameTime();
  for (;;) {
    const double t = Time::GameTime() - start;
    if (t < InSeconds) {
      SetAlpha(static_cast<float>(t / InSeconds));
    } else if (t < InSeconds + HoldSeconds) {
      SetAlpha(1);
    } else if (t < InSeconds + HoldSeconds + OutSeconds) {
      // At 1.4 seconds, 0.55 of the 1.1 seconds have passed, which gives 0.5.
      SetAlpha(static_cast<float>(1 - (t - InSeconds - HoldSeconds) / OutSeconds));
    } else {
      break;
    }
    // Drifting apart while they thin out.
    for (std::size_t i = 0; i < clouds.size(); ++i) {
      Transform& cloud = clouds[i]->GetTransform();
      Vector3 at = cloud.LocalPosition();
      // Clouds with an even index go left, the others right, at 0.8 units per second.
      at.x += (i % 2 == 0 ? -1.0f : 1.0f) * Time::DeltaTime() * 0.8f;
      cloud.SetLocalPosition(at);
    }
    co_await NextFrame();
  }
  SetAlpha(0);
  Object().SetActive(false);
}

void CloudCurtain::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("alpha", alpha_);
}

}  // namespace corvanta
