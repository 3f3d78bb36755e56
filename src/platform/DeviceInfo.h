#pragma once
// What the game asks about the device: its unique identifier, its advertising identifier, the
// device's id at the attribution service, and whether the network can be reached. The identifiers
// are made once (random) and kept in the device preferences, so they stay the same across runs.

#include <string>
#include <string_view>

namespace corvanta {

enum class NetworkReachability { Unreachable = 0, MobileData = 1, LocalNetwork = 2 };

std::string_view NetworkReachabilityName(NetworkReachability reachability);

class DeviceInfo {
 public:
  // Device preference keys of the identifiers.
  static constexpr std::string_view UniqueIdentifierKey = "DeviceUniqueIdentifier";
  static constexpr std::string_view AdvertisingIdentifierKey = "DeviceAdvertisingIdentifier";
  static constexpr std::string_view AttributionIdKey = "DeviceAttributionId";

  // 32 lower-case hexadecimal digits.
  static std::string UniqueIdentifier();
  // The 8-4-4-4-12 form of hexadecimal digits.
  static std::string AdvertisingIdentifier();
  // Digits and a dash, as the attribution service's ids read ("1700000000000-1234567890123456789").
  static std::string AttributionDeviceId();
  // From the HTTP layer: a desktop reaches the network through its local network or not at all.
  static NetworkReachability InternetReachability();
};

}  // namespace corvanta
