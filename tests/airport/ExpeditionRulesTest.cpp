// The expeditions' rules: the extra rewards' chances by pilot level (capped at level 10), the
// three offers drawn from their pools, the rolls of a finished expedition, and the texts.

#include <gtest/gtest.h>

#include <map>

#include "TestGame.h"
#include "airport/AirportDesign.h"
#include "airport/Expedition.h"
#include "airport/ExpeditionRules.h"
#include "airport/Reward.h"
#include "engine/Engine.h"

namespace corvanta {
namespace {

class ExpeditionRulesTest : public testing_support::TestGame {
 protected:
  const std::vector<Reward>& Table() { return AirportDesign::Current().totalRewards; }
  static Expedition Finished(int expeditionIndex, int pilotLevel, int mainReward) {
    Expedition e;
    e.SetState(AirportState::EXP_REWARD);
    e.expeditionIndex = expeditionIndex;
    e.pilotLevel = pilotLevel;
    e.mainRewardIndex = mainReward;
    return e;
  }
};

TEST_F(ExpeditionRulesTest, ChancesGrowWithThePilotsLevelUpToLevelTen) {
  struct Case {
    int level;
    float second, third;
    const char* secondText;
    const char* thirdText;
  };
  const Case cases[] = {
      {-3, 14, 6.5f, "14%", "6.5%"},   // below 1 counts as 1
      {1, 14, 6.5f, "14%", "6.5%"},
      {5, 74, 36.5f, "74%", "36.5%"},
      {7, 104, 51.5f, "100%", "51.5%"},  // the second reward is certain from level 7
      {10, 149, 74, "100%", "74%"},
      {12, 149, 74, "100%", "74%"},     // the same as level 10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    EXPECT_FLOAT_EQ(ExpeditionRules::GetChance(c.level, 1), c.second);
    EXPECT_FLOAT_EQ(ExpeditionRules::GetChance(c.level, 2), c.third);
    EXPECT_EQ(ExpeditionRules::ChanceText(ExpeditionRules::GetChance(c.level, 1)), c.secondText);
    EXPECT_EQ(ExpeditionRules::ChanceText(ExpeditionRules::GetChance(c.level, 2)), c.thirdText);
  }
  // The reward index is clamped to 1..2 as well.
  EXPECT_FLOAT_EQ(ExpeditionRules::GetChance(3, 0), ExpeditionRules::GetChance(3, 1));
  EXPECT_FLOAT_EQ(ExpeditionRules::GetChance(3, 9), ExpeditionRules::GetChance(3, 2));
}

TEST_F(ExpeditionRulesTest, EachOfferComesFromItsOwnPool) {
  const auto pools = ExpeditionRules::MainPools(Table());
  for (int round = 0; round < 200; ++round) {
    const auto offer = ExpeditionRules::GenerateNewRewards(Table());
    const Reward& fast = Table()[static_cast<std::size_t>(offer[0])];
    const Reward& medium = Table()[static_cast<std::size_t>(offer[1])];
    const Reward& longer = Table()[static_cast<std::size_t>(offer[2])];
    for (const Reward* r : {&fast, &medium, &longer}) ASSERT_EQ(r->rewardType, RewardType::MAIN);
    ASSERT_EQ(fast.chance, 100);
    ASSERT_GT(medium.chance, 49);
    ASSERT_GT(longer.chance, 9);
  }
  EXPECT_GT(pools[2].size(), pools[1].size()) << "the long expedition draws from the widest pool";
}

TEST_F(ExpeditionRulesTest, WhatAFinishedExpeditionBrings) {
  // Over many seeds: the fast one brings its main reward only, whatever the pilot; a level-7 pilot
  // always brings the medium one's extra reward; the long one's third reward (51.5 %, which beats
  // the whole-number draws 0..51) comes 52 times in 100 at level 7; level 12 rolls as level 10.
  const int main = 1;
  int thirds = 0;
  constexpr int Rolls = 4000;
  for (int seed = 1; seed <= Rolls; ++seed) {
    GetEngine().Seed(static_cast<std::uint64_t>(seed));
    const auto fast = ExpeditionRules::MakeRewards(Finished(0, 1, main), Table());
    ASSERT_EQ(fast, std::vector<int>{main});
    ASSERT_EQ(ExpeditionRules::MakeRewards(Finished(0, 30, main), Table()), std::vector<int>{main});
    const auto medium = ExpeditionRules::MakeRewards(Finished(1, 7, main), Table());
    ASSERT_EQ(medium.size(), 2u);
    ASSERT_EQ(medium[0], main);
    const auto longer = ExpeditionRules::MakeRewards(Finished(2, 7, main), Table());
    ASSERT_GE(longer.size(), 2u) << "the second reward is certain at level 7";
    thirds += longer.size() == 3 ? 1 : 0;

    GetEngine().Seed(static_cast<std::uint64_t>(seed));
    const auto ten = ExpeditionRules::MakeRewards(Finished(2, 10, main), Table());
    GetEngine().Seed(static_cast<std::uint64_t>(seed));
    ASSERT_EQ(ExpeditionRules::MakeRewards(Finished(2, 12, main), Table()), ten);
  }
  EXPECT_NEAR(static_cast<double>(thirds) / Rolls, 0.52, 0.025);
}

TEST_F(ExpeditionRulesTest, ALowPilotOftenComesBackWithTheMainRewardOnly) {
  int extras = 0;
  constexpr int Rolls = 4000;
  for (int seed = 1; seed <= Rolls; ++seed) {
    GetEngine().Seed(static_cast<std::uint64_t>(seed));
    const auto rewards = ExpeditionRules::MakeRewards(Finished(2, 1, 0), Table());
    ASSERT_GE(rewards.size(), 1u);
    ASSERT_LE(rewards.size(), 3u);
    extras += static_cast<int>(rewards.size()) - 1;
  }
  // 14 in 100 draws for the first extra reward, and 7 in 100 of those (6.5 beats 0..6) for the second.
  EXPECT_NEAR(static_cast<double>(extras) / Rolls, 0.14 * (1 + 0.07), 0.02);
}

TEST_F(ExpeditionRulesTest, AnExtraRewardIsAnyRewardWhoseChanceBeatsTheRoll) {
  std::map<int, int> seen;
  for (int seed = 1; seed <= 3000; ++seed) {
    GetEngine().Seed(static_cast<std::uint64_t>(seed));
    const int index = ExpeditionRules::DrawExtraReward(Table());
    ASSERT_GE(index, 0);
    ++seen[index];
  }
  // Secondary rewards come too, and a reward of chance 5 is far rarer than one of chance 100.
  bool secondary = false;
  for (auto [index, count] : seen) secondary = secondary || Table()[static_cast<std::size_t>(index)].rewardType == RewardType::SECONDARY;
  EXPECT_TRUE(secondary);
  int certain = -1, rare = -1;
  for (std::size_t i = 0; i < Table().size(); ++i) {
    if (Table()[i].chance == 100 && certain < 0) certain = static_cast<int>(i);
    if (Table()[i].chance <= 5) rare = static_cast<int>(i);
  }
  ASSERT_GE(certain, 0);
  ASSERT_GE(rare, 0);
  EXPECT_GT(seen[certain], 5 * seen[rare]);
}

TEST(ExpeditionTexts, LengthsAndTimeLeft) {
  const struct {
    TimeSpan span;
    const char* duration;
    const char* remaining;
  } cases[] = {
      {TimeSpan::FromMinutes(15), "0h 15m", "15m 0s"},
      {TimeSpan::FromMinutes(120), "2h 0m", "2h 0m 0s"},
      {TimeSpan::FromSeconds(59), "0h 0m", "59s"},
      {TimeSpan::FromSeconds(3 * 3600 + 61), "3h 1m", "3h 1m 1s"},
      {TimeSpan::FromHours(24), "1d 0h 0m", "1d 0h 0m 0s"},
      {TimeSpan::FromMinutes(2 * 1440 + 90), "2d 1h 30m", "2d 1h 30m 0s"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExpeditionRules::DurationText(c.span), c.duration);
    EXPECT_EQ(ExpeditionRules::RemainingText(c.span), c.remaining);
  }
  EXPECT_EQ(ExpeditionRules::GetExpeditionRange(0), "fast");
  EXPECT_EQ(ExpeditionRules::GetExpeditionRange(1), "medium");
  EXPECT_EQ(ExpeditionRules::GetExpeditionRange(2), "long");
}

}  // namespace
}  // namespace corvanta
