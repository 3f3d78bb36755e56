#pragma once
// Running strategies: one run in this process, or many, each in a child process of its own so they
// play side by side on the machine's cores (a game owns its process's runtime while it plays).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "balance/RunLog.h"
#include "balance/Strategy.h"

namespace corvanta {

struct RunRequest {
  std::string strategy;
  std::filesystem::path assets;
  std::uint64_t seed = 1;
  double span = 14 * 86400.0;
  double frameSeconds = 0.1;
  StrategySettings settings;
  std::string until;      // a milestone key that ends the run early ("location1"); empty: none
  bool trace = false;     // every purchase and refusal to standard error
  bool gameLog = false;   // the game's own log to standard error
};

// Plays one run here. Throws std::runtime_error for an unknown strategy or a game that cannot start.
RunLog PlayRun(const RunRequest& request);

// Plays every request, at most `jobs` at a time, each in a child process; the logs come back in
// the order of the requests. Throws std::runtime_error naming the run that failed.
std::vector<RunLog> PlayRuns(const std::vector<RunRequest>& requests, int jobs);

}  // namespace corvanta
