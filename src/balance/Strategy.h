#pragma once
// A way of playing: what a kind of player does, and when, through the lab player's hands. Each
// strategy plays until the run's span has passed.

#include <memory>
#include <string>
#include <vector>

namespace corvanta {

class LabPlayer;

struct StrategySettings {
  double tapsPerSecond = 4;    // the tapping player's pace
  int visitsPerDay = 4;        // the idle player's check-ins
  double visitMinutes = 5;     // and how long each lasts
  bool spendGems = false;      // every player skips a line's unlock timer with hard cash it holds
};

class Strategy {
 public:
  virtual ~Strategy() = default;
  virtual std::string Name() const = 0;
  virtual void Run(LabPlayer& player, double span) = 0;

  // "tapping", "idle", "managers"; null for another name.
  static std::unique_ptr<Strategy> Make(const std::string& name, const StrategySettings& settings);
  static const std::vector<std::string>& Names();
};

}  // namespace corvanta
