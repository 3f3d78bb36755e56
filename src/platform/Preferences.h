#pragma once
// The device's persistent key-value preferences: integers and texts by key, never part of the save
// file or the cloud record.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace corvanta {

class Preferences {
 public:
  virtual ~Preferences() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Every entry as text (integers in decimal), for the driver's getPrefs.
  virtual std::map<std::string, std::string> Snapshot() const = 0;

  // Changes between BeginChanges and the matching EndChanges are stored together, once, at the end
  // (a store that writes a file writes it once). Pairs nest; use PreferencesChangeBatch.
  virtual void BeginChanges() {}
  virtual void EndChanges() {}
};

// Groups the changes of its lifetime into one store of the preferences.
class PreferencesChangeBatch {
 public:
  explicit PreferencesChangeBatch(Preferences& prefs) : prefs_(prefs) { prefs_.BeginChanges(); }
  ~PreferencesChangeBatch() { prefs_.EndChanges(); }
  PreferencesChangeBatch(const PreferencesChangeBatch&) = delete;
  PreferencesChangeBatch& operator=(const PreferencesChangeBatch&) = delete;

 private:
  Preferences& prefs_;
};

// The preferences of the current runtime (set up by the program or test that made the runtime).
// Without a configured store this is an in-memory store, so game code never needs a null check.
Preferences& CurrentPreferences();

// Makes `store` the current runtime's preferences; the runtime owns it from then on. A null store
// goes back to the runtime's in-memory one.
void SetCurrentPreferences(std::unique_ptr<Preferences> store);

}  // namespace corvanta
