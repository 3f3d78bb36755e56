#include "driver/LocationRecordDriverCommands.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/NumberFormat.h"
#include "core/LevelData.h"
#include "core/LevelDataHolder.h"
#include "driverapi/DriverCommandRegistry.h"
#include "engine/Time.h"
#include "persistence/PData.h"
#include "persistence/SaveLoadManager.h"
#include "persistence/StorageKeys.h"

namespace corvanta {

namespace {

constexpr std::string_view LocationPrefix = keys::LocationLevelJsonPrefix;

// The location a record key names ("LocationLevelJson_3" -> 3), or -1.
int LocationOfKey(std::string_view key) {
  if (key.substr(0, LocationPrefix.size()) != LocationPrefix) return -1;
  const std::string digits(key.substr(LocationPrefix.size()));
  if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  const int index = std::stoi(digits);
  return index < LevelDataHolder::LocationCount ? index : -1;
}

// Writes keys of the player record: texts as they are, numbers in the stored form, booleans as 1
// and 0; a location record may also be given as an object. Every entry is checked first, so a bad
// one changes nothing. A location record replaces the live one in place (the holder writes its
// records over the store at every save), and the local file is saved, so a restart or a new load
// of the loading scene plays the record as written.
DriverJson SetPlayerData(const DriverRequest& request) {
  if (!PData::IsInited())
    throw DriverError(DriverErrorType::couldNotPerformOperation, "the player record is not loaded yet");
  if (!request.Has("values") || !request.Body()["values"].is_object()) {
    DriverRequest::Fail("values", "must be an object of keys to texts, numbers, booleans or location records");
  }
  std::vector<std::pair<std::string, std::string>> writes;
  std::vector<std::pair<int, LevelData>> records;
  for (const auto& [key, value] : request.Body()["values"].items()) {
    std::string text;
    if (value.is_string()) {
      text = value.get<std::string>();
    } else if (value.is_boolean()) {
      text = value.get<bool>() ? "1" : "0";
    } else if (value.is_number_integer()) {
      text = value.is_number_unsigned() ? std::to_string(value.get<std::uint64_t>()) : std::to_string(value.get<std::int64_t>());
    } else if (value.is_number()) {
      text = fmt::RoundTrip(value.get<double>());
    } else if (value.is_object() && LocationOfKey(key) >= 0) {
      text = value.dump();
    } else {
      DriverRequest::Fail("values." + key, "must be a text, a number, a boolean or (for a location record) an object");
    }
    if (const int location = LocationOfKey(key); location >= 0) {
      std::string error;
      std::optional<LevelData> record = LevelData::FromJson(text, Time::Now(), &error);
      if (!record) DriverRequest::Fail("values." + key, "is not a readable location record: " + error);
      text = record->ToJson();
      records.emplace_back(location, std::move(*record));
    }
    writes.emplace_back(key, std::move(text));
  }
  DriverJson keys = DriverJson::array();
  for (const auto& [key, text] : writes) {
    PData::SetString(key, text);
    keys.push_back(key);
  }
  if (LevelDataHolder::IsInited()) {
    // Copied, not moved: the lines stay where a scene's holders point to them.
    for (const auto& [location, record] : records) LevelDataHolder::GetLevelData(location) = record;
  }
  if (SaveLoadManager* saves = SaveLoadManager::Instance()) saves->SaveLocalData();
  return {{"keys", keys}};
}

}  // namespace

void RegisterLocationRecordDriverCommands() { DriverCommandRegistry::Current().Register("setPlayerData", SetPlayerData); }

}  // namespace corvanta
