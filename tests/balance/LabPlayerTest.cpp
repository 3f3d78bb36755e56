// The lab player's hands reach only what a player's finger reaches: what the game refuses stays
// refused, and a panel in the way keeps a tap from the factory behind it.

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/LineController.h"
#include "core/LineHolder.h"
#include "core/LineSeller.h"
#include "engine/SceneObject.h"
#include "balance/LabGame.h"
#include "balance/LabPlayer.h"
#include "persistence/PlayerData.h"
#include "ui/UiManager.h"

namespace corvanta {
namespace {

class LabPlayerTest : public ::testing::Test {
 protected:
  LabPlayerTest() : game_({CORVANTA_ASSET_DIR, 3, 0.1}), player_(game_, log_) { log_.span = 3600; }

  int Level(int line) { return player_.Holder(line)->LineLevel(); }

  LabGame game_;
  RunLog log_;
  LabPlayer player_;
};

TEST_F(LabPlayerTest, WhatTheGameRefusesStaysUnbought) {
  ASSERT_NE(player_.Session(), nullptr);
  const double start = player_.Cash();
  const double line1 = player_.Holder(1)->seller->Price();
  ASSERT_LE(line1, start);
  ASSERT_GT(player_.Holder(2)->seller->Price(), start - line1) << "the test needs line 2 out of reach after line 1";

  // Line 2 is not for sale before line 1: its seller is not even shown (a refusal: the tap found
  // nothing to press).
  EXPECT_FALSE(player_.BuyLine(2));
  EXPECT_EQ(log_.refusals, 1u);
  EXPECT_TRUE(player_.BuyLine(1));
  EXPECT_DOUBLE_EQ(player_.Cash(), start - line1);
  ASSERT_TRUE(log_.Has(LineKey(0, 0, 1)));
  EXPECT_DOUBLE_EQ(log_.Find(LineKey(0, 0, 1))->cash, start);

  // Short of line 2's price: the tap reaches the seller and the game buys nothing.
  EXPECT_FALSE(player_.BuyLine(2));
  EXPECT_EQ(Level(2), 0);
  EXPECT_FALSE(log_.Has(LineKey(0, 0, 2)));
  EXPECT_EQ(log_.refusals, 2u);

  // Upgrades stop where the cash does: never below zero, never a level not paid for.
  LineController& line = *player_.Holder(1)->line;
  const int bought = player_.Upgrade(line, 50);
  EXPECT_LT(bought, 50);
  EXPECT_EQ(line.Level(), 1 + bought);
  EXPECT_GE(player_.Cash(), 0);
  EXPECT_GT(line.PriceForUpgradeLevel(1), player_.Cash());

  // Nothing else is within reach yet: no blocked line shown, no manager waiting, no prestige, no
  // second location.
  EXPECT_FALSE(player_.StartUnlock(6));
  EXPECT_FALSE(player_.BuyPrestige());
  EXPECT_FALSE(player_.BuyLocation(1));
  EXPECT_FALSE(LabPlayer::Owns(1));
  EXPECT_EQ(Level(2), 0);
}

TEST_F(LabPlayerTest, APanelInTheWayKeepsTheFactoryFromATap) {
  ASSERT_TRUE(player_.BuyLine(1));
  PlayerData::SetSoftCash(1e6);
  // The upgrade panel of line 1 stands over the column.
  UiManager* ui = UiManager::Instance();
  ASSERT_NE(ui, nullptr);
  SceneObject* upgrade = player_.Holder(1)->Object().FindChild("UpgradeButton");
  ASSERT_NE(upgrade, nullptr);
  ASSERT_TRUE(player_.GetFinger().Tap(*upgrade));
  ASSERT_TRUE(ui->IsUpgradePanelOpen());
  EXPECT_FALSE(player_.BuyLine(2));
  EXPECT_EQ(Level(2), 0);
  // Closed (as the back key closes it), the same tap buys the line.
  player_.Tidy();
  ASSERT_FALSE(UiManager::IsAnyUiOrPanel());
  EXPECT_TRUE(player_.BuyLine(2));
  EXPECT_EQ(Level(2), 1);
}

TEST_F(LabPlayerTest, AnUnlockTimerIsSkippedOnlyWithTheHardCashItCosts) {
  PlayerData::SetSoftCash(1e12);
  for (int line = 1; line <= 5; ++line) {
    player_.Tidy();  // the rate-the-game popup comes up among the first lines
    ASSERT_TRUE(player_.BuyLine(line)) << line << ": " << player_.GetFinger().LastMiss();
    player_.Play(1);
  }
  player_.Tidy();
  ASSERT_TRUE(player_.StartUnlock(6)) << player_.GetFinger().LastMiss();
  LineHolder& blocked = *player_.Holder(6);
  ASSERT_TRUE(blocked.IsLineWaiting());
  const int price = blocked.unlockHardPrice;
  ASSERT_GT(price, 0);

  // One short of the price: the player keeps its hard cash and the timer runs on.
  PlayerData::SetHardCash(price - 1);
  EXPECT_FALSE(player_.SkipUnlockTimer(6));
  EXPECT_TRUE(blocked.IsLineWaiting());
  EXPECT_EQ(PlayerData::HardCash(), price - 1);
  EXPECT_EQ(log_.refusals, 0u);

  PlayerData::SetHardCash(price);
  EXPECT_TRUE(player_.SkipUnlockTimer(6));
  EXPECT_TRUE(blocked.IsUnlocked());
  EXPECT_EQ(PlayerData::HardCash(), 0);
  EXPECT_EQ(log_.timersSkipped, 1u);
  EXPECT_EQ(log_.hardCashSpent, static_cast<std::uint64_t>(price));
  // Nothing is left to skip.
  EXPECT_FALSE(player_.SkipUnlockTimer(6));
}

}  // namespace
}  // namespace corvanta
