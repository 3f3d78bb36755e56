#pragma once
// The settings holder: the shared number-format suffixes, the settings asset of the current game
// and the economy formulas with the prestige factor of the scene (static; state in the current
// Runtime), and the scene component with the two sound switches of the settings panel. The
// switches are stored inverted in the player record ("IsMusicPlayOn" and "IsEffectsOn" hold true
// while the sound is off), restored when the component is created and applied to the sound player.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "core/BaseStats.h"
#include "core/ControllerType.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "remote/LinkSettings.h"

namespace corvanta {

class SceneObject;
class SettingsSO;
class SoundSwitches;

class Settings : public Component, public LinkSettings {
 public:
  // ---- The scene component ----
  // The enabled settings component (until it is destroyed), or null.
  static Settings* Instance();

  const SettingsSO* settings = nullptr;      // the settings asset; null: the design data's
  SceneObject* onMusicButton = nullptr;      // shown while music is off (a tap turns it on)
  SceneObject* offMusicButton = nullptr;     // shown while music is on
  SceneObject* onAudioEffects = nullptr;     // shown while effects are off
  SceneObject* offAudioEffects = nullptr;    // shown while effects are on
  SoundSwitches* audioController = nullptr;  // the sound player, when the scene has one

  // Over the stored flags; a new player (nothing stored) has both on. Without a player record
  // both read on and nothing is stored.
  static bool IsMusicOn();
  static void SetIsMusicOn(bool on);
  static bool IsEffectsOn();
  static void SetIsEffectsOn(bool on);

  // The buttons' calls with the new state.
  void MusicOn(bool on);
  void EffectsOn(bool on);

  // Reduced motion: feedback without flying or shaking effects. A device preference, off unless
  // chosen; raised on every change.
  static bool IsReducedMotion();
  static void SetIsReducedMotion(bool on);
  static Event<bool>& OnReducedMotionChange();
  SceneObject* reducedMotionOnButton = nullptr;   // shown while motion is full (a tap reduces it)
  SceneObject* reducedMotionOffButton = nullptr;  // shown while it is reduced
  void ReducedMotion(bool on);

  void DescribeProperties(PropertySink& sink) const override;

  // ---- The static side ----
  // The settings asset of the current game's design data.
  static const SettingsSO& Asset();

  // Suffixes of the number format. Filled from the settings asset once per game (when its design
  // data is installed, or by the first settings component); later copies leave it unchanged.
  static std::vector<std::string>& mFloatPostfixes();
  static void CopyPostfixesOnce(const SettingsSO& asset);

  // The asset's baseWorkTime divided by the work-speed modifier of the boosters.
  static double BaseWorkTime(float workSpeedModifier);
  static const std::array<double, 4>& SoftPerSecondDelimeters();
  // The display colour of a booster quality: the asset's colour at that index, white outside.
  static Color Item(int quality);

  // The prestige factor of the formulas: the scene's prestige multiplier while its prestige
  // controller is active, else 1. The scene installs the source; none means 1.
  static void SetPrestigeFactorSource(std::function<double()> source);
  static double PrestigeFactor();

  static double CalculateLineCapacity(const BaseStats& stats, int level);
  static double CalculateLiftCapacity(const BaseStats& stats, int level);
  static double CalculateTowerCapacity(const BaseStats& stats, int level);
  static int CalculateLineWorkers(int level);
  static int CalculateTowerWorkers(int level);
  static float CalculateLineMovementSpeed(const BaseStats& stats, int level);
  static float CalculateLiftMovementSpeed(const BaseStats& stats, int level);
  static double CalculateLinePrice(const BaseStats& stats, int level);
  // The capacity formula of `type` at `level` (0 for another type).
  static double CalculateCapacity(ControllerType type, const BaseStats& stats, int level);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ShowMusicButtons();
  void ShowEffectsButtons();
  void ShowMotionButtons();
};

}  // namespace corvanta
