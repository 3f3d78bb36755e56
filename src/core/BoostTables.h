#pragma once
// The static tables of boost levels: at which levels a stage gains a worker, a capacity jump and a
// hard-cash prize. Levels above a stage's maximum can never be reached but still serve as the
// "next boost level" of the upgrade panel.

#include <map>
#include <vector>

#include "core/BoostType.h"
#include "core/ControllerType.h"

namespace corvanta {

class BoostTable {
 public:
  explicit BoostTable(std::map<int, std::vector<BoostType>> levels);

  const std::map<int, std::vector<BoostType>>& Levels() const { return levels_; }
  bool Contains(int level) const { return levels_.count(level) != 0; }
  bool Has(int level, BoostType kind) const;
  // Boost levels in from .. to (inclusive), any kind.
  int CountInRange(int from, int to) const;
  // Boost levels in 1 .. level whose kinds include `kind`.
  int CountUpTo(int level, BoostType kind) const;
  // The highest boost level in 1 .. level, or 0.
  int LastAtOrBelow(int level) const;
  // The lowest boost level in level + 1 .. limit, or 0.
  int FirstAbove(int level, int limit) const;

 private:
  std::map<int, std::vector<BoostType>> levels_;
};

namespace BoostTables {

// Boost levels of every table stop here; the panel looks no further for the next one.
constexpr int HighestBoostLevel = 2400;

const BoostTable& LineBoost();
const BoostTable& LiftBoost();
const BoostTable& TowerBoost();
// LiftBoost for the lift, TowerBoost for the shop tower, LineBoost otherwise.
const BoostTable& ForType(ControllerType type);

}  // namespace BoostTables

}  // namespace corvanta
