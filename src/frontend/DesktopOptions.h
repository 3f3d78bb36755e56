#pragma once
// The desktop program's command line: the headless program's options that make sense with a
// window, plus the window's own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvanta {

struct DesktopOptions {
  // Below this the game's texts would be too small to read: the window never gets smaller.
  static constexpr int MinimumWindowWidth = 320;
  static constexpr int MinimumWindowHeight = 560;

  std::optional<std::string> scene;  // none: the game's first scene
  std::optional<std::string> dataDir;
  std::optional<std::uint16_t> driverPort;  // 0: any free port (printed on standard output)
  std::uint64_t seed = 0x5eed;
  int windowWidth = 540;
  int windowHeight = 960;
  bool software = false;  // the software renderer even when a GPU one exists
  bool vsync = true;
  bool mute = false;
  bool help = false;

  static const char* Usage();
  // "--name value" or "--name=value"; nullopt with a message naming the option on a bad line.
  static std::optional<DesktopOptions> Parse(const std::vector<std::string>& args, std::string* error);
};

}  // namespace corvanta
