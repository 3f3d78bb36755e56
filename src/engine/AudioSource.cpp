/*
 * Tracks a source's playing state by time alone. Play and PlayDelayed restart the count, Update
 * runs down first the delay and then the clip length, and Stop or disabling ends it.
 */
#include "engine/AudioSource.h"

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/PropertySink.h"

namespace corvanta {

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float seconds) {
  playing_ = true;
  elapsed_ = 0;
  delayLeft_ = seconds > 0 ? seconds : 0;
  ++playCount_;
}

bool AudioSource::Audible() const { return !mute_ && AudioMix::Current().IsOn(group_); }

void AudioSource::Stop() {
  playing_ = false;
  delayLeft_ = 0;
}

// Leaves playing_ and the timing alone, so a one-shot neither interrupts nor restarts the main
// clip.
void AudioSource::PlayOneShot(const std::string& clip) {
  lastOneShot_ = clip;
  ++oneShotCount_;
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
  playing_ = false;
  delayLeft_ = 0;
}

void AudioSource::Update() {
  if (!playing_) return;
  float dt = GetEngine().GetClock().UnscaledDeltaTime();
  // A frame that outlasts the delay gives its remainder to the clip: with 0.2 s left and a 0.5 s
  // frame, 0.3 s counts as played.
  if (delayLeft_ > 0) {
    const float waited = dt < delayLeft_ ? dt : delayLeft_;
    delayLeft_ -= waited;
    dt -= waited;
  }
  if (loop_ || clipLength_ <= 0) return;
  elapsed_ += dt;
  if (elapsed_ >= clipLength_) playing_ = false;
}

void AudioSource::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("clip", clip_);
  sink.Set("playing", playing_);
  sink.Set("delayLeft", delayLeft_);
  sink.Set("mute", mute_);
  sink.Set("group", group_ == AudioGroup::Music ? "music" : "effects");
  sink.Set("audible", Audible());
  sink.Set("volume", volume_);
  sink.Set("playCount", playCount_);
  sink.Set("oneShotCount", oneShotCount_);
}

}  // namespace corvanta
