#pragma once
// A text dictionary used as a nested sub-record inside a location record; it travels in that
// record's JSON as an object member "data" holding the pairs. Same encodings as the player record.

#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/PlayerDictionary.h"

namespace corvanta {

class DataWorker {
 public:
  // Public: the location record's JSON reads and writes it directly.
  PlayerDictionary data;

  // Every operation throws NullReferenceError("Key can't be null") for a null key.
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  // The default when the value is missing or does not parse.
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  // The default when the value is missing, empty or does not parse.
  double GetDouble(std::string_view key, double defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  // True only when the stored integer is exactly 1.
  bool GetBool(std::string_view key) const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetDouble(std::string_view key, double value);
  void SetString(std::string_view key, std::string_view value);
  void SetBool(std::string_view key, bool val);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  bool operator==(const DataWorker&) const = default;
};

}  // namespace corvanta
