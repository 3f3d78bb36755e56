#pragma once
// The headless program's command line: the options both programs share, plus the frame length
// and the real-time pace.

#include <optional>
#include <string>
#include <vector>

#include "driver/ProgramOptions.h"

namespace corvanta {

struct HeadlessOptions : ProgramOptions {
  double frameSeconds = 1.0 / 60.0;
  bool realtime = false;

  static std::string Usage();
  // nullopt with a message naming the option on a bad command line.
  static std::optional<HeadlessOptions> Parse(const std::vector<std::string>& args, std::string* error);
};

}  // namespace corvanta
