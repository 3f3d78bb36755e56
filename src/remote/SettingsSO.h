#pragma once
// The settings asset: the game's shared constants and a few editor values. Filled from
// assets/settings.json by the design-data loader; a default-constructed asset holds the game's
// standard values (handy for tests that need no files).

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "persistence/StorageKeys.h"

namespace corvanta {

class SettingsSO {
 public:
  // Editor values.
  std::vector<std::string> mFloatPostfixes = DefaultFloatPostfixes();  // number-format suffixes
  double baseWorkTime = 3.0;  // seconds of one full load before boosters and managers
  std::vector<Color> itemsQualityColors;  // by BoosterQuality
  std::array<double, 4> softCurrencyBySecondDelimeters{6, 4, 3, 2};
  // What the remote keys read before the remote service has answered (empty when absent).
  std::map<std::string, std::string> remoteSettingsDefaults;

  // Constants.
  int secondsInDay = 86400;
  int maxLineLevel = 500;
  int maxLiftLevel = 1500;
  int maxShopLevel = 1500;
  int secondsToNextManager = 30;
  int secondsToNextPilot = 20;
  int maxManagersCountInStack = 5;
  int managersCountByAds = 10;
  int hardPriceBaseForLine = 2;
  int hardPriceBaseForShopAndLift = 10;
  int maxPilotsCountInStack = 10;
  int achievementMaxStarsCount = 3;
  double startPlayerSoftCash = 20.0;
  int maxAdsBoostTimeHours = 8;
  int TopPlayersCount = 100;
  int minLineLevelForPrestigeOpen = 15;
  int basePrestigePointsMultiplier = 60000;
  float fastBoostAdsTime = 30.0f;
  float fastBoostMaxIntervalTimer = 120.0f;
  float flyingBonusMaxIntervalTimer = 180.0f;
  // A bee pays this many loads of the last line, and the advert multiplies that.
  double flyingBonusIncomeMultiplier = 20;
  int flyingBonusAdsMultiplier = 5;
  bool logEnable = false;
  std::string comixFinishName{keys::IsComixDone};
  std::string tutorialFinishName{keys::IsTutorialDone};
  std::string tutorialAdsFinishName{keys::IsAdsTutorialDone};
  int leaderboardMaxTopPlayersCount = 15;
  int mapOpenLine = 3;
  std::string leaderboardName = "HighScoreTemp";  // backend statistic holding the leaderboard score

  static bool IsTestPlayer() { return false; }

  // "", "K", "M", "B", "T", then "aa", "ab", ... "zz": one suffix per power of 1000 up to the
  // largest double.
  static std::vector<std::string> DefaultFloatPostfixes();
  // Suffixes needed so that every finite double gets one: 1 + the powers of 1000 below DBL_MAX.
  static int RequiredFloatPostfixCount();

  bool operator==(const SettingsSO&) const = default;
};

}  // namespace corvanta
