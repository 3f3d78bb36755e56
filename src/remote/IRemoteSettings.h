#pragma once
// The remote configuration service as the game sees it: the latest fetched texts by key. Fetching
// happens behind this interface (a file in the data directory, a server); the game only reads.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace corvanta {

class IRemoteSettings {
 public:
  virtual ~IRemoteSettings() = default;
  // The latest value of `key`, or nullopt when the service has none (not fetched, not set).
  virtual std::optional<std::string> GetString(std::string_view key) const = 0;
};

// The current game's remote settings (a Runtime slot). With none installed every key is absent.
const IRemoteSettings& CurrentRemoteSettings();
void SetCurrentRemoteSettings(std::shared_ptr<const IRemoteSettings> settings);

}  // namespace corvanta
