#pragma once
// The manager-first player: always there but never taps the factory; it lets managers run it.
// Every manager the stack brings is hired (empty seats first: the lift, the shop, then the richest
// lines; then into the grid), equal ones are merged, the best sit on the busiest stages, and every
// skill is started as soon as it is ready. Purchases are greedy, as the tapping player's.

#include "balance/Strategy.h"

namespace corvanta {

class LabPlayer;

class ManagerFirstStrategy final : public Strategy {
 public:
  static constexpr const char* StrategyName = "managers";
  explicit ManagerFirstStrategy(const StrategySettings& settings) : settings_(settings) {}
  std::string Name() const override { return StrategyName; }
  void Run(LabPlayer& player, double span) override;

  // One look at the factory as this player takes it (the idle player's visits use it too).
  struct Rhythm {
    double nextHire = 0;
    double nextMerge = 0;
    double nextSkills = 0;
  };
  static void Look(LabPlayer& player, Rhythm& rhythm);

 private:
  StrategySettings settings_;
};

}  // namespace corvanta
