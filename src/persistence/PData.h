#pragma once
// The static facade over the current player record: typed reads and writes by key, save now and
// delete everything. The state belongs to the current Runtime.
//
// Until the save orchestration has chosen a record, every typed operation throws
// NullReferenceError("PlayerDataContainer has not set currectly"); a null key throws
// NullReferenceError("Key can't be null").

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "persistence/ISaveLoadManager.h"
#include "persistence/PlayerDataContainer.h"
#include "persistence/PlayerDictionary.h"

namespace corvanta {

class PData {
 public:
  static constexpr const char* NotSetMessage = "PlayerDataContainer has not set currectly";

  static bool IsInited();
  // The current record's dictionary.
  static const PlayerDictionary& Data();
  // The current record itself (null when none is set).
  static const std::shared_ptr<PlayerDataContainer>& DataContainer();

  // A null container makes IsInited false again (a reload in progress).
  static void SetDataContainer(std::shared_ptr<PlayerDataContainer> dataContainer);
  static void SetDataManager(ISaveLoadManager* slManager);
  static ISaveLoadManager* DataManager();
  static bool IsSaving();

  static std::int32_t GetInt(std::string_view saveTag, std::int32_t defaultValue = 0);
  static void SetInt(std::string_view saveTag, std::int32_t value);
  static float GetFloat(std::string_view saveTag, float defaultValue = 0);
  static void SetFloat(std::string_view saveTag, float value);
  // Empty when the key is missing.
  static std::string GetString(std::string_view tag);
  static void SetString(std::string_view tag, std::string_view toString);
  // True when the stored integer is greater than 0.
  static bool GetBool(std::string_view saveTag);
  static void SetBool(std::string_view saveTag, bool value);
  // 0 when the value is missing, empty or does not parse.
  static double GetDouble(std::string_view tag);
  static void SetDouble(std::string_view controllerSaveTag, double value);
  // The current local time when the value is missing or does not parse.
  static DateTime GetDateTime(std::string_view tag);
  static void SetDateTime(std::string_view tag, DateTime dateTime);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);

  // Empties the current record.
  static void FreeDataContainer();
  // Asks the save orchestrator to wipe the record and save it to every storage; a failing save is
  // logged and play goes on.
  static void DeleteAll();
  // Asks the save orchestrator for a full save. A save requested while one runs is dropped; a
  // failing save is logged and play goes on.
  static void Save();
};

}  // namespace corvanta
