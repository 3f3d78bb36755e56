#pragma once

namespace corvanta {

// One balance row of a line: row k belongs to level k + 1. `cost` is the price of reaching that
// level, `income` the goods one load carries at it.
struct LineStat {
  double cost = 0;
  double income = 0;

  bool operator==(const LineStat&) const = default;
};

}  // namespace corvanta
