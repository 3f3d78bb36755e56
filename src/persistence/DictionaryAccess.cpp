/*
 * Looks up, converts and stores values in a text dictionary that the caller owns. The readers all
 * start at FindValue, which checks the key, and turn a missing entry into the caller's default;
 * writes meet in StoreValue.
 */
#include "persistence/DictionaryAccess.h"

#include "persistence/NullReferenceError.h"
#include "persistence/StoredValueFormat.h"

namespace corvanta::detail {

const std::string* FindValue(const PlayerDictionary& data, std::string_view key) {
  RequireKey(key);
  auto it = data.find(key);
  // The pointer leads into the dictionary, so it must not be kept past a change to that entry.
  return it == data.end() ? nullptr : &it->second;
}

bool StoreValue(PlayerDictionary& data, std::string_view key, std::string_view value) {
  RequireKey(key);
  auto it = data.find(key);
  if (it == data.end()) {
    data.emplace(std::string(key), std::string(value));
    return true;
  }
  // The comparison is on text, not on numbers: storing "01" over "1" counts as a change.
  if (it->second == value) return false;
  it->second.assign(value);
  return true;
}

std::int32_t ReadInt(const PlayerDictionary& data, std::string_view key, std::int32_t defaultValue) {
  const std::string* text = FindValue(data, key);
  if (text == nullptr) return defaultValue;
  return stored::ToInt(*text).value_or(defaultValue);
}

float ReadFloat(const PlayerDictionary& data, std::string_view key, float defaultValue) {
  const std::string* text = FindValue(data, key);
  if (text == nullptr) return defaultValue;
  return stored::ToFloat(*text).value_or(defaultValue);
}

double ReadDouble(const PlayerDictionary& data, std::string_view key, double defaultValue) {
  const std::string* text = FindValue(data, key);
  // An empty text gives the default here without reaching the converter; ReadInt and ReadFloat
  // hand it to theirs.
  if (text == nullptr || text->empty()) return defaultValue;
  return stored::ToDouble(*text).value_or(defaultValue);
}

std::string ReadString(const PlayerDictionary& data, std::string_view key, std::string_view defaultValue) {
  const std::string* text = FindValue(data, key);
  // A stored empty text is returned as it is; the default stands in only for a missing key.
  return text == nullptr ? std::string(defaultValue) : *text;
}

}  // namespace corvanta::detail
