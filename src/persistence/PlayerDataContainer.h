#pragma once
// One player record: the text dictionary and the date at which the storage it came from was saved.
// The dictionary is shared, not copied: a storage holder keeps the same dictionary as its record,
// and DeleteAll() swaps in a new one, so a holder that kept the old dictionary keeps the old pairs.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "persistence/PlayerDictionary.h"

namespace corvanta {

class PlayerDataContainer {
 public:
  // An empty record with the minimum date-time as save date.
  PlayerDataContainer();
  PlayerDataContainer(PlayerDictionary data, DateTime saveDate);

  const PlayerDictionary& Data() const { return *data_; }
  // The dictionary object itself, for holders that keep it alongside the record. Change it only
  // through the record, or Revision() does not see the change.
  const std::shared_ptr<PlayerDictionary>& SharedData() const { return data_; }
  DateTime SaveDate() const { return saveDate_; }
  // Changes whenever the pairs change (a write of the value a key already holds is no change), and
  // is never the same for two records: a holder that stored this revision has nothing new to store.
  std::uint64_t Revision() const { return revision_; }

  // Every keyed operation throws NullReferenceError("Key can't be null") for a null key.
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  // The default (empty) when the key is missing.
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  // Replaces the dictionary by a new empty one (the old object is dropped, not cleared).
  void DeleteAll();

  // Adopts the dictionary and its save date; a null dictionary throws NullReferenceError.
  void SetData(std::shared_ptr<PlayerDictionary> data, DateTime saveDate);
  void SetData(PlayerDictionary data, DateTime saveDate);

 private:
  static std::uint64_t NextRevision();

  std::shared_ptr<PlayerDictionary> data_;
  DateTime saveDate_;
  std::uint64_t revision_;
};

}  // namespace corvanta
