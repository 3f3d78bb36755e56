/*
 * Answers questions about boost levels from an ordered map of level to the kinds gained there, and
 * builds the line, lift and tower tables that ForType chooses between. The range queries rely on
 * the map's ascending keys: they find a boundary with lower_bound or upper_bound and read or walk
 * from it. Each table is a function-local static, built on the first call and handed out as a
 * const reference that stays valid until the program ends.
 */
#include "core/BoostTables.h"

#include <algorithm>
#include <utility>

namespace corvanta {

BoostTable::BoostTable(std::map<int, std::vector<BoostType>> levels) : levels_(std::move(levels)) {}

bool BoostTable::Has(int level, BoostType kind) const {
  auto it = levels_.find(level);
  if (it == levels_.end()) return false;
  return std::find(it->second.begin(), it->second.end(), kind) != it->second.end();
}

int BoostTable::CountInRange(int from, int to) const {
  // An inverted range has to leave here, because std::distance needs `last` to be reachable from
  // `first`.
  if (from > to) return 0;
  auto first = levels_.lower_bound(from);
  auto last = levels_.upper_bound(to);
  return static_cast<int>(std::distance(first, last));
}

int BoostTable::CountUpTo(int level, BoostType kind) const {
  int count = 0;
  // Keys ascend, so the walk can stop at the first one past `level`. For WORKERS up to 100 in the
  // line table it passes 10, 25, 50 and 100 and counts 2.
  for (auto it = levels_.lower_bound(1); it != levels_.end() && it->first <= level; ++it) {
    if (std::find(it->second.begin(), it->second.end(), kind) != it->second.end()) ++count;
  }
  return count;
}

int BoostTable::LastAtOrBelow(int level) const {
  if (level < 1) return 0;
  // upper_bound gives the first level beyond, so the answer is one step back: 99 in the line table
  // finds 100 and returns 50.
  auto it = levels_.upper_bound(level);
  if (it == levels_.begin()) return 0;
  --it;
  return it->first >= 1 ? it->first : 0;
}

int BoostTable::FirstAbove(int level, int limit) const {
  auto it = levels_.upper_bound(level);
  // Zero stands for "no such level": in the line table, level 60 with limit 90 finds 100, which is
  // past the limit.
  if (it == levels_.end() || it->first > limit) return 0;
  return it->first;
}

namespace BoostTables {
namespace {

std::map<int, std::vector<BoostType>> AllOfKind(std::initializer_list<int> levels, BoostType kind) {
  std::map<int, std::vector<BoostType>> table;
  for (int level : levels) table[level].push_back(kind);
  return table;
}

}  // namespace

const BoostTable& LineBoost() {
  using enum BoostType;
  static const BoostTable table({
      {10, {WORKERS, CAPACITY}},
      {25, {CAPACITY}},
      {50, {WORKERS}},
      {100, {CAPACITY}},
      {200, {WORKERS, CAPACITY}},
      {300, {CAPACITY}},
      {400, {WORKERS, CAPACITY}},
      {500, {CAPACITY}},
  });
  return table;
}

const BoostTable& LiftBoost() {
  static const BoostTable table(AllOfKind({10, 40, 80, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100,
                                           1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000, 2400},
                                          BoostType::CAPACITY));
  return table;
}

const BoostTable& TowerBoost() {
  static const BoostTable table([] {
    auto levels = AllOfKind({20, 100, 500, 900, 1300, 1700}, BoostType::WORKERS);
    // These levels do not overlap the worker levels above, so a tower boost level grants a single
    // kind.
    for (int level : {50, 200, 300, 400, 600, 700, 800, 1000, 1100, 1200, 1400, 1500, 1600, 1800, 1900, 2000, 2400}) {
      levels[level].push_back(BoostType::CAPACITY);
    }
    return levels;
  }());
  return table;
}

const BoostTable& ForType(ControllerType type) {
  switch (type) {
    case ControllerType::LIFT:
      return LiftBoost();
    case ControllerType::TOWER:
      return TowerBoost();
    default:
      return LineBoost();
  }
}

}  // namespace BoostTables
}  // namespace corvanta
