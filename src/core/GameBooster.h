#pragma once
// A game booster: raises one production figure of the current location for a limited time. The
// inventory count is shared by all locations; the active flag and end time belong to the current
// location's Boosters record, so a booster runs in one location at a time.

#include <cstdint>
#include <string>

#include "base/DateTime.h"
#include "base/Event.h"
#include "core/BoosterType.h"
#include "core/Purchasable.h"
#include "persistence/StorageKeys.h"

namespace corvanta {

class Boosters;

class GameBooster : public Purchasable {
 public:
  // Design data, in declaration order of the asset.
  std::string boosterName;
  std::string boosterSaveName;
  std::string typeIcon;
  BoosterType type = BoosterType::CASH;
  BoosterQuality quality = BoosterQuality::COMMON;
  float boostAmount = 1;
  std::int32_t useTimeMins = 0;
  float useTimeSec = 0;
  std::int32_t hardPrice = 0;
  bool isMultiplier = true;
  bool isNotForSale = false;
  std::string adsBoosterDescription;
  std::string adsBoosterUISprite;
  std::string adsBoosterShineSprite;
  std::string adsCircleSprite;
  std::string adsCircleBgSprite;

  static constexpr double FreeBoosterMaxHours = 8;

  Event<GameBooster&, bool> OnActiveStatusChangeEvent;

  // "GameBoosterCount" + save name in the player record.
  std::int32_t Count() const override;
  void SetCount(std::int32_t value) override;
  void AddBooster(std::int32_t count) { SetCount(Count() + count); }

  // "GameBoosterActive" + save name in the current location's Boosters record.
  bool IsActive() const;
  void SetIsActive(bool value);
  // "EndOfBoosterWorkTime" + save name; a missing or unreadable value stores now and returns it.
  DateTime EndOfBoosterWorkTime();
  void SetEndOfBoosterWorkTime(DateTime value);
  // The end time lies in the future.
  bool IsBoostActive();
  // The duration of one activation.
  TimeSpan Duration() const;

  void ActivateBooster();
  void DeactivateBooster() { SetIsActive(false); }
  void ResetBooster();

  const std::string& Name() const { return boosterName; }
  const std::string& SaveName() const { return boosterSaveName; }
  bool IsMultiplier() const { return isMultiplier; }
  bool IsNotForSale() const { return isNotForSale; }
  BoosterQuality Quality() const { return quality; }
  BoosterType Type() const { return type; }
  float BoostAmount() const { return boostAmount; }
  std::int32_t UseMins() const { return useTimeMins; }
  std::int32_t HardPrice() const { return hardPrice; }

  std::string CountKey() const { return keys::GameBoosterCount(boosterSaveName); }
  std::string ActiveKey() const { return keys::GameBoosterActive(boosterSaveName); }
  std::string EndTimeKey() const { return keys::EndOfBoosterWorkTime(boosterSaveName); }

 private:
  // The Boosters record of the location being played (GameManager::CurrentLevelData()).
  static Boosters& LocationBoosters();
};

}  // namespace corvanta
