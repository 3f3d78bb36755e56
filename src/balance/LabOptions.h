#pragma once
// The lab program's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "balance/Strategy.h"

namespace corvanta {

struct LabOptions {
  std::vector<std::string> strategies;  // empty on the line: every strategy
  double span = 14 * 86400.0;
  double frameSeconds = 0.1;
  std::uint64_t seed = 1;
  std::string assets;                   // the game's own when not given
  std::vector<std::string> compare;     // two folders, or none
  std::string out = "lab-out";
  int jobs = 0;                         // 0: one per core
  bool check = false;
  bool curves = true;
  bool curvesRequired = false;          // --curves: a failed drawing is a failure of the run
  std::string plotScript;               // empty: the source tree's tools/lab_curves.py
  bool quiet = false;
  bool trace = false;
  std::string until;
  bool gameLog = false;
  bool help = false;
  StrategySettings settings;

  static std::string Usage();
  // nullopt with a message naming the option on a bad command line (`args` without the program's
  // name).
  static std::optional<LabOptions> Parse(const std::vector<std::string>& args, std::string* error);
};

// "14d", "36h", "90m", "45s" or plain seconds; nullopt for anything else or a span of 0 or less.
std::optional<double> ParseSpan(const std::string& text);

}  // namespace corvanta
