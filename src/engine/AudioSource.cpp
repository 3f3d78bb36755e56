#include "engine/AudioSource.h"

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/PropertySink.h"

namespace corvanta {

void AudioSource::Play() {
  playing_ = true;
  elapsed_ = 0;
  ++playCount_;
}

bool AudioSource::Audible() const { return !mute_ && AudioMix::Current().IsOn(group_); }

void AudioSource::Stop() { playing_ = false; }

void AudioSource::PlayOneShot(const std::string& clip) {
  lastOneShot_ = clip;
  ++oneShotCount_;
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { playing_ = false; }

void AudioSource::Update() {
  if (!playing_ || loop_ || clipLength_ <= 0) return;
  elapsed_ += GetEngine().GetClock().UnscaledDeltaTime();
  if (elapsed_ >= clipLength_) playing_ = false;
}

void AudioSource::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("clip", clip_);
  sink.Set("playing", playing_);
  sink.Set("mute", mute_);
  sink.Set("group", group_ == AudioGroup::Music ? "music" : "effects");
  sink.Set("audible", Audible());
  sink.Set("volume", volume_);
  sink.Set("playCount", playCount_);
  sink.Set("oneShotCount", oneShotCount_);
}

}  // namespace corvanta
