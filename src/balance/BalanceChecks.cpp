#include "balance/BalanceChecks.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>

#include "balance/IdleStrategy.h"
#include "balance/ManagerFirstStrategy.h"
#include "balance/MilestoneTable.h"
#include "balance/TappingStrategy.h"

namespace corvanta {

namespace {

std::string RoundName(int location, int prestige) {
  return "loc " + std::to_string(location) + (prestige > 0 ? " P" + std::to_string(prestige) : std::string());
}

// The lines of each (location, prestige round) a run bought, with the time of each.
std::map<std::pair<int, int>, std::map<int, double>> LinesByRound(const RunLog& run) {
  std::map<std::pair<int, int>, std::map<int, double>> rounds;
  for (const Milestone& m : run.milestones) {
    int location = 0, prestige = 0, line = 0;
    if (std::sscanf(m.key.c_str(), "L%d.P%d.line%d", &location, &prestige, &line) == 3) rounds[{location, prestige}][line] = m.time;
  }
  return rounds;
}

// The order of one round's lines: stretches ever slower, no rush after a block.
void CheckLineOrder(const RunLog& run, int location, int prestige, const std::map<int, double>& reached,
                    const BalanceLimits& limits, std::vector<std::string>& problems) {
  auto gap = [&reached](int line) -> std::optional<double> {
    auto at = reached.find(line), before = reached.find(line - 1);
    if (at == reached.end() || before == reached.end()) return std::nullopt;
    return at->second - before->second;
  };
  const std::string who = "the " + run.strategy + " player, " + RoundName(location, prestige) + ": ";
  // The stretches between blocks: from the line after line 1 (or a block) to the line before the
  // next block (or the last line); only those bought whole are compared.
  std::vector<int> starts{1};
  starts.insert(starts.end(), run.blockedLines.begin(), run.blockedLines.end());
  std::optional<double> previousMean;
  int previousFirst = 0;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const int first = starts[i] + 1;
    const int last = i + 1 < starts.size() ? starts[i + 1] - 1 : run.lineCount;
    if (last < first) continue;
    double total = 0;
    bool whole = true;
    for (int line = first; line <= last && whole; ++line) {
      const std::optional<double> g = gap(line);
      whole = g.has_value();
      if (whole) total += *g;
    }
    if (!whole) break;
    const double mean = total / (last - first + 1);
    if (previousMean && mean <= *previousMean) {
      problems.push_back(who + "lines " + std::to_string(first) + "-" + std::to_string(last) + " come no slower (" +
                         FormatGameTime(mean) + " a line) than those from line " + std::to_string(previousFirst) + " (" +
                         FormatGameTime(*previousMean) + ")");
    }
    previousMean = mean;
    previousFirst = first;
  }
  // A replay after a prestige earns several times faster while the unlock timers stay as they are,
  // so the lines right after a block come at once there by design; the rush is a fault of a
  // location's first round only.
  if (prestige > 0) return;
  for (int block : run.blockedLines) {
    const std::optional<double> after = gap(block + 1), before = gap(block - 1);
    if (!after || !before || *after >= limits.rushShare * *before) continue;
    problems.push_back(who + "line " + std::to_string(block + 1) + " follows blocked line " + std::to_string(block) + " after " +
                       FormatGameTime(*after) + ", the line before the block took " + FormatGameTime(*before));
  }
}

}  // namespace

std::vector<std::string> CheckBalance(const std::vector<RunLog>& runs, const BalanceLimits& limits,
                                      std::vector<std::string>* skipped) {
  std::vector<std::string> problems;
  auto skip = [&](const std::string& what) {
    if (skipped != nullptr && std::find(skipped->begin(), skipped->end(), what) == skipped->end()) skipped->push_back(what);
  };
  // A milestone wanted within `limit`: met, missed, or not told by a run that stopped before it.
  auto within = [&](const RunLog& run, const std::string& key, double limit, const std::string& what) {
    const Milestone* m = run.Find(key);
    if (m != nullptr && m->time <= limit) return;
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
      within(run, LineKey(0, 0, 2), limits.line2Seconds, "line 2");
      for (int line = 3; line <= 5; ++line) {
        const Milestone* before = run.Find(LineKey(0, 0, line - 1));
        const Milestone* at = run.Find(LineKey(0, 0, line));
        if (before == nullptr || (at == nullptr && run.ended < before->time + limits.earlyLineGapSeconds)) break;
        const double took = at != nullptr ? at->time - before->time : run.ended - before->time;
        if (took <= limits.earlyLineGapSeconds) continue;
        problems.push_back("the tapping player has line " + std::to_string(line) + " " +
                           (at != nullptr ? FormatGameTime(took) + " after" : std::string("never, in ") + FormatGameTime(took) + " from") +
                           " line " + std::to_string(line - 1) + ", wanted within " + FormatGameTime(limits.earlyLineGapSeconds));
      }
      within(run, LineKey(0, 0, 5), limits.line5Seconds, "line 5");
    }
    if (!active) continue;
    sawActive = true;
    for (const auto& [round, reached] : LinesByRound(run)) CheckLineOrder(run, round.first, round.second, reached, limits, problems);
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
