/*
 * Judges finished lab runs against the pacing limits and returns the problems as sentences. Each
 * run's milestones go through `within`, which ends in silence, a problem, or a skipped check; its
 * early waits are compared directly with that run's own `firstTimer`. Flags set in the loop reveal
 * afterwards which checks had no player to judge.
 */
#include "lab/BalanceChecks.h"

#include <algorithm>

#include "lab/IdleStrategy.h"
#include "lab/ManagerFirstStrategy.h"
#include "lab/MilestoneTable.h"
#include "lab/TappingStrategy.h"

namespace corvanta {

std::vector<std::string> CheckBalance(const std::vector<RunLog>& runs, const BalanceLimits& limits,
                                      std::vector<std::string>* skipped) {
  std::vector<std::string> problems;
  auto skip = [&](const std::string& what) {
    // Several runs can skip the same check, so a repeated sentence is dropped; a null `skipped`
    // discards them all.
    if (skipped != nullptr && std::find(skipped->begin(), skipped->end(), what) == skipped->end()) skipped->push_back(what);
  };
  // A milestone wanted within `limit`: met, missed, or not told by a run that stopped before it.
  auto within = [&](const RunLog& run, const std::string& key, double limit, const std::string& what) {
    const Milestone* m = run.Find(key);
    if (m != nullptr && m->time <= limit) return;
    // Strictly less: with a limit of 600 s and no milestone, a run that ended at 500 s is skipped,
    // but one that ended at 600 s had its full chance and is a problem.
    if (m == nullptr && run.ended < limit) {
      skip(what + " within " + FormatGameTime(limit) + " for the " + run.strategy + " player: the run ended at " +
           FormatGameTime(run.ended));
      return;
    }
    problems.push_back("the " + run.strategy + " player has " + what + " " +
                       (m != nullptr ? "after " + FormatGameTime(m->time) : std::string("never")) + ", wanted within " +
                       FormatGameTime(limit));
  };
  bool sawTapping = false, sawActive = false;
  for (const RunLog& run : runs) {
    const bool tapping = run.strategy == TappingStrategy::StrategyName;
    const bool active = tapping || run.strategy == ManagerFirstStrategy::StrategyName;
    if (tapping) {
      sawTapping = true;
      within(run, LineKey(0, 0, 5), limits.line5Seconds, "line 5");
    }
    if (!active) continue;
    sawActive = true;
    within(run, LocationKey(1), limits.secondLocationSeconds, "the second location");
    // The first stretch: until line 11 is bought (or the run ends before it).
    const Milestone* end = run.Find(LineKey(0, 0, 11));
    const double until = end != nullptr ? end->time : run.ended;
    for (const Wait& w : run.waits) {
      if (w.start >= until || w.location != 0 || w.seconds <= run.firstTimer) continue;
      problems.push_back("the " + run.strategy + " player waits " + FormatGameTime(w.seconds) + " from " + FormatGameTime(w.start) +
                         " (with " + std::to_string(w.linesBought) + " lines) for " + w.endedBy + ", longer than the " +
                         FormatGameTime(run.firstTimer) + " the design puts in the way");
    }
  }
  if (!sawTapping) skip("line 5: the tapping player did not play");
  if (!sawActive) skip("the second location and the early waits: no active player played");
  return problems;
}

}  // namespace corvanta
