#pragma once
// Where the airport keeps its keys: in the player record once one is set, else in the device
// preferences under the same key (the airport can be shown before the record is ready).
// "LastAirportOpenTime" always lives in the device preferences.

#include <cstdint>
#include <string>
#include <string_view>

namespace corvanta {

class AirportStorage {
 public:
  static std::string GetString(std::string_view key);
  static void SetString(std::string_view key, std::string_view value);
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static void SetInt(std::string_view key, std::int32_t value);
};

}  // namespace corvanta
