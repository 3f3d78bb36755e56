#pragma once
// The consent flags in the device preferences ("PolicyAgreement", "FacebookDisabled"): integers,
// 1 for true, never part of the save file or the cloud record.

#include <string_view>

namespace corvanta {

class GDPRData {
 public:
  static constexpr std::string_view PolicyAgreement = "PolicyAgreement";
  static constexpr std::string_view FacebookDisabled = "FacebookDisabled";

  // The stored integer (default 0) equals 1.
  static bool GetBool(std::string_view key);
  static void SetBool(std::string_view key, bool value);
};

}  // namespace corvanta
