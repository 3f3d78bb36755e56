#pragma once
// Most tests play on a device whose player has already accepted the privacy policy, so the game
// runs at once instead of waiting at the agreement. Tests of the agreement itself start without.

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace corvanta::testing_support {

inline constexpr const char* AcceptedPolicyPrefs = "{\"PolicyAgreement\": 1}\n";

// Into an existing data folder that has no preferences yet (a folder the program is to make
// itself is left alone).
inline void SeedAcceptedPolicy(const std::filesystem::path& dataDir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dataDir, ec) || std::filesystem::exists(dataDir / "prefs.json", ec)) return;
  std::ofstream(dataDir / "prefs.json") << AcceptedPolicyPrefs;
}

// The same for the "--data-dir" of a program's arguments.
inline void SeedAcceptedPolicy(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--data-dir") SeedAcceptedPolicy(std::filesystem::path(args[i + 1]));
}

}  // namespace corvanta::testing_support
