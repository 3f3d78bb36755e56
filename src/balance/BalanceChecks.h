#pragma once
// What a good game needs of its pacing, checked on the runs of the lab (the same design data the
// runs played): the tapping player has line 2 within three minutes, each of lines 3 to 5 within six
// minutes of the one before, and line 5 within ten minutes; an active player owns the second
// location within two days; while the first stretch of lines is bought (up to line 10 of the first
// location), no player who is there waits longer than the longest timer the design itself puts in
// the way by then: the first blocked line's unlock wait (each run tells it, from the design data it
// played). And in every location and prestige round an active player plays: each stretch of lines
// between two blocked lines comes more slowly than the stretch before; and in a location's first
// round, the line after a blocked one takes at least half as long as the line before the block (no
// rush of lines when a block opens).

#include <string>
#include <vector>

#include "balance/RunLog.h"

namespace corvanta {

struct BalanceLimits {
  double line5Seconds = 10 * 60;
  double secondLocationSeconds = 2 * 86400.0;
  double line2Seconds = 3 * 60;
  double earlyLineGapSeconds = 6 * 60;  // lines 3 to 5, each after the one before
  double rushShare = 0.5;               // the line after a block, of the line before it
};

// Problems found, one line each; a check the runs cannot tell (too short a span, a strategy not
// played) is left out and named in `skipped`.
std::vector<std::string> CheckBalance(const std::vector<RunLog>& runs, const BalanceLimits& limits,
                                      std::vector<std::string>* skipped = nullptr);

}  // namespace corvanta
