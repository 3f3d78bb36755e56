/*
 * Holds one record's pairs behind a shared pointer and gives them a new revision number whenever
 * they change. Reads and writes go through the dictionary helpers, which convert between text and
 * numbers. Storage holders compare revisions to see whether a save is due, so a new mutating
 * method must renew the revision too.
 */
#include "persistence/PlayerDataContainer.h"

#include <atomic>

#include "persistence/DictionaryAccess.h"
#include "persistence/NullReferenceError.h"
#include "persistence/StoredValueFormat.h"

namespace corvanta {

PlayerDataContainer::PlayerDataContainer() : data_(std::make_shared<PlayerDictionary>()), revision_(NextRevision()) {}

PlayerDataContainer::PlayerDataContainer(PlayerDictionary data, DateTime saveDate)
    : data_(std::make_shared<PlayerDictionary>(std::move(data))), saveDate_(saveDate), revision_(NextRevision()) {}

std::int32_t PlayerDataContainer::GetInt(std::string_view key, std::int32_t defaultValue) const {
  return detail::ReadInt(*data_, key, defaultValue);
}
float PlayerDataContainer::GetFloat(std::string_view key, float defaultValue) const {
  return detail::ReadFloat(*data_, key, defaultValue);
}
std::string PlayerDataContainer::GetString(std::string_view key, std::string_view defaultValue) const {
  return detail::ReadString(*data_, key, defaultValue);
}
bool PlayerDataContainer::HasKey(std::string_view key) const { return detail::FindValue(*data_, key) != nullptr; }

std::uint64_t PlayerDataContainer::NextRevision() {
  // One count for every record of the process, so two records never show the same revision.
  static std::atomic<std::uint64_t> last{0};
  // fetch_add returns the count before the addition, so the first record gets 1 and 0 can stand
  // for "nothing stored yet". Relaxed order is enough because only uniqueness matters.
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void PlayerDataContainer::SetInt(std::string_view key, std::int32_t value) {
  // StoreValue reports whether the pair changed; writing the same value again keeps the revision.
  if (detail::StoreValue(*data_, key, stored::FromInt(value))) revision_ = NextRevision();
}
void PlayerDataContainer::SetFloat(std::string_view key, float value) {
  if (detail::StoreValue(*data_, key, stored::FromFloat(value))) revision_ = NextRevision();
}
void PlayerDataContainer::SetString(std::string_view key, std::string_view value) {
  if (detail::StoreValue(*data_, key, value)) revision_ = NextRevision();
}

void PlayerDataContainer::DeleteKey(std::string_view key) {
  detail::RequireKey(key);
  auto it = data_->find(key);
  // Deleting an absent key is no change and keeps the revision.
  if (it != data_->end()) {
    data_->erase(it);
    revision_ = NextRevision();
  }
}

// The save date stays, and the revision is renewed even if the record was already empty.
void PlayerDataContainer::DeleteAll() {
  data_ = std::make_shared<PlayerDictionary>();
  revision_ = NextRevision();
}

void PlayerDataContainer::SetData(std::shared_ptr<PlayerDictionary> data, DateTime saveDate) {
  // Tested before any member is assigned, so a throw leaves the record as it was.
  if (!data) throw NullReferenceError("Data can't be null");
  data_ = std::move(data);
  saveDate_ = saveDate;
  revision_ = NextRevision();
}

void PlayerDataContainer::SetData(PlayerDictionary data, DateTime saveDate) {
  SetData(std::make_shared<PlayerDictionary>(std::move(data)), saveDate);
}

}  // namespace corvanta
