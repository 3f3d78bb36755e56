#include "remote/InMemoryRemoteSettings.h"

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"

namespace corvanta {

std::optional<std::string> InMemoryRemoteSettings::GetString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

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

const IRemoteSettings& CurrentRemoteSettings() {
  static const InMemoryRemoteSettings empty;
  auto& state = Runtime::Current().State<RemoteSettingsState>();
  return state.current ? *state.current : empty;
}

void SetCurrentRemoteSettings(std::shared_ptr<const IRemoteSettings> settings) {
  Runtime::Current().State<RemoteSettingsState>().current = std::move(settings);
}

}  // namespace corvanta
