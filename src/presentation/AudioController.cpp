/*
 * Routes sound cues and music requests to the scene's audio players through one registered
 * instance per runtime. Awake registers the instance and installs the feedback services; their
 * callbacks go through the static calls, which look the instance up each time. Music is kept as a
 * wish apart from the player's clip: PlayMusic records the wish even while the player is off, and
 * MusicOn applies it when the player comes back. Start fills in the common music if nothing has
 * set a clip by then.
 */
#include "presentation/AudioController.h"

#include "core/FeedbackServices.h"
#include "core/GameServices.h"
#include "engine/AudioSource.h"
#include "engine/PropertySink.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "core/Settings.h"

namespace corvanta {

namespace {

struct AudioControllerStatics {
  AudioController* instance = nullptr;
};

// Null when no runtime is current, which lets the static calls and OnDestroy do nothing in that
// case.
AudioControllerStatics* Statics() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime != nullptr ? &runtime->State<AudioControllerStatics>() : nullptr;
}

}  // namespace

AudioController* AudioController::Instance() {
  AudioControllerStatics* statics = Statics();
  return statics != nullptr ? statics->instance : nullptr;
}

void AudioController::Awake() {
  Statics()->instance = this;
  GameServices& services = GameServices::Current();
  services.sound.Install([](SoundCue cue) { Play(cue); });
  services.music.Install([](bool boosted) { boosted ? BoostedMusic() : CommonMusic(); });
  // A clip set in the scene counts as the wish. It has to be recorded before MusicOn below, which
  // loads the wish if it switches the player on.
  if (musicPlayer != nullptr && !musicPlayer->Clip().empty()) wantedMusic_ = musicPlayer->Clip();
  // Every scene starts with the player's switches (the settings component repeats this where the
  // scene has one).
  MusicOn(Settings::IsMusicOn());
  EffectsOn(Settings::IsEffectsOn());
}

// While the music is switched off the player's clip can still be empty here; PlayMusic then just
// records the wish, and MusicOn plays it later.
void AudioController::Start() {
  // A scene whose game asks for no music of its own by now plays the common one; asked for
  // within the start's delay, the game's choice is the first heard.
  if (musicPlayer != nullptr && musicPlayer->Clip().empty()) PlayMusic(wantedMusic_.empty() ? commonMusic : wantedMusic_);
}

void AudioController::OnDestroy() {
  AudioControllerStatics* statics = Statics();
  // Another controller may have registered since, for example one of a newly loaded scene. Its
  // registration and its installed services must survive this one's end.
  if (statics == nullptr || statics->instance != this) return;
  statics->instance = nullptr;
  GameServices& services = GameServices::Current();
  services.sound.Uninstall();
  services.music.Uninstall();
}

// ---- Static calls ----

void AudioController::Play(SoundCue cue) {
  if (AudioController* audio = Instance()) audio->PlaySound(cue);
}

void AudioController::CommonButton() { Play(SoundCue::CommonButton); }
void AudioController::BuyOrUpgradeButton() { Play(SoundCue::BuyOrUpgradeButton); }
void AudioController::BuyWithHardButton() { Play(SoundCue::BuyWithHardButton); }
void AudioController::NotEnoughHardCash() { Play(SoundCue::NotEnoughHardCash); }
void AudioController::SoftCashIncome() { Play(SoundCue::SoftCashIncome); }
void AudioController::OfflineIncomePopup() { Play(SoundCue::OfflineIncomePopup); }
void AudioController::ManagerSkill() { Play(SoundCue::ManagerSkill); }
void AudioController::ManagerMerge() { Play(SoundCue::ManagerMerge); }
void AudioController::ManagerRemove() { Play(SoundCue::ManagerRemove); }
void AudioController::SetManager() { Play(SoundCue::SetManager); }
void AudioController::Achieved() { Play(SoundCue::Achieved); }

void AudioController::CommonMusic() {
  if (AudioController* audio = Instance()) audio->PlayMusic(audio->commonMusic);
}

void AudioController::BoostedMusic() {
  if (AudioController* audio = Instance()) audio->PlayMusic(audio->boostedMusic);
}

// ---- Instance operations ----

