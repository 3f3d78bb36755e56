#pragma once
// The desktop program's command line: the options both programs share, plus the window's own.

#include <optional>
#include <string>
#include <vector>

#include "driver/ProgramOptions.h"

namespace corvanta {

struct DesktopOptions : ProgramOptions {
  // Below this the game's texts would be too small to read: the window never gets smaller.
  static constexpr int MinimumWindowWidth = 320;
  static constexpr int MinimumWindowHeight = 560;

  int windowWidth = 540;
  int windowHeight = 960;
  bool software = false;  // the software renderer even when a GPU one exists
  bool vsync = true;
  bool mute = false;

  static std::string Usage();
  // nullopt with a message naming the option on a bad command line.
  static std::optional<DesktopOptions> Parse(const std::vector<std::string>& args, std::string* error);
};

}  // namespace corvanta
