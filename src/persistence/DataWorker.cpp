/*
 * Keeps a location's sub-record as text pairs and converts typed values at each read or write. The
 * typed getters and setters go through the detail helpers, which reject a null key and do the
 * lookup, so values are encoded as in the player record. The bool pair is built on the int pair.
 */
#include "persistence/DataWorker.h"

#include "persistence/DictionaryAccess.h"
#include "persistence/NullReferenceError.h"
#include "persistence/StoredValueFormat.h"

namespace corvanta {

std::int32_t DataWorker::GetInt(std::string_view key, std::int32_t defaultValue) const {
  return detail::ReadInt(data, key, defaultValue);
}
float DataWorker::GetFloat(std::string_view key, float defaultValue) const {
  return detail::ReadFloat(data, key, defaultValue);
}
double DataWorker::GetDouble(std::string_view key, double defaultValue) const {
  return detail::ReadDouble(data, key, defaultValue);
}
std::string DataWorker::GetString(std::string_view key, std::string_view defaultValue) const {
  return detail::ReadString(data, key, defaultValue);
}
// Only a stored 1 is true: a missing key reads as 0 and gives false, and so does a stored 2, which
// PData::GetBool would count as true.
bool DataWorker::GetBool(std::string_view key) const { return GetInt(key) == 1; }
bool DataWorker::HasKey(std::string_view key) const { return detail::FindValue(data, key) != nullptr; }

void DataWorker::SetInt(std::string_view key, std::int32_t value) {
  detail::StoreValue(data, key, stored::FromInt(value));
}
void DataWorker::SetFloat(std::string_view key, float value) {
  detail::StoreValue(data, key, stored::FromFloat(value));
}
void DataWorker::SetDouble(std::string_view key, double value) {
  detail::StoreValue(data, key, stored::FromDouble(value));
}
void DataWorker::SetString(std::string_view key, std::string_view value) {
  detail::StoreValue(data, key, value);
}
void DataWorker::SetBool(std::string_view key, bool val) { SetInt(key, val ? 1 : 0); }

void DataWorker::DeleteKey(std::string_view key) {
  // This method calls find itself instead of FindValue, so it has to check for a null key on its
  // own. Deleting a missing key does nothing.
  detail::RequireKey(key);
  auto it = data.find(key);
  if (it != data.end()) data.erase(it);
}

void DataWorker::DeleteAll() { data = PlayerDictionary(); }

}  // namespace corvanta
