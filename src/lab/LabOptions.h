#pragma once
// The lab program's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lab/Strategy.h"

namespace corvanta {

struct LabOptions {
  std::vector<std::string> strategies;  // empty: every strategy
  double span = 14 * 86400.0;
  double frameSeconds = 0.1;
  std::uint64_t seed = 1;
  std::string assets;                   // empty: the game's own
  std::vector<std::string> compare;     // two folders, or none
  std::string out = "lab-out";
  int jobs = 0;                         // 0: one per core
  bool check = false;
  bool curves = true;
  bool curvesRequired = false;           // --curves: a failed drawing is a failure of the run
  std::string plotScript;               // empty: the source tree's tools/lab_curves.py
  bool quiet = false;
  bool trace = false;
  std::string until;
  bool gameLog = false;
  StrategySettings settings;

  // Reads the command line; nullopt when the program should end at once with `exitCode` (help,
  // or a bad option, with the message printed).
  static std::optional<LabOptions> Parse(int argc, const char* const* argv, int* exitCode);
};

// "14d", "36h", "90m", "45s" or plain seconds; nullopt for anything else or a span of 0 or less.
std::optional<double> ParseSpan(const std::string& text);

}  // namespace corvanta
