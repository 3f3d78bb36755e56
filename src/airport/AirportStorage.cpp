/*
 * Sends each read and write to the player record if it is initialised at that moment, otherwise to
 * the device preferences. Nothing here copies values between the two, so a write before the record
 * is ready and a read after it go to different stores.
 */
#include "airport/AirportStorage.h"

#include "persistence/PData.h"
#include "platform/Preferences.h"

namespace corvanta {

std::string AirportStorage::GetString(std::string_view key) {
  if (PData::IsInited()) return PData::GetString(key);
  return CurrentPreferences().GetString(key);
}

void AirportStorage::SetString(std::string_view key, std::string_view value) {
  if (PData::IsInited()) {
    PData::SetString(key, value);
  } else {
    CurrentPreferences().SetString(key, value);
  }
}

std::int32_t AirportStorage::GetInt(std::string_view key, std::int32_t defaultValue) {
  if (PData::IsInited()) return PData::GetInt(key, defaultValue);
  return CurrentPreferences().GetInt(key, defaultValue);
}

void AirportStorage::SetInt(std::string_view key, std::int32_t value) {
  if (PData::IsInited()) {
    PData::SetInt(key, value);
  } else {
    CurrentPreferences().SetInt(key, value);
  }
}

}  // namespace corvanta
