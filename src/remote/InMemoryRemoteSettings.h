#pragma once
// Remote settings held in memory: the defaults of the settings asset, overlaid by whatever a
// fetch (or a test, or the driver) has set.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "remote/IRemoteSettings.h"

namespace corvanta {

class InMemoryRemoteSettings final : public IRemoteSettings {
 public:
  InMemoryRemoteSettings() = default;
  explicit InMemoryRemoteSettings(const std::map<std::string, std::string>& values)
      : values_(values.begin(), values.end()) {}

  std::optional<std::string> GetString(std::string_view key) const override;
  void Set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
  void Remove(std::string_view key);

  // Overlays the string members of a JSON object text (a fetched answer or a local file).
  // Returns false and leaves the values unchanged when the text is not such an object.
  bool MergeJson(std::string_view text, std::string* error = nullptr);

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

// The local remote-settings service: the settings asset's defaults overlaid by the JSON object in
// "remote_settings.json" of the data directory when there is one. A damaged file is reported in
// `error` and leaves the defaults.
inline constexpr const char* LocalRemoteSettingsFileName = "remote_settings.json";
std::shared_ptr<InMemoryRemoteSettings> LoadLocalRemoteSettings(const std::map<std::string, std::string>& defaults,
                                                                const std::filesystem::path& file,
                                                                std::string* error = nullptr);
// Loads the local service for the current game (the settings asset's defaults, the data
// directory's file) and makes it current. Returns false with the reason when the file could not
// be used.
bool InstallLocalRemoteSettings(const std::map<std::string, std::string>& defaults, std::string* error = nullptr);

}  // namespace corvanta
