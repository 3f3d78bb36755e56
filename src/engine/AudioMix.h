#pragma once
// The two sound switches of the game as the sound sources obey them: every source belongs to the
// music or to the effects, and a switched-off group is silent at once, whatever its sources are
// doing (a front-end plays a source only while it is audible). Kept on the current runtime.

namespace corvanta {

enum class AudioGroup { Effects = 0, Music = 1 };

class AudioMix {
 public:
  static AudioMix& Current();

  bool IsOn(AudioGroup group) const { return group == AudioGroup::Music ? musicOn_ : effectsOn_; }
  void SetOn(AudioGroup group, bool on) { (group == AudioGroup::Music ? musicOn_ : effectsOn_) = on; }

 private:
  bool musicOn_ = true;
  bool effectsOn_ = true;
};

// What the settings switch: the game's sound player implements it (the mix above is switched too).
class SoundSwitches {
 public:
  virtual ~SoundSwitches() = default;
  virtual void MusicOn(bool on) = 0;
  virtual void EffectsOn(bool on) = 0;
};

}  // namespace corvanta
