#pragma once
// A sound source as data: the front-end plays clip `Clip()` while IsPlaying, and every one-shot.
// A front-end notices new plays by PlayCount / OneShotCount growing, so nothing queues up in a
// headless run. A non-looping clip of known length stops by itself after it (real time).

#include <cstdint>
#include <string>

#include "engine/AudioMix.h"
#include "engine/Component.h"

namespace corvanta {

class AudioSource : public Component {
 public:
  const std::string& Clip() const { return clip_; }
  void SetClip(std::string clip) { clip_ = std::move(clip); }
  // Seconds; 0 when unknown (the clip then plays until stopped, unless it loops anyway).
  float ClipLength() const { return clipLength_; }
  void SetClipLength(float seconds) { clipLength_ = seconds; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool Mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  float Volume() const { return volume_; }
  void SetVolume(float volume) { volume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }
  // Music or effects: the group's switch silences the source (AudioMix).
  AudioGroup Group() const { return group_; }
  void SetGroup(AudioGroup group) { group_ = group; }
  // Not muted and its group switched on.
  bool Audible() const;
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  void Play();
  // Plays after `seconds` of real time (the source counts as playing at once; the front-end starts
  // the clip when the delay is over).
  void PlayDelayed(float seconds);
  // Real seconds left before the last play is heard.
  float DelayLeft() const { return delayLeft_; }
  void Stop();
  bool IsPlaying() const { return playing_; }
  // Plays a clip once over whatever is playing (not affected by Stop).
  void PlayOneShot(const std::string& clip);
  std::uint64_t PlayCount() const { return playCount_; }
  std::uint64_t OneShotCount() const { return oneShotCount_; }
  const std::string& LastOneShot() const { return lastOneShot_; }

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::string clip_;
  std::string lastOneShot_;
  float clipLength_ = 0;
  float elapsed_ = 0;
  float delayLeft_ = 0;
  float volume_ = 1;
  AudioGroup group_ = AudioGroup::Effects;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = false;
  bool playing_ = false;
  std::uint64_t playCount_ = 0;
  std::uint64_t oneShotCount_ = 0;
};

}  // namespace corvanta
