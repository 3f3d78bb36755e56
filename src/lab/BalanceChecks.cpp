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
    if (skipped != nullptr) skipped->push_back(what);
  };
  bool sawTapping = false, sawActive = false, secondLocationTold = false;
  const std::string line5 = LineKey(0, 0, 5);
  const std::string line11 = LineKey(0, 0, 11);
  for (const RunLog& run : runs) {
    const bool tapping = run.strategy == TappingStrategy::StrategyName;
    const bool active = tapping || run.strategy == ManagerFirstStrategy::StrategyName;
    if (tapping) {
      sawTapping = true;
      const Milestone* m = run.Find(line5);
      if (m == nullptr && run.span < limits.line5Seconds) {
        skip("line 5 within " + FormatGameTime(limits.line5Seconds) + ": the run is shorter");
      } else if (m == nullptr || m->time > limits.line5Seconds) {
        problems.push_back("the tapping player buys line 5 " + (m != nullptr ? "after " + FormatGameTime(m->time) : std::string("never")) +
                           ", wanted within " + FormatGameTime(limits.line5Seconds));
      }
    }
    if (active) {
      sawActive = true;
      const Milestone* m = run.Find(LocationKey(1));
      if (m == nullptr && run.span < limits.secondLocationSeconds) {
        if (!secondLocationTold) skip("the second location within " + FormatGameTime(limits.secondLocationSeconds) + ": the run is shorter");
        secondLocationTold = true;
      } else if (m == nullptr || m->time > limits.secondLocationSeconds) {
        problems.push_back("the " + run.strategy + " player owns the second location " +
                           (m != nullptr ? "after " + FormatGameTime(m->time) : std::string("never")) + ", wanted within " +
                           FormatGameTime(limits.secondLocationSeconds));
      }
      // The first stretch: until line 11 is bought (or the run ends before it).
      const Milestone* end = run.Find(line11);
      const double until = end != nullptr ? end->time : run.span;
      for (const Wait& w : run.waits) {
        if (w.start >= until || w.location != 0 || w.seconds <= run.firstTimer) continue;
        problems.push_back("the " + run.strategy + " player waits " + FormatGameTime(w.seconds) + " from " + FormatGameTime(w.start) +
                           " (with " + std::to_string(w.linesBought) + " lines) for " + w.endedBy + ", longer than the " +
                           FormatGameTime(run.firstTimer) + " the design puts in the way");
      }
    }
  }
  if (!sawTapping) skip("line 5 within " + FormatGameTime(limits.line5Seconds) + ": the tapping player did not play");
  if (!sawActive) skip("the second location and the early waits: no active player played");
  return problems;
}

}  // namespace corvanta
