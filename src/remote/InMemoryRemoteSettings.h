#pragma once
// Remote settings held in memory: the defaults of the settings asset, overlaid by whatever a
// fetch (or a test, or the driver) has set.

#include <map>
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

}  // namespace corvanta
