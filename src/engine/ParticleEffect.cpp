/*
 * Tracks the playback state of an effect without drawing it. Play restarts the timing and records
 * the origin; Update then advances elapsed_ and notes the first departure.
 */
#include "engine/ParticleEffect.h"

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/PropertySink.h"

namespace corvanta {

void ParticleEffect::Play() {
  playing_ = true;
  elapsed_ = 0;
  departedAt_ = -1;
  origin_ = GetTransform().Position();
  ++playCount_;
}

void ParticleEffect::Stop() { playing_ = false; }

void ParticleEffect::OnEnable() {
  if (playOnAwake_) Play();
}

void ParticleEffect::OnDisable() { playing_ = false; }

void ParticleEffect::Update() {
  if (!playing_) return;
  if (departedAt_ < 0) {
    const Vector3 at = GetTransform().Position();
    const float dx = at.x - origin_.x, dy = at.y - origin_.y;
    // Compares squares, so the object must move more than 0.0001 units in x and y; z is ignored.
    // The time is taken before this frame's delta is added, so 0 is a valid departure.
    if (dx * dx + dy * dy > 1e-8f) departedAt_ = elapsed_;
  }
  elapsed_ += GetEngine().GetClock().DeltaTime();
  if (!loop_ && elapsed_ >= duration_) playing_ = false;
}

void ParticleEffect::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("effect", effect_);
  sink.Set("playing", playing_);
  sink.Set("playCount", playCount_);
  sink.Set("elapsed", elapsed_);
  sink.Set("departedAt", departedAt_);
}

}  // namespace corvanta