const std::string& AudioController::ClipOf(SoundCue cue) const {
  switch (cue) {
    case SoundCue::CommonButton: return commonButton;
    case SoundCue::BuyOrUpgradeButton: return buyOrUpgradeButton;
    // This cue's clip has a name of its own, minusHardCash, unlike most cues here, whose clip
    // field matches the cue.
    case SoundCue::BuyWithHardButton: return minusHardCash;
    case SoundCue::NotEnoughHardCash: return notEnoughHardCash;
    case SoundCue::SoftCashIncome: return softCashIncome;
    case SoundCue::OfflineIncomePopup: return offlineIncomePopup;
    case SoundCue::ManagerSkill: return managerSkill;
    case SoundCue::ManagerMerge: return managerMerge;
    case SoundCue::ManagerRemove: return managerRemove;
    case SoundCue::SetManager: return managerSet;
    case SoundCue::Achieved: return achieved;
    case SoundCue::RewardReveal: return rewardReveal;
    case SoundCue::RewardClaim: return rewardClaim;
  }
  // Reached only by a value outside the listed cues.
  return commonButton;
}

void AudioController::PlaySound(SoundCue cue) {
  const std::string& clip = ClipOf(cue);
  // The effects switch turns the player off, and with it every cue.
  if (effectsPlayer == nullptr || clip.empty() || !effectsPlayer->Enabled()) return;
  effectsPlayer->PlayOneShot(clip);
}

void AudioController::PlayCommonButton() { PlaySound(SoundCue::CommonButton); }

void AudioController::PlayCommonButton(bool play) {
  if (play) PlayCommonButton();
}

void AudioController::PlayMusic(const std::string& clip) {
  if (clip.empty()) return;
  // Recorded before the checks below, so a request made while the player is off is not lost. If
  // the common music was set and the boosted one is asked for meanwhile, the clip stays common and
  // the wish becomes boosted.
  wantedMusic_ = clip;
  if (musicPlayer == nullptr || !musicPlayer->Enabled() || musicPlayer->Clip() == clip) return;
  musicPlayer->SetClip(clip);
  musicPlayer->PlayDelayed(MusicStartDelay);
}

void AudioController::MusicOn(bool on) {
  // The mix group is switched before the early return, so it follows the setting even without a
  // music player.
  AudioMix::Current().SetOn(AudioGroup::Music, on);
  // A repeated call with the same state stops here and so does not restart music that is playing.
  if (musicPlayer == nullptr || musicPlayer->Enabled() == on) return;
  musicPlayer->SetEnabled(on);
  if (!on) return;
  // A boost that began or ended while the music was off is heard when it comes back.
  if (!wantedMusic_.empty()) musicPlayer->SetClip(wantedMusic_);
  // Starts at once, without the delay that PlayMusic puts before a change of music.
  if (!musicPlayer->Clip().empty()) musicPlayer->Play();
}

void AudioController::EffectsOn(bool on) {
  AudioMix::Current().SetOn(AudioGroup::Effects, on);
  if (effectsPlayer != nullptr && effectsPlayer->Enabled() != on) effectsPlayer->SetEnabled(on);
  // The ticking is switched by its whole object and not by the player's enabled flag, so code that
  // shows this object for a boost shares that state with the effects switch.
  if (fastBoostPlayer != nullptr && fastBoostPlayer->Object().ActiveSelf() != on) fastBoostPlayer->Object().SetActive(on);
}

// A missing player is reported as an empty clip, switched off and zero cues, so the same
// properties exist in every scene. Comparing "music" with "wantedMusic" shows a wish still waiting
// for the music to be switched on.
void AudioController::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("music", musicPlayer != nullptr ? musicPlayer->Clip() : std::string());
  sink.Set("wantedMusic", wantedMusic_);
  sink.Set("musicOn", musicPlayer != nullptr && musicPlayer->Enabled());
  sink.Set("effectsOn", effectsPlayer != nullptr && effectsPlayer->Enabled());
  sink.Set("lastCue", effectsPlayer != nullptr ? effectsPlayer->LastOneShot() : std::string());
  sink.Set("cues", effectsPlayer != nullptr ? effectsPlayer->OneShotCount() : 0);
}

}  // namespace corvanta
