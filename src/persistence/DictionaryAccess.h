#pragma once
// Typed reads and writes on a text dictionary, shared by the player record and the DataWorker
// sub-records so both encode values the same way.

#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/PlayerDictionary.h"

namespace corvanta::detail {

// Nullptr when the key is missing.
const std::string* FindValue(const PlayerDictionary& data, std::string_view key);
// Whether the dictionary changed (false when the key already held exactly that value).
bool StoreValue(PlayerDictionary& data, std::string_view key, std::string_view value);

std::int32_t ReadInt(const PlayerDictionary& data, std::string_view key, std::int32_t defaultValue);
float ReadFloat(const PlayerDictionary& data, std::string_view key, float defaultValue);
double ReadDouble(const PlayerDictionary& data, std::string_view key, double defaultValue);
std::string ReadString(const PlayerDictionary& data, std::string_view key, std::string_view defaultValue);

}  // namespace corvanta::detail
