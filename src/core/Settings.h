#pragma once
// The static side of the settings holder: the shared number-format suffixes, the settings asset of
// the current game and the economy formulas with the prestige factor of the scene. State lives in
// the current Runtime. (The scene component with the sound switches builds on this.)

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/BaseStats.h"
#include "core/ControllerType.h"
#include "engine/Color.h"

namespace corvanta {

class SettingsSO;

class Settings {
 public:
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
};

}  // namespace corvanta
