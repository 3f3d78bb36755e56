#pragma once
// What an upgrade purchase asks of other subsystems: the leaderboard points, the spend effect and
// the buy sound, the local save. Each is a hook of the current game that its subsystem installs
// when it exists; an empty hook does nothing, except the save, which goes to the save manager of
// the scene when there is one.

#include <functional>

namespace corvanta {

class EconomyServices {
 public:
  struct Hooks {
    std::function<void()> recalculatePoints;   // AFLController.RecalculatePoints
    std::function<void()> spendCashUiEffect;   // VFXEffector.SpendCashUiEffect
    std::function<void()> buyOrUpgradeSound;   // AudioController.BuyOrUpgradeButton
    std::function<void()> saveLocalData;       // replaces SaveLoadManager.SaveLocalData
  };
  static Hooks& Current();

  static void RecalculatePoints();
  static void SpendCashUiEffect();
  static void BuyOrUpgradeSound();
  static void SaveLocalData();
};

}  // namespace corvanta
