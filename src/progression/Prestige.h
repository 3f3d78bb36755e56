#pragma once
// One row of a location's prestige table: row p's multiplier applies while the location is at
// prestige level p, and its price (the location's soft cash) is what reaching level p costs.

namespace corvanta {

class Prestige {
 public:
  double prestigeMultiplier = 1;
  double prestigePrice = 0;

  double Multiplier() const { return prestigeMultiplier; }
  double Price() const { return prestigePrice; }

  bool operator==(const Prestige&) const = default;
};

}  // namespace corvanta
