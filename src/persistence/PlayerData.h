#pragma once
// Typed shared values of the player record with the two currency events. Everything goes through
// PData, so every read and write fails the same way while no record is set.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/Event.h"

namespace corvanta {

class PlayerData {
 public:
  // Raised by the soft cash setters with the new value (also when it equals the old one).
  static Event<double>& OnPlayerSoftCashChange();
  // Raised by the hard cash setter with the new value (also when it equals the old one).
  static Event<std::int32_t>& OnPlayerHardCashChange();

  // Location postfix used by SoftCashByPostfix; the location map sets it before it reads or pays
  // in another location's currency.
  static std::string& softByPostfix();
  // Postfix of the current location's soft cash key (empty for the first location). The session
  // makes it current when a location scene starts.
  static const std::string& CurrentSoftCashPostfix();
  static void SetCurrentSoftCashPostfix(std::string_view postfix);

  // "softCash" + the current location's postfix; a stored value of 0 or less reads as 0.
  static double SoftCash();
  static void SetSoftCash(double value);
  // "softCash" + softByPostfix, as stored (no clamping).
  static double SoftCashByPostfix();
  static void SetSoftCashByPostfix(double value);

  // The offlineIncome field of the current location record (GameManager::CurrentLevelData), not a
  // key of its own. Throws NullReferenceError while no location record is bound.
  static double OfflineIncome();
  static void SetOfflineIncome(double value);
  // Where OfflineIncome lives: installed by the session (null while no location is bound).
  static void SetOfflineIncomeSource(std::function<double*()> source);

  static std::int32_t HardCash();
  static void SetHardCash(std::int32_t value);
  static std::int32_t LastLocationIndex();
  static void SetLastLocationIndex(std::int32_t value);
  static bool IsLastLocationMap();
  static void SetIsLastLocationMap(bool value);
  static std::int32_t PlayerScore();
  static void SetPlayerScore(std::int32_t value);
  static std::int32_t PrestigeScore();
  static void SetPrestigeScore(std::int32_t value);
  static bool IsApplicationRated();
  static void SetIsApplicationRated(bool value);
  // "IsTutorialDone3": read by the chain and the session; the tutorial writes it.
  static bool IsTutorialDone();
  static void SetIsTutorialDone(bool value);

  // Device preference "IsPlayerLoggedIntoFacebook": true exactly when it holds 1.
  static bool IsFacebookLogInIsInUse();
  static void SetIsFacebookLogInIsInUse(bool value);
};

}  // namespace corvanta
