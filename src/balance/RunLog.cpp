/*
 * Builds the text keys that name milestones and reads them back with sscanf for labels and
 * sorting. The log queries scan the vectors from the front on each call and keep no index. The key
 * builders and the scan patterns share one format, so a change to either must also reach SortKey
 * and MilestoneLabel, or keys fall through to the unknown case.
 */
#include "balance/RunLog.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace corvanta {

namespace {

// (location, round, kind, number) of a key; kind 0 a location bought, 1 a line, 2 a prestige,
// and managers after every location.
std::tuple<int, int, int, int> SortKey(const std::string& key) {
  int a = 0, b = 0, c = 0;
  if (std::sscanf(key.c_str(), "L%d.P%d.line%d", &a, &b, &c) == 3) return {a, b, 1, c};
  // A prestige closes the round before it: "L0.prestige1" gives (0, 0, 2, 1), after "L0.P0.line5"
  // at (0, 0, 1, 5) and before "L0.P1.line1" at (0, 1, 1, 1).
  if (std::sscanf(key.c_str(), "L%d.prestige%d", &a, &b) == 2) return {a, b - 1, 2, b};
  // Round -1 puts the purchase ahead of the location's round 0 lines.
  if (std::sscanf(key.c_str(), "location%d", &a) == 1) return {a, -1, 0, 0};
  if (std::sscanf(key.c_str(), "manager.level%d", &a) == 1) return {1000, 0, 3, a};
  return {2000, 0, 4, 0};
}

}  // namespace

const Milestone* RunLog::Find(const std::string& key) const {
  for (const Milestone& m : milestones)
    if (m.key == key) return &m;
  return nullptr;
}

double RunLog::LongestWait(double until) const {
  double longest = 0;
  for (const Wait& w : waits)
    if (w.start < until) longest = std::max(longest, w.seconds);
  return longest;
}

double RunLog::TotalWait() const {
  double total = 0;
  for (const Wait& w : waits) total += w.seconds;
  return total;
}

std::string LineKey(int location, int prestige, int line) {
  return "L" + std::to_string(location) + ".P" + std::to_string(prestige) + ".line" + std::to_string(line);
}

std::string PrestigeKey(int location, int level) { return "L" + std::to_string(location) + ".prestige" + std::to_string(level); }

std::string LocationKey(int location) { return "location" + std::to_string(location); }

std::string ManagerLevelKey(int level) { return "manager.level" + std::to_string(level); }

std::string MilestoneLabel(const std::string& key) {
  int a = 0, b = 0, c = 0;
  if (std::sscanf(key.c_str(), "L%d.P%d.line%d", &a, &b, &c) == 3) {
    return "loc " + std::to_string(a) + (b > 0 ? " P" + std::to_string(b) : std::string()) + " line " + std::to_string(c);
  }
  if (std::sscanf(key.c_str(), "L%d.prestige%d", &a, &b) == 2) return "loc " + std::to_string(a) + " prestige " + std::to_string(b);
  if (std::sscanf(key.c_str(), "location%d", &a) == 1) return "location " + std::to_string(a) + " bought";
  if (std::sscanf(key.c_str(), "manager.level%d", &a) == 1) return "first manager level " + std::to_string(a);
  return key;
}

bool MilestoneKeyBefore(const std::string& a, const std::string& b) {
  const auto ka = SortKey(a), kb = SortKey(b);
  // Unknown keys all share one tuple, so the text breaks the tie and different keys never compare
  // as equal.
  return ka != kb ? ka < kb : a < b;
}

}  // namespace corvanta
