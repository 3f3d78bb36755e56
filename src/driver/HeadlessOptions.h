#pragma once
// The headless program's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvanta {

struct HeadlessOptions {
  std::optional<std::string> scene;  // none: the program's default scene
  std::optional<std::string> dataDir;
  std::optional<std::uint16_t> driverPort;  // 0: any free port (reported on standard output)
  std::uint64_t seed = 0x5eed;
  double frameSeconds = 1.0 / 60.0;
  bool realtime = false;
  bool help = false;

  static const char* Usage();
  // Options as "--name value" or "--name=value". nullopt with a message naming the option on a
  // bad command line.
  static std::optional<HeadlessOptions> Parse(const std::vector<std::string>& args, std::string* error);
};

}  // namespace corvanta
