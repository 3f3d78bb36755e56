/*
 * Keeps a booster's state in stored records instead of in the object: the count in PData, the
 * active flag and end time in the current location's Boosters. ActivateBooster works out the end
 * time, stores it and then sets the flag, whose event tells listeners. The flag does not clear
 * itself when the time runs out; someone has to compare it with IsBoostActive.
 */
#include "core/GameBooster.h"


#include "core/Boosters.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/LevelData.h"
#include "engine/Time.h"
#include "persistence/NullReferenceError.h"
#include "persistence/PData.h"

namespace corvanta {

Boosters& GameBooster::LocationBoosters() {
  LevelData* record = GameManager::CurrentLevelData();
  if (record == nullptr) throw NullReferenceError("No location record is current: boosters belong to a location");
  return record->boosters;
}

std::int32_t GameBooster::Count() const { return PData::GetInt(CountKey()); }
void GameBooster::SetCount(std::int32_t value) { PData::SetInt(CountKey(), value); }

bool GameBooster::IsActive() const { return LocationBoosters().GetBool(ActiveKey()); }

void GameBooster::SetIsActive(bool value) {
  LocationBoosters().SetBool(ActiveKey(), value);
  OnActiveStatusChangeEvent.Raise(*this, value);
}

DateTime GameBooster::EndOfBoosterWorkTime() {
  Boosters& record = LocationBoosters();
  if (record.HasKey(EndTimeKey())) {
    if (auto parsed = DateTime::TryParse(record.GetString(EndTimeKey()))) return *parsed;
  }
  DateTime now = Time::Now();
  SetEndOfBoosterWorkTime(now);
  return now;
}

void GameBooster::SetEndOfBoosterWorkTime(DateTime value) { LocationBoosters().SetString(EndTimeKey(), value.ToString()); }

bool GameBooster::IsBoostActive() { return EndOfBoosterWorkTime() > Time::Now(); }

TimeSpan GameBooster::Duration() const {
  // Seconds win when both are set: 45 seconds and 10 minutes give 45 seconds.
  return useTimeSec != 0 ? TimeSpan::FromSeconds(useTimeSec) : TimeSpan::FromMinutes(useTimeMins);
}

void GameBooster::ActivateBooster() {
  const DateTime now = Time::Now();
  // A running booster is extended: 20 minutes left plus 30 gives 50. A free one is held to 8 hours
  // from now, so 7 hours left plus 2 gives 8.
  DateTime end = (IsActive() ? EndOfBoosterWorkTime() : now) + Duration();
  if (isNotForSale) {
    const DateTime cap = now.AddHours(FreeBoosterMaxHours);
    if (end > cap) end = cap;
  } else {
    SetCount(Count() - 1);
  }
  SetEndOfBoosterWorkTime(end);
  GameServices::Current().logCustomEvent("Use booster", Name());
  // Comes last because it raises the event, and listeners should find the new end time stored.
  SetIsActive(true);
}

void GameBooster::ResetBooster() {
  SetIsActive(false);
  SetEndOfBoosterWorkTime(Time::Now());
}

}  // namespace corvanta
