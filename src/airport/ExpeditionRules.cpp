/*
 * Holds the rules for drawing rewards and for the texts about chances and times. Rewards are
 * handled as indexes into the table, with -1 for nothing to draw. MainPools sorts the main rewards
 * by expedition, and MakeRewards joins the stored main reward with extras that depend on the
 * pilot's level.
 */
#include "airport/ExpeditionRules.h"

#include <algorithm>

#include "airport/Expedition.h"
#include "airport/Reward.h"
#include "base/NumberFormat.h"
#include "engine/Random.h"

namespace corvanta {

// Out-of-range arguments are clamped, so level 0 counts as 1. Level 1 gives (15 - 1) / 1 = 14 for
// the first extra reward and (15 - 2) / 2 = 6.5 for the second.
float ExpeditionRules::GetChance(int pilotLevel, int rewardIndex) {
  const int i = std::clamp(rewardIndex, 1, 2);
  const int level = std::clamp(pilotLevel, 1, MaxChanceLevel);
  return static_cast<float>(15 * level - i) / static_cast<float>(i);
}

// The limits of 1 and 100 apply to the text only; MakeRewards compares the unclamped chance.
std::string ExpeditionRules::ChanceText(float chance) { return fmt::General(std::clamp(chance, 1.0f, 100.0f)) + "%"; }

std::string ExpeditionRules::GetExpeditionRange(int expeditionIndex) {
  switch (expeditionIndex) {
    case 0: return "fast";
    case 1: return "medium";
    case 2: return "long";
    default: return "";
  }
}

std::array<std::vector<int>, 3> ExpeditionRules::MainPools(const std::vector<Reward>& rewards) {
  std::array<std::vector<int>, 3> pools;
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    const Reward& reward = rewards[i];
    if (reward.rewardType != RewardType::MAIN) continue;
    const int index = static_cast<int>(i);
    // The pools overlap: a chance of 100 enters all three, 60 the medium and long ones, 20 only
    // the long one, and 5 none.
    if (reward.chance == 100) pools[0].push_back(index);
    if (reward.chance > 49) pools[1].push_back(index);
    if (reward.chance > 9) pools[2].push_back(index);
  }
  return pools;
}

namespace {

int DrawFrom(const std::vector<int>& pool) {
  if (pool.empty()) return -1;
  return pool[static_cast<std::size_t>(Random::Range(0, static_cast<int>(pool.size())))];
}

}  // namespace

std::array<int, 3> ExpeditionRules::GenerateNewRewards(const std::vector<Reward>& rewards) {
  const auto pools = MainPools(rewards);
  // Elements in braces are evaluated left to right, so the draws keep this order. An empty pool
  // draws no random number.
  return {DrawFrom(pools[0]), DrawFrom(pools[1]), DrawFrom(pools[2])};
}

int ExpeditionRules::DrawMainReward(const std::vector<Reward>& rewards, int expeditionIndex) {
  const auto pools = MainPools(rewards);
  return DrawFrom(pools[static_cast<std::size_t>(std::clamp(expeditionIndex, 0, 2))]);
}

int ExpeditionRules::DrawExtraReward(const std::vector<Reward>& rewards) {
  // One roll serves the whole table: a roll of 30 keeps chances of 50 and 100 and drops 30 and 10.
  // The survivors then go into one draw regardless of their chance, main rewards among them.
  const int r = Random::Range(0, 100);
  std::vector<int> candidates;
  for (std::size_t i = 0; i < rewards.size(); ++i)
    if (rewards[i].chance > r) candidates.push_back(static_cast<int>(i));
  return DrawFrom(candidates);
}

// The main reward comes first if its index fits the table. A fast expedition adds nothing, a
// medium one up to one extra, a long one up to two, the second only if the first succeeded. The
// same index can appear twice.
std::vector<int> ExpeditionRules::MakeRewards(const Expedition& expedition, const std::vector<Reward>& rewards) {
  std::vector<int> out;
  if (expedition.mainRewardIndex >= 0 && static_cast<std::size_t>(expedition.mainRewardIndex) < rewards.size()) {
    out.push_back(expedition.mainRewardIndex);
  }
  auto extra = [&] {
    const int index = DrawExtraReward(rewards);
    if (index >= 0) out.push_back(index);
  };
  const int level = expedition.pilotLevel;
  if (expedition.expeditionIndex == 1) {
    if (Beats(GetChance(level, 1), Random::Range(0, 100))) extra();
  } else if (expedition.expeditionIndex == 2) {
    // Both draws are made before the first comparison.
    const int first = Random::Range(0, 100);
    const int second = Random::Range(0, 100);
    if (Beats(GetChance(level, 1), first)) {
      extra();
      if (Beats(GetChance(level, 2), second)) extra();
    }
  }
  return out;
}

// Hours are shown even when zero and seconds are dropped: five minutes read "0h 5m".
std::string ExpeditionRules::DurationText(TimeSpan span) {
  const std::string h = std::to_string(span.Hours()), m = std::to_string(span.Minutes());
  if (span.Days() >= 1) return std::to_string(span.Days()) + "d " + h + "h " + m + "m";
  return h + "h " + m + "m";
}

// Leading zero units are left out but later ones stay: exactly one hour reads "1h 0m 0s".
std::string ExpeditionRules::RemainingText(TimeSpan remaining) {
  const std::string d = std::to_string(remaining.Days()), h = std::to_string(remaining.Hours());
  const std::string m = std::to_string(remaining.Minutes()), s = std::to_string(remaining.Seconds());
  if (remaining.Days() > 0) return d + "d " + h + "h " + m + "m " + s + "s";
  if (remaining.Hours() > 0) return h + "h " + m + "m " + s + "s";
  if (remaining.Minutes() > 0) return m + "m " + s + "s";
  return s + "s";
}

}  // namespace corvanta
