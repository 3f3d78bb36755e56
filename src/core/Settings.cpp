/*
 * Connects the settings panel with the stored choices and gives the economy formulas their shared
 * inputs. When the component wakes, the stored flags drive the buttons, the audio mix and the
 * optional sound player; a sound button's call then shows the new state, stores it and passes the
 * stored value on. Sound flags go through PData, reduced motion through the preferences. The
 * static functions read the design data's asset and hand level formulas to UpgradeEconomy, adding
 * the prestige factor for capacities.
 */
#include "core/Settings.h"

#include "core/DesignData.h"
#include "core/UpgradeEconomy.h"
#include "engine/AudioMix.h"
#include "engine/PropertySink.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "persistence/PData.h"
#include "persistence/StorageKeys.h"
#include "platform/Preferences.h"
#include "remote/GameConstants.h"
#include "remote/RemoteSettingsController.h"
#include "remote/SettingsSO.h"

namespace corvanta {
namespace {

// One object per Runtime. Its defaults mean that no suffixes are copied, no factor source is
// installed and no component is enabled yet.
struct SettingsState {
  std::vector<std::string> mFloatPostfixes;
  Event<bool> onReducedMotionChange;
  std::function<double()> prestigeFactor;
  Settings* instance = nullptr;
};

// Needs a current Runtime; Instance and OnDestroy ask CurrentOrNull instead, because they can be
// called when there is none.
SettingsState& State() { return Runtime::Current().State<SettingsState>(); }

void Show(SceneObject* object, bool shown) {
  // Skips an object already in the wanted state, so SetActive is called only for a real change; a
  // missing button is allowed.
  if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}

// A stored flag reads true while its sound is off.
bool StoredOff(std::string_view key) { return PData::IsInited() && PData::GetBool(key); }
void StoreOff(std::string_view key, bool off) {
  if (PData::IsInited()) PData::SetBool(key, off);
}

}  // namespace

// ---- The scene component ----

Settings* Settings::Instance() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime != nullptr ? runtime->State<SettingsState>().instance : nullptr;
}

bool Settings::IsMusicOn() { return !StoredOff(keys::IsMusicPlayOn); }
void Settings::SetIsMusicOn(bool on) { StoreOff(keys::IsMusicPlayOn, !on); }
bool Settings::IsEffectsOn() { return !StoredOff(keys::IsEffectsOn); }
void Settings::SetIsEffectsOn(bool on) { StoreOff(keys::IsEffectsOn, !on); }

void Settings::Awake() {
  // The component's own asset comes before the design data's, but only for the suffixes; the
  // static functions read Asset().
  CopyPostfixesOnce(settings != nullptr ? *settings : Asset());
  ShowMusicButtons();
  ShowEffectsButtons();
  ShowMotionButtons();
  AudioMix::Current().SetOn(AudioGroup::Music, IsMusicOn());
  AudioMix::Current().SetOn(AudioGroup::Effects, IsEffectsOn());
  if (audioController != nullptr) {
    audioController->MusicOn(IsMusicOn());
    audioController->EffectsOn(IsEffectsOn());
  }
}

void Settings::OnEnable() {
  State().instance = this;
  MakeInstance();
  // A link already set on the component is kept; the remote settings fill only an empty one.
  if (privacyUrl.empty()) privacyUrl = RemoteSettingsController::GetString(GameConstants::PrivacyUrlKey);
  if (termsUrl.empty()) termsUrl = RemoteSettingsController::GetString(GameConstants::TermsUrlKey);
}

void Settings::OnDestroy() {
  // Clears the pointer only if it still names this component: one enabled later has replaced it
  // and must stay registered.
  if (Runtime* runtime = Runtime::CurrentOrNull(); runtime != nullptr && runtime->State<SettingsState>().instance == this) {
    runtime->State<SettingsState>().instance = nullptr;
  }
  ClearInstance();
}

void Settings::ShowMusicButtons() {
  Show(onMusicButton, !IsMusicOn());
  Show(offMusicButton, IsMusicOn());
}

void Settings::ShowEffectsButtons() {
  Show(onAudioEffects, !IsEffectsOn());
  Show(offAudioEffects, IsEffectsOn());
}

void Settings::MusicOn(bool on) {
  Show(onMusicButton, !on);
  Show(offMusicButton, on);
  SetIsMusicOn(on);
  // Reads the flag back, so the store above has to come first.
  AudioMix::Current().SetOn(AudioGroup::Music, IsMusicOn());
  if (audioController != nullptr) audioController->MusicOn(IsMusicOn());
}

