#pragma once
// The scene's sound player: one-shot cues on the effects player, the background music on the music
// player (the common loop in normal play, the boosted one while a boost runs), and the fast boost's
// ticking, all switched by the settings' music and effects switches. The game reaches it through
// its static calls (nothing happens without an instance) or, from below this folder, through the
// feedback services it installs while it exists.

#include <array>
#include <string>

#include "core/SoundCue.h"
#include "engine/AudioMix.h"
#include "engine/Component.h"

namespace corvanta {

class AudioSource;

class AudioController : public Component, public SoundSwitches {
 public:
  // Seconds of silence before a new music starts (44100 samples at 44.1 kHz).
  static constexpr float MusicStartDelay = 1.0f;

  static AudioController* Instance();

  // ---- Clips ----
  std::string commonButton = "commonButton";
  std::string commonMusic = "commonMusic";
  std::string boostedMusic = "boostedMusic";
  std::string managerRemove = "managerRemove";
  std::string managerSkill = "managerSkill";
  std::string managerMerge = "managerMerge";
  std::string managerSet = "managerSet";
  std::string minusHardCash = "minusHardCash";
  std::string offlineIncomePopup = "offlineIncomePopup";
  std::string buyOrUpgradeButton = "buyOrUpgradeButton";
  std::string softCashIncome = "softCashIncome";
  std::string notEnoughHardCash = "notEnoughHardCash";
  std::string achieved = "achieved";
  std::string rewardReveal = "rewardReveal";
  std::string rewardClaim = "rewardClaim";

  // ---- Sources (scene references) ----
  AudioSource* musicPlayer = nullptr;
  AudioSource* effectsPlayer = nullptr;
  // The fast boost's ticking; the effects switch shows or hides its object.
  AudioSource* fastBoostPlayer = nullptr;

  // ---- Static calls ----
  static void CommonButton();
  static void BuyOrUpgradeButton();
  static void BuyWithHardButton();
  static void NotEnoughHardCash();
  static void SoftCashIncome();
  static void OfflineIncomePopup();
  static void ManagerSkill();
  static void ManagerMerge();
  static void ManagerRemove();
  static void SetManager();
  static void Achieved();
  static void CommonMusic();
  static void BoostedMusic();
  static void Play(SoundCue cue);

  // ---- Instance operations ----
  void MusicOn(bool on) override;
  void EffectsOn(bool on) override;
  void PlayCommonButton();
  void PlayCommonButton(bool play);
  // The cue's clip on the effects player, when there is one and it is switched on.
  void PlaySound(SoundCue cue);
  // Sets the music to `clip` unless it is set already (then it goes on undisturbed).
  void PlayMusic(const std::string& clip);
  const std::string& ClipOf(SoundCue cue) const;

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The music the game asked for last, heard once the music is switched on again.
  std::string wantedMusic_;
};

}  // namespace corvanta
