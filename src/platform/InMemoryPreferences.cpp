/*
 * Keeps integers and texts in one ordered map and reports real changes through OnChanged. Writers
 * that alter nothing return early; the others call Changed, which reports at once or, inside a
 * batch, leaves a mark for EndChanges. Batches nest by a depth counter, so begin and end calls
 * must be paired.
 */
#include "platform/InMemoryPreferences.h"

namespace corvanta {

bool InMemoryPreferences::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

std::int32_t InMemoryPreferences::GetInt(std::string_view key, std::int32_t defaultValue) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  if (const auto* value = std::get_if<std::int32_t>(&it->second)) return *value;
  return defaultValue;
}

std::string InMemoryPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::string(defaultValue);
  if (const auto* value = std::get_if<std::string>(&it->second)) return *value;
  return std::string(defaultValue);
}

void InMemoryPreferences::SetInt(std::string_view key, std::int32_t value) {
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    // Type and value must both match to count as unchanged: writing the integer 5 over the text
    // "5" is a change.
    if (const auto* old = std::get_if<std::int32_t>(&it->second); old != nullptr && *old == value) return;
    it->second = value;
  } else {
    entries_.emplace(std::string(key), value);
  }
  Changed();
}

void InMemoryPreferences::SetString(std::string_view key, std::string_view value) {
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (const auto* old = std::get_if<std::string>(&it->second); old != nullptr && *old == value) return;
    it->second = std::string(value);
  } else {
    entries_.emplace(std::string(key), std::string(value));
  }
  Changed();
}

void InMemoryPreferences::DeleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  Changed();
}

void InMemoryPreferences::DeleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  Changed();
}

void InMemoryPreferences::Changed() {
  if (batchDepth_ > 0) {
    changedInBatch_ = true;
    return;
  }
  OnChanged();
}

void InMemoryPreferences::EndChanges() {
  // At depth 2 the first call only lowers it to 1; the second reaches 0 and goes on. A call at
  // depth 0 is ignored.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  if (!changedInBatch_) return;
  // Cleared before OnChanged runs, so a batch opened from there does not inherit the mark and
  // report again.
  changedInBatch_ = false;
  OnChanged();
}

std::map<std::string, std::string> InMemoryPreferences::Snapshot() const {
  std::map<std::string, std::string> out;
  for (const auto& [key, value] : entries_) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      // Integers become decimal text, so the integer 5 and the text "5" look alike in the result.
      out.emplace(key, std::to_string(*i));
    } else {
      out.emplace(key, std::get<std::string>(value));
    }
  }
  return out;
}

}  // namespace corvanta
