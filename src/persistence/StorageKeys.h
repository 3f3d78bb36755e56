#pragma once
// Every key the game stores: in the player record (local file and cloud), in the device
// preferences (never in the record), and in the DataWorker sub-records of each location record.
// Keys built from a prefix and a part have a function that joins them.

#include <string>
#include <string_view>

namespace corvanta::keys {

// --- Player record ---------------------------------------------------------------------------
inline constexpr std::string_view SoftCashPrefix = "softCash";  // + location soft-cash postfix
inline constexpr std::string_view HardCash = "hardCash";
inline constexpr std::string_view LastLocationIndex = "LastLocationIndex";
inline constexpr std::string_view IsLastLocationMap = "IsLastLocationMap";
inline constexpr std::string_view PlayerScore = "PlayerScore";
inline constexpr std::string_view PrestigeScore = "PrestigeScore";
inline constexpr std::string_view IsApplicationRated = "IsApplicationRated";
inline constexpr std::string_view IsMusicPlayOn = "IsMusicPlayOn";  // stored inverted: 1 = music off
inline constexpr std::string_view IsEffectsOn = "IsEffectsOn";      // stored inverted: 1 = effects off
inline constexpr std::string_view IsTutorialDone = "IsTutorialDone3";
inline constexpr std::string_view IsAdsTutorialDone = "IsAdsTutorialDone3";
inline constexpr std::string_view IsComixDone = "IsComixDone";
inline constexpr std::string_view LocationLevelJsonPrefix = "LocationLevelJson_";  // + index 0..11
inline constexpr std::string_view Migration1 = "Migration_1";
inline constexpr std::string_view GameBoosterCountPrefix = "GameBoosterCount";  // + boosterSaveName
inline constexpr std::string_view IsScheduledNotification = "IsScheduledNotification";
inline constexpr std::string_view IsMapUnlocked = "IsMapUnlocked";
// The six airport keys live in the record once it is set, in the device preferences before.
inline constexpr std::string_view PilotsInGrid = "pilotsInGrid";
inline constexpr std::string_view PilotsInGridTypes = "pilotsInGridTypes";
inline constexpr std::string_view PilotsInStackCount = "pilotsInStackCount";
inline constexpr std::string_view AirportExpeditionJson = "AirportExpeditionJson";
inline constexpr std::string_view AirportExpeditionsRewardsJson = "AirportExpeditionsRewardsJson";
inline constexpr std::string_view AirportCurrentRewardsJson = "AirportCurrentRewardsJson";

inline std::string SoftCash(std::string_view postfix) { return std::string(SoftCashPrefix).append(postfix); }
inline std::string LocationLevelJson(int index) {
  return std::string(LocationLevelJsonPrefix).append(std::to_string(index));
}
inline std::string GameBoosterCount(std::string_view boosterSaveName) {
  return std::string(GameBoosterCountPrefix).append(boosterSaveName);
}

// --- Legacy keys, read only by the one-time migration into location 0 ------------------------
inline constexpr std::string_view LegacyControllerLevelLinePrefix = "ControllerLevelLineController";     // int
inline constexpr std::string_view LegacyIsLineUnblockedPrefix = "IsLineUnblockedLineController";         // bool
inline constexpr std::string_view LegacyIsLineWaitingPrefix = "IsLineWaitingLineController";             // bool
inline constexpr std::string_view LegacyResourcesSiloPrefix = "ResourcesSiloLineController";             // double
inline constexpr std::string_view LegacyUnblockLineTimePrefix = "unblockLineTimeLineController";         // date
inline constexpr std::string_view LegacyBaseManagerSaveLinePrefix = "BaseManagerSaveLineController";     // text
inline constexpr std::string_view LegacyManagersStackCount = "ManagersStackCount";
inline constexpr std::string_view LegacyCurrentPrestigeLevel = "CurrentPrestigeLevel";
inline constexpr std::string_view LegacyControllerLevelTower = "ControllerLevelTowerController_1";
inline constexpr std::string_view LegacyControllerLevelLift = "ControllerLevelLiftController";
inline constexpr std::string_view LegacyManagersGridSave = "ManagersGridSave";
inline constexpr std::string_view LegacyBaseManagerSaveTower = "BaseManagerSaveTowerController_1";
inline constexpr std::string_view LegacyBaseManagerSaveLift = "BaseManagerSaveLiftController";

// A legacy per-line key: prefix + line number 1..30.
inline std::string LegacyLineKey(std::string_view prefix, int lineNumber) {
  return std::string(prefix).append(std::to_string(lineNumber));
}

// --- Device preferences ----------------------------------------------------------------------
inline constexpr std::string_view IsPlayerLoggedIntoFacebook = "IsPlayerLoggedIntoFacebook";
inline constexpr std::string_view FacebookDisabled = "FacebookDisabled";
inline constexpr std::string_view PolicyAgreement = "PolicyAgreement";
inline constexpr std::string_view DailyRewardsNum = "daily_rewards_num";
inline constexpr std::string_view RewardClaimed = "reward_claimed";
inline constexpr std::string_view RewardClaimedFirstTime = "reward_claimed_first_time";
inline constexpr std::string_view LastAirportOpenTime = "LastAirportOpenTime";
// The settings panel's reduced motion (1: nothing flies or shakes); a choice of the device's owner.
inline constexpr std::string_view ReducedMotion = "ReducedMotion";

// --- DataWorker sub-records of a location record ---------------------------------------------
// `boosters`
inline constexpr std::string_view FastBoostStop = "FastBoostStop";
inline constexpr std::string_view GameBoosterActivePrefix = "GameBoosterActive";        // + boosterSaveName
inline constexpr std::string_view EndOfBoosterWorkTimePrefix = "EndOfBoosterWorkTime";  // + boosterSaveName
// `achievements`: saveProgressTag + suffix
inline constexpr std::string_view AchievementSuffix = "_achievement";
inline constexpr std::string_view AchievementCurrentProgressSuffix = "_achievementCurrentProgress";

inline std::string GameBoosterActive(std::string_view boosterSaveName) {
  return std::string(GameBoosterActivePrefix).append(boosterSaveName);
}
inline std::string EndOfBoosterWorkTime(std::string_view boosterSaveName) {
  return std::string(EndOfBoosterWorkTimePrefix).append(boosterSaveName);
}
inline std::string Achievement(std::string_view saveProgressTag) {
  return std::string(saveProgressTag).append(AchievementSuffix);
}
inline std::string AchievementCurrentProgress(std::string_view saveProgressTag) {
  return std::string(saveProgressTag).append(AchievementCurrentProgressSuffix);
}
// saveProgressTag + "_achievementCurrentProgress_" + n
inline std::string AchievementCurrentProgress(std::string_view saveProgressTag, int n) {
  return AchievementCurrentProgress(saveProgressTag).append("_").append(std::to_string(n));
}

}  // namespace corvanta::keys
