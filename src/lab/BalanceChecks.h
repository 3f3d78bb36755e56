#pragma once
// What a good game needs of its pacing, checked on the runs of the lab (the same design data the
// runs played): the tapping player has line 5 within ten minutes; an active player owns the second
// location within two days; and while the first stretch of lines is bought (up to line 10 of the
// first location), no player who is there waits longer than the longest timer the design itself
// puts in the way by then: the first blocked line's unlock wait (each run tells it, from the
// design data it played).

#include <string>
#include <vector>

#include "lab/RunLog.h"

namespace corvanta {

struct BalanceLimits {
  double line5Seconds = 10 * 60;
  double secondLocationSeconds = 2 * 86400.0;
};

// Problems found, one line each; a check the runs cannot tell (too short a span, a strategy not
// played) is left out and named in `skipped`.
std::vector<std::string> CheckBalance(const std::vector<RunLog>& runs, const BalanceLimits& limits,
                                      std::vector<std::string>* skipped = nullptr);

}  // namespace corvanta
