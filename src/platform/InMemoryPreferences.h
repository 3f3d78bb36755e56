#pragma once
// Preferences kept in memory only: the store of tests and of a game started without a data directory.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/Preferences.h"

namespace corvanta {

class InMemoryPreferences : public Preferences {
 public:
  // An entry is an integer or a text; a read of the other type gives the default.
  using Value = std::variant<std::int32_t, std::string>;
  using Entries = std::map<std::string, Value, std::less<>>;

  InMemoryPreferences() = default;
  explicit InMemoryPreferences(Entries entries) : entries_(std::move(entries)) {}

  bool HasKey(std::string_view key) const override;
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  std::map<std::string, std::string> Snapshot() const override;
  void BeginChanges() override { ++batchDepth_; }
  void EndChanges() override;

  const Entries& AllEntries() const { return entries_; }

 protected:
  // Called after every change that altered an entry (not for writes of the value already stored);
  // inside a batch, once when the outermost batch ends, if anything changed.
  virtual void OnChanged() {}

 private:
  void Changed();

  Entries entries_;
  int batchDepth_ = 0;
  bool changedInBatch_ = false;
};

}  // namespace corvanta
