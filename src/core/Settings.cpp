#include "core/Settings.h"

#include "core/DesignData.h"
#include "core/UpgradeEconomy.h"
#include "engine/Runtime.h"
#include "remote/SettingsSO.h"

namespace corvanta {
namespace {

struct SettingsState {
  std::vector<std::string> mFloatPostfixes;
  std::function<double()> prestigeFactor;
};

SettingsState& State() { return Runtime::Current().State<SettingsState>(); }

}  // namespace

const SettingsSO& Settings::Asset() { return DesignData::Current().settings; }

std::vector<std::string>& Settings::mFloatPostfixes() { return State().mFloatPostfixes; }

void Settings::CopyPostfixesOnce(const SettingsSO& asset) {
  auto& postfixes = State().mFloatPostfixes;
  if (postfixes.empty()) postfixes = asset.mFloatPostfixes;
}

double Settings::BaseWorkTime(float workSpeedModifier) {
  return Asset().baseWorkTime / static_cast<double>(workSpeedModifier);
}

const std::array<double, 4>& Settings::SoftPerSecondDelimeters() { return Asset().softCurrencyBySecondDelimeters; }

Color Settings::Item(int quality) {
  const auto& colors = Asset().itemsQualityColors;
  if (quality < 0 || quality >= static_cast<int>(colors.size())) return Color::White();
  return colors[static_cast<std::size_t>(quality)];
}

void Settings::SetPrestigeFactorSource(std::function<double()> source) { State().prestigeFactor = std::move(source); }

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
  return 0;
}

}  // namespace corvanta
