#pragma once
// The tapping player: always there, tapping every worker, the lift and the customers that wait
// (a few taps a second, the richest lines first), buying greedily, and seating the managers the
// stack brings on the stages that need taps most. It neither merges managers nor starts skills.

#include "balance/Strategy.h"

namespace corvanta {

class TappingStrategy final : public Strategy {
 public:
  static constexpr const char* StrategyName = "tapping";
  explicit TappingStrategy(const StrategySettings& settings) : settings_(settings) {}
  std::string Name() const override { return StrategyName; }
  void Run(LabPlayer& player, double span) override;

 private:
  StrategySettings settings_;
};

}  // namespace corvanta