void Settings::EffectsOn(bool on) {
  Show(onAudioEffects, !on);
  Show(offAudioEffects, on);
  SetIsEffectsOn(on);
  AudioMix::Current().SetOn(AudioGroup::Effects, IsEffectsOn());
  if (audioController != nullptr) audioController->EffectsOn(IsEffectsOn());
}

bool Settings::IsReducedMotion() { return CurrentPreferences().GetInt(keys::ReducedMotion, 0) != 0; }

void Settings::SetIsReducedMotion(bool on) {
  // An unchanged value neither writes nor raises, so listeners hear real changes only.
  if (IsReducedMotion() == on) return;
  CurrentPreferences().SetInt(keys::ReducedMotion, on ? 1 : 0);
  State().onReducedMotionChange.Raise(on);
}

Event<bool>& Settings::OnReducedMotionChange() { return State().onReducedMotionChange; }

void Settings::ShowMotionButtons() {
  Show(reducedMotionOnButton, !IsReducedMotion());
  Show(reducedMotionOffButton, IsReducedMotion());
}

void Settings::ReducedMotion(bool on) {
  SetIsReducedMotion(on);
  ShowMotionButtons();
}

void Settings::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("isMusicOn", IsMusicOn());
  sink.Set("isEffectsOn", IsEffectsOn());
  sink.Set("isReducedMotion", IsReducedMotion());
  sink.Set("privacyUrl", privacyUrl);
  sink.Set("termsUrl", termsUrl);
}

// ---- The static side ----

const SettingsSO& Settings::Asset() { return DesignData::Current().settings; }

std::vector<std::string>& Settings::mFloatPostfixes() { return State().mFloatPostfixes; }

void Settings::CopyPostfixesOnce(const SettingsSO& asset) {
  auto& postfixes = State().mFloatPostfixes;
  // Emptiness is the mark for "not copied yet": an asset without suffixes leaves the next call
  // free to fill them.
  if (postfixes.empty()) postfixes = asset.mFloatPostfixes;
}

double Settings::BaseWorkTime(float workSpeedModifier) {
  // A modifier of 2 halves the work time, 0.5 doubles it.
  return Asset().baseWorkTime / static_cast<double>(workSpeedModifier);
}

const std::array<double, 4>& Settings::SoftPerSecondDelimeters() { return Asset().softCurrencyBySecondDelimeters; }

Color Settings::Item(int quality) {
  const auto& colors = Asset().itemsQualityColors;
  // With five colours, 0 to 4 pick one, while -1 and 5 give white.
  if (quality < 0 || quality >= static_cast<int>(colors.size())) return Color::White();
  return colors[static_cast<std::size_t>(quality)];
}

void Settings::SetPrestigeFactorSource(std::function<double()> source) { State().prestigeFactor = std::move(source); }

// Asks the source on each call and caches nothing, so capacities follow a factor that changes
// during play. An empty function counts as 1, which leaves the formulas unscaled.
double Settings::PrestigeFactor() {
  const auto& source = State().prestigeFactor;
  return source ? source() : 1.0;
}

double Settings::CalculateLineCapacity(const BaseStats& stats, int level) {
  return UpgradeEconomy::LineCapacity(stats, level, PrestigeFactor());
}
double Settings::CalculateLiftCapacity(const BaseStats& stats, int level) {
  return UpgradeEconomy::LiftCapacity(stats, level, PrestigeFactor());
}
double Settings::CalculateTowerCapacity(const BaseStats& stats, int level) {
  return UpgradeEconomy::TowerCapacity(stats, level, PrestigeFactor());
}
int Settings::CalculateLineWorkers(int level) { return UpgradeEconomy::LineWorkers(level); }
int Settings::CalculateTowerWorkers(int level) { return UpgradeEconomy::TowerWorkers(level); }
float Settings::CalculateLineMovementSpeed(const BaseStats& stats, int level) {
  return UpgradeEconomy::LineMovementSpeed(stats, level);
}
float Settings::CalculateLiftMovementSpeed(const BaseStats& stats, int level) {
  return UpgradeEconomy::LiftMovementSpeed(stats, level);
}
// No prestige factor goes in here: line prices come straight from the stats table.
double Settings::CalculateLinePrice(const BaseStats& stats, int level) { return UpgradeEconomy::LinePrice(stats, level); }

double Settings::CalculateCapacity(ControllerType type, const BaseStats& stats, int level) {
  switch (type) {
    case ControllerType::LINE:
      return CalculateLineCapacity(stats, level);
    case ControllerType::LIFT:
      return CalculateLiftCapacity(stats, level);
    case ControllerType::TOWER:
      return CalculateTowerCapacity(stats, level);
  }
  // Reached only by a value outside the three cases.
  return 0;
}

}  // namespace corvanta
