#pragma once
// The idle player: checks in a few times a day for a few minutes, spread over the waking hours.
// Between visits the game is in the background; each visit starts with the game's return (the
// offline income collected, the managers' stack refilled) and is played as the manager-first
// player plays.

#include "balance/Strategy.h"

namespace corvanta {

class IdleStrategy final : public Strategy {
 public:
  static constexpr const char* StrategyName = "idle";
  explicit IdleStrategy(const StrategySettings& settings) : settings_(settings) {}
  std::string Name() const override { return StrategyName; }
  void Run(LabPlayer& player, double span) override;

  // Seconds after the day's start (08:00) of each visit: evenly over 08:00 .. 23:00.
  std::vector<double> VisitTimes() const;

 private:
  StrategySettings settings_;
};

}  // namespace corvanta
