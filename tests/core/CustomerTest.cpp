// The shop tower's customers: the call to the counter, the purchase from the lift base and the
// soft cash it pays, taps, and the shop's manager.

#include <gtest/gtest.h>

#include <memory>

#include "ChainGame.h"
#include "managers/ManagerEntity.h"
#include "managers/ManagerEntityType.h"
#include "managers/TowerManager.h"
#include "core/GameBooster.h"

namespace corvanta::chain_test {
namespace {

class CustomerTest : public ChainGame {
 protected:
  void Prepare(int boughtLines, double baseStock) {
    for (int i = 0; i < boughtLines; ++i) Record().levels[static_cast<std::size_t>(i)].level = 1;
    Record().liftBaseResourcesAmount = baseStock;
    Load();
  }
  // The customer the pool called first, once it waits at the counter.
  Customer* Waiting() {
    Customer* found = nullptr;
    RunUntil(
        [&] {
          for (Customer* c : CustomersOut())
            if (c->State() == MovingCustomerState::SHOP_IDLE) found = c;
          return found != nullptr;
        },
        30);
    return found;
  }
  void ActivateBooster(const std::string& saveName) {
    for (GameBooster* booster : scene.gameManager->boosters)
      if (booster->SaveName() == saveName) booster->ActivateBooster();
  }
};

TEST_F(CustomerTest, APurchaseTakesWhatFitsFromTheBaseAndPaysItTimesTheCashModifier) {
  struct Case {
    double capacity;
    double stock;
    bool doubleCash;
    double taken;
    double paid;
  };
  const Case cases[] = {
      {50, 120, true, 50, 100},
      {50, 30, false, 30, 30},
      {10, 0.04, false, 0.04, 0},  // too small a sale pays nothing, and the next customer still comes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stock);
    Prepare(1, c.stock);
    if (c.doubleCash) ActivateBooster("Cash2");
    Shop().resourcesCapacity = c.capacity;
    Customer* customer = Waiting();
    ASSERT_NE(customer, nullptr);
    const double cashBefore = PlayerData::SoftCash();
    ASSERT_TRUE(customer->OnCustomerTap());
    ASSERT_TRUE(RunUntil([&] { return customer->State() == MovingCustomerState::GO_HOME; }, 30));
    EXPECT_DOUBLE_EQ(Base().ResourcesAmount(), c.stock - c.taken);
    EXPECT_DOUBLE_EQ(PlayerData::SoftCash() - cashBefore, c.paid);
    EXPECT_DOUBLE_EQ(customer->Resources(), c.paid);
    EXPECT_EQ(CustomersOut().size(), 2u) << "the next customer is called";
    for (auto& booster : scene.gameManager->boosters) booster->ResetBooster();
  }
}

TEST_F(CustomerTest, WithAnEmptyBaseThePurchaseTakesNoTimeAndTheCustomerWalksHomePlainly) {
  Prepare(1, 0);
  Customer* customer = Waiting();
  ASSERT_NE(customer, nullptr);
  ASSERT_TRUE(customer->OnCustomerTap());
  EXPECT_EQ(customer->State(), MovingCustomerState::GO_HOME);
  EXPECT_FALSE(customer->canBuy);
  EXPECT_TRUE(customer->animator->GetBool("Move"));
  EXPECT_FALSE(customer->animator->GetBool("MoveBack"));
  EXPECT_EQ(CustomersOut().size(), 2u);
  // Home, the customer goes back to the pool.
  ASSERT_TRUE(RunUntil([&] { return !customer->Object().ActiveSelf(); }, 30));
  EXPECT_EQ(customer->Resources(), 0);
}

TEST_F(CustomerTest, TheKindOfCustomerFollowsTheLinesBought) {
  for (int bought : {0, 1, 2, 5}) {
    Prepare(bought, 0);
    for (Customer* c : CustomersOut()) EXPECT_EQ(c->isGreenSuite, bought < 2) << bought;
    EXPECT_EQ(CustomersOut().size(), 1u) << bought;
  }
}

TEST_F(CustomerTest, OnlyAWaitingCustomerTakesATap) {
  Prepare(1, 10);
  ASSERT_EQ(CustomersOut().size(), 1u);
  Customer* walking = CustomersOut().front();
  ASSERT_EQ(walking->State(), MovingCustomerState::MOVE_TO_SHOP);
  EXPECT_FALSE(walking->OnCustomerTap());
  Customer* waiting = Waiting();
  ASSERT_EQ(waiting, walking);
  EXPECT_TRUE(waiting->OnCustomerTap());
  EXPECT_EQ(waiting->State(), MovingCustomerState::BUY);
  EXPECT_FALSE(waiting->OnCustomerTap()) << "one purchase at a time";
}

TEST_F(CustomerTest, SeatingAShopManagerMakesTheWaitingCustomerBuyByItself) {
  Prepare(1, 10);
  Customer* customer = Waiting();
  ASSERT_NE(customer, nullptr);
  ManagerEntityType kind;
  kind.type = ManagerSkill::Capacity;
  kind.workSecondsBase = 60;
  kind.rechargeSecondsBase = 300;
  auto* seat = dynamic_cast<TowerManager*>(Shop().Manager());
  ASSERT_NE(seat, nullptr);
  seat->SetManagerEntity(std::make_shared<ManagerEntity>(kind));
  EXPECT_FALSE(customer->OnCustomerTap()) << "taps do nothing with a manager";
  ASSERT_TRUE(RunUntil([&] { return customer->State() == MovingCustomerState::GO_HOME; }, 30));
  EXPECT_DOUBLE_EQ(Base().ResourcesAmount(), 0);
}

TEST_F(CustomerTest, WhenNoCustomerOfTheKindIsFreeTheCallWaitsForTheNextOneBack) {
  Prepare(1, 0);
  // Send every free early customer out, so the next call finds nobody.
  while (Pool().PendingCalls() == 0) Pool().RandomCustomer();
  const std::size_t out = CustomersOut().size();
  Customer* first = Waiting();
  ASSERT_NE(first, nullptr);
  first->OnCustomerTap();  // empty base: home at once
  ASSERT_EQ(first->State(), MovingCustomerState::GO_HOME);
  ASSERT_TRUE(RunUntil([&] { return first->State() == MovingCustomerState::MOVE_TO_SHOP; }, 30));
  // Back in the pool, the customer was called again straight away: the only free one of its kind.
  EXPECT_TRUE(first->Object().ActiveSelf());
  EXPECT_EQ(CustomersOut().size(), out);
  EXPECT_EQ(Pool().PendingCalls(), 1) << "the call of this purchase waits in turn";
}

}  // namespace
}  // namespace corvanta::chain_test
