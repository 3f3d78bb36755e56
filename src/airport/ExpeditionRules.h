#pragma once
// The expeditions' rules as plain functions: the chances of the extra rewards, the three offers,
// the rolls of a finished expedition, and the texts the panels show. Draws come from the game's
// seedable random source, so a run with the same seed repeats exactly.

#include <array>
#include <string>
#include <vector>

#include "base/TimeSpan.h"

namespace corvanta {

class Expedition;
class Reward;

class ExpeditionRules {
 public:
  static constexpr int MaxChanceLevel = 10;

  // The chance in percent of extra reward `rewardIndex` (clamped to 1..2) for a pilot of
  // `pilotLevel` (clamped to 1..10): (15 × L − i) ÷ i. Above 100 means certain.
  static float GetChance(int pilotLevel, int rewardIndex);
  // A roll succeeds when the chance is greater than a whole number drawn from 0..99.
  static bool Beats(float chance, int draw) { return chance > static_cast<float>(draw); }
  // A chance as the start and progress panels show it: clamped to 1..100, then "%" ("51.5%").
  static std::string ChanceText(float chance);

  // "fast", "medium", "long".
  static std::string GetExpeditionRange(int expeditionIndex);

  // Main-reward pools of the three offers among the MAIN rewards: chance 100; above 49; above 9.
  static std::array<std::vector<int>, 3> MainPools(const std::vector<Reward>& rewards);
  // One index drawn from each pool (-1 for an empty pool, which the design check rules out).
  static std::array<int, 3> GenerateNewRewards(const std::vector<Reward>& rewards);
  // A main reward for one expedition, from its own pool.
  static int DrawMainReward(const std::vector<Reward>& rewards, int expeditionIndex);

  // The rolled rewards of a finished expedition: its main reward, then for the medium one extra
  // reward and for the long one up to two (the second only after the first), as indexes into
  // `rewards`.
  static std::vector<int> MakeRewards(const Expedition& expedition, const std::vector<Reward>& rewards);
  // An extra reward: every reward whose chance beats a draw from 0..99 is a candidate; one of them
  // is drawn (-1 when none is, which the design check rules out).
  static int DrawExtraReward(const std::vector<Reward>& rewards);

  // An expedition's length: "{h}h {m}m", or "{d}d {h}h {m}m" from one whole day.
  static std::string DurationText(TimeSpan span);
  // Time still to fly: "{d}d {h}h {m}m {s}s", "{h}h {m}m {s}s", "{m}m {s}s" or "{s}s".
  static std::string RemainingText(TimeSpan remaining);
};

}  // namespace corvanta
