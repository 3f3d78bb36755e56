#include "engine/ParticleEffect.h"

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/PropertySink.h"

namespace corvanta {

void ParticleEffect::Play() {
  playing_ = true;
  elapsed_ = 0;
  ++playCount_;
}

void ParticleEffect::Stop() { playing_ = false; }

void ParticleEffect::OnEnable() {
  if (playOnAwake_) Play();
}

void ParticleEffect::OnDisable() { playing_ = false; }

void ParticleEffect::Update() {
  if (!playing_) return;
  elapsed_ += GetEngine().GetClock().DeltaTime();
  if (!loop_ && elapsed_ >= duration_) playing_ = false;
}

void ParticleEffect::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("effect", effect_);
  sink.Set("playing", playing_);
  sink.Set("playCount", playCount_);
}

}  // namespace corvanta
