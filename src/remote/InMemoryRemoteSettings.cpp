/*
 * Keeps the remote texts in a map and makes one such map the settings of the current Runtime.
 * Loading runs in layers: the defaults fill the map, MergeJson overlays the local file, and
 * SetCurrentRemoteSettings stores the result in the runtime's slot, from where
 * CurrentRemoteSettings hands it to readers. A bad file still ends in an installed map of
 * defaults, so a failure is reported without leaving the game without settings.
 */
#include "remote/InMemoryRemoteSettings.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "base/AtomicFile.h"
#include "engine/Runtime.h"
#include "platform/DataDirectory.h"

namespace corvanta {

std::optional<std::string> InMemoryRemoteSettings::GetString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

// The lookup goes through find because the map's transparent comparison accepts a string_view
// there without building a std::string. Removing an absent key does nothing.
void InMemoryRemoteSettings::Remove(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

bool InMemoryRemoteSettings::MergeJson(std::string_view text, std::string* error) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    if (error) *error = "remote settings: expected a JSON object";
    return false;
  }
  // All members are checked before the first one is stored. With {"a":"1","b":2} the number stops
  // the merge here, so "a" is not stored either.
  for (const auto& [key, value] : doc.items()) {
    if (!value.is_string()) {
      if (error) *error = "remote settings: " + key + ": expected text";
      return false;
    }
  }
  for (const auto& [key, value] : doc.items()) values_[key] = value.get<std::string>();
  return true;
}

namespace {

struct RemoteSettingsState {
  std::shared_ptr<const IRemoteSettings> current;
};

}  // namespace

// The reference lasts only until other settings are installed, so callers should read from it and
// not keep it. The fallback map is constant and empty, so runtimes can share it.
const IRemoteSettings& CurrentRemoteSettings() {
  static const InMemoryRemoteSettings empty;
  auto& state = Runtime::Current().State<RemoteSettingsState>();
  return state.current ? *state.current : empty;
}

void SetCurrentRemoteSettings(std::shared_ptr<const IRemoteSettings> settings) {
  Runtime::Current().State<RemoteSettingsState>().current = std::move(settings);
}

std::shared_ptr<InMemoryRemoteSettings> LoadLocalRemoteSettings(const std::map<std::string, std::string>& defaults,
                                                                const std::filesystem::path& file,
                                                                std::string* error) {
  auto settings = std::make_shared<InMemoryRemoteSettings>(defaults);
  std::error_code ec;
  // A missing file is the normal case and no error: the defaults are returned and `error` stays
  // untouched.
  if (!std::filesystem::exists(file, ec)) return settings;
  // Only a regular file of a sane size: a FIFO or a device here must not hold up the start.
  std::string reason;
  std::optional<std::string> text = ReadWholeFile(file, &reason);
  if (!text || !settings->MergeJson(*text, &reason)) {
    if (error) *error = file.filename().string() + ": " + (reason.empty() ? "cannot be read" : reason);
  }
  return settings;
}

bool InstallLocalRemoteSettings(const std::map<std::string, std::string>& defaults, std::string* error) {
  std::string reason;
  std::shared_ptr<InMemoryRemoteSettings> settings;
  if (const DataDirectory* dir = DataDirectory::Current()) {
    settings = LoadLocalRemoteSettings(defaults, dir->Path() / LocalRemoteSettingsFileName, &reason);
  } else {
    settings = std::make_shared<InMemoryRemoteSettings>(defaults);
  }
  // Installed before the outcome is looked at, so even a false return leaves usable defaults in
  // place.
  SetCurrentRemoteSettings(settings);
  if (!reason.empty() && error) *error = reason;
  return reason.empty();
}

}  // namespace corvanta
