/*
 * Answers getPlayerData with the whole stored record or the value of one key. A key that names a
 * location is first looked up in the live level data and falls back to the store, so it normally
 * gives an object instead of stored text.
 */
#include "driver/PlayerDataDriverCommands.h"

#include <string>

#include "core/LevelDataHolder.h"
#include "driverapi/DriverCommandRegistry.h"
#include "persistence/PData.h"
#include "persistence/StorageKeys.h"

namespace corvanta {

namespace {

constexpr std::string_view LocationPrefix = keys::LocationLevelJsonPrefix;

// A location record is read from the live holder, so a script sees the factory as it stands now,
// not as it stood at the last save.
std::optional<DriverJson> LiveLocationRecord(std::string_view key) {
  if (key.substr(0, LocationPrefix.size()) != LocationPrefix || !LevelDataHolder::IsInited()) return std::nullopt;
  const std::string digits(key.substr(LocationPrefix.size()));
  // The limit of two digits keeps std::stoi in range, and the digit test refuses signs and spaces.
  if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const int index = std::stoi(digits);
  if (index >= LevelDataHolder::LocationCount) return std::nullopt;
  // With exceptions off, unreadable JSON comes back as a discarded value, and GetPlayerData then
  // turns to the store.
  return DriverJson::parse(LevelDataHolder::GetLevelData(index).ToJson(), nullptr, false);
}

DriverJson GetPlayerData(const DriverRequest& request) {
  if (!PData::IsInited())
    throw DriverError(DriverErrorType::couldNotPerformOperation, "the player record is not loaded yet");
  std::optional<std::string> key = request.OptionalString("key");
  if (!key) {
    DriverJson all = DriverJson::object();
    // Here location records come from the store too, not from the live holder.
    for (const auto& [name, value] : PData::Data()) all[name] = value;
    return all;
  }
  if (auto live = LiveLocationRecord(*key); live && !live->is_discarded()) return *live;
  if (!PData::HasKey(*key)) throw DriverError(DriverErrorType::propertyNotFound, "the player record has no key \"" + *key + "\"");
  return PData::GetString(*key);
}

}  // namespace

void RegisterPlayerDataDriverCommands() { DriverCommandRegistry::Current().Register("getPlayerData", GetPlayerData); }

}  // namespace corvanta
