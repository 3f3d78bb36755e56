#pragma once
// What one run of a strategy leaves behind: its milestones (each line bought, each prestige, each
// location bought, the first manager of each level) with the time and the cash at each, the waits
// (stretches of play with nothing bought), and samples of the cash and the income for the curves.

#include <cstdint>
#include <string>
#include <vector>

namespace corvanta {

struct Milestone {
  // A stable name that lines up the same milestone of two runs: "L0.P0.line5", "L0.prestige1",
  // "location1", "manager.level3".
  std::string key;
  double time = 0;      // seconds since the run began
  double cash = 0;      // soft cash of the location played, just before the milestone
  int hardCash = 0;
  int location = 0;
};

struct Wait {
  double start = 0;
  double seconds = 0;
  int location = 0;
  int linesBought = 0;     // in that location when the wait began
  std::string endedBy;     // what was bought at its end ("line 6", "unlock line 11", "lift level 40")
};

struct Sample {
  double time = 0;
  int location = 0;
  double cash = 0;            // soft cash of the location played
  double incomePerSecond = 0; // soft cash earned there since the last sample, per second
  int hardCash = 0;
  int lines = 0;              // bought in the location played
};

struct RunLog {
  std::string strategy;
  std::string assets;
  double span = 0;          // seconds the run was asked to play
  double ended = 0;         // when it stopped (its span, or earlier at its closing milestone)
  double played = 0;        // seconds it did play (present in the game)
  double frameSeconds = 0;
  std::uint64_t seed = 0;
  double firstTimer = 0;    // the unlock wait of the first location's first blocked line
  std::vector<int> blockedLines;  // the first location's lines (1 on) that wait for an unlock
  int lineCount = 0;              // and how many lines it has
  double cpuSeconds = 0;
  std::uint64_t taps = 0;
  std::uint64_t purchases = 0;
  std::uint64_t refusals = 0;  // operations the game did not carry out (a tap that bought nothing)
  std::uint64_t offlineCollections = 0;
  double offlineCollected = 0;  // soft cash the offline income panel paid, in all
  bool spendsGems = false;          // the players skip unlock timers with hard cash
  std::uint64_t timersSkipped = 0;  // unlock timers skipped with hard cash
  std::uint64_t hardCashSpent = 0;
  std::vector<Milestone> milestones;
  std::vector<Wait> waits;
  std::vector<Sample> samples;

  const Milestone* Find(const std::string& key) const;
  bool Has(const std::string& key) const { return Find(key) != nullptr; }
  // The longest wait that began before `until` seconds; 0 without one.
  double LongestWait(double until = 1e300) const;
  double TotalWait() const;
};

// Milestone keys.
std::string LineKey(int location, int prestige, int line);
std::string PrestigeKey(int location, int level);
std::string LocationKey(int location);
std::string ManagerLevelKey(int level);
// How a key reads in a table: "loc 0 line 5", "loc 0 P1 line 5", "loc 0 prestige 1".
std::string MilestoneLabel(const std::string& key);
// Orders keys: by location, then prestige round, then kind, then number; managers last.
bool MilestoneKeyBefore(const std::string& a, const std::string& b);

}  // namespace corvanta
