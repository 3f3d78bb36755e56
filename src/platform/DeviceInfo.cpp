/*
 * Makes the device's identifiers on first use and reports whether the network is reachable. Each
 * identifier goes through Kept, which pairs a format check with a generator and stores the result
 * in the preferences; the generators draw their digits from Hex.
 */
#include "platform/DeviceInfo.h"

#include <cstdint>
#include <random>

#include "platform/HttpClient.h"
#include "platform/Preferences.h"

namespace corvanta {

namespace {

// Identifiers are not game state: they come from the system's entropy, never from the game's
// seeded random source (two players with the same seed must not share a device id).
std::uint64_t Entropy() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// Yields four bits a digit, lowest first, so bits ending in 0x2f start the text with "f2". A
// 64-bit draw lasts 16 digits; Hex(32) therefore takes two.
std::string Hex(std::size_t digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  std::uint64_t bits = Entropy();
  int left = 16;
  for (std::size_t i = 0; i < digits; ++i) {
    if (left == 0) {
      bits = Entropy();
      left = 16;
    }
    out.push_back(kDigits[bits & 0xF]);
    bits >>= 4;
    --left;
  }
  return out;
}

// A stored text that fails the check is replaced and the new one saved. The check has to accept
// whatever make produces, or the identifier would change on every call.
template <typename Make>
std::string Kept(std::string_view key, bool (*valid)(std::string_view), Make make) {
  Preferences& preferences = CurrentPreferences();
  std::string value = preferences.GetString(key);
  if (!valid(value)) {
    value = make();
    preferences.SetString(key, value);
  }
  return value;
}

bool IsHexOfLength(std::string_view text, std::size_t length) {
  if (text.size() != length) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool ValidUnique(std::string_view text) { return IsHexOfLength(text, 32); }

// 36 characters are 32 digits and 4 dashes. The one comparison rejects both a missing dash and a
// dash in the wrong place.
bool ValidAdvertising(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash != (text[i] == '-')) return false;
    if (!dash && !IsHexOfLength(text.substr(i, 1), 1)) return false;
  }
  return true;
}

// Needs digits on both sides of exactly one dash: a second dash reaches the digit test and fails
// there. The generated form has 13 + 1 + 19 = 33 characters.
bool ValidAttribution(std::string_view text) {
  if (text.size() < 3 || text.size() > 40) return false;
  bool dash = false;
  for (char c : text) {
    if (c == '-' && !dash) dash = true;
    else if (c < '0' || c > '9') return false;
  }
  return dash && text.front() != '-' && text.back() != '-';
}

}  // namespace

std::string_view NetworkReachabilityName(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::Unreachable: return "Unreachable";
    case NetworkReachability::MobileData: return "MobileData";
    case NetworkReachability::LocalNetwork: return "LocalNetwork";
  }
  // Reached only by a value outside the enumeration.
  return "Unreachable";
}

std::string DeviceInfo::UniqueIdentifier() { return Kept(UniqueIdentifierKey, ValidUnique, [] { return Hex(32); }); }

std::string DeviceInfo::AdvertisingIdentifier() {
  return Kept(AdvertisingIdentifierKey, ValidAdvertising, [] {
    const std::string h = Hex(32);
    return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" + h.substr(20, 12);
  });
}

std::string DeviceInfo::AttributionDeviceId() {
  return Kept(AttributionIdKey, ValidAttribution, [] {
    std::string digits;
    // Folds each hexadecimal digit to a decimal one by its remainder: 'c' is 12 and gives '2'. The
    // digits 0 to 5 thus come up twice as often as 6 to 9.
    for (char c : Hex(32)) digits.push_back(static_cast<char>('0' + (c >= 'a' ? c - 'a' + 10 : c - '0') % 10));
    return digits.substr(0, 13) + "-" + digits.substr(13, 19);
  });
}

NetworkReachability DeviceInfo::InternetReachability() {
  return CurrentHttpClient().NetworkReachable() ? NetworkReachability::LocalNetwork : NetworkReachability::Unreachable;
}

}  // namespace corvanta
