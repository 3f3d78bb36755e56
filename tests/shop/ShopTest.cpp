// The shop in the real location scene: boosters for sale, soft-cash packages priced by the income,
// the balances, a refused purchase, and boosters in play from the booster list.

#include <gtest/gtest.h>

#include <string>

#include "core/GameBooster.h"
#include "core/MyMath.h"
#include "core/OfflineIncomePanel.h"
#include "engine/Button.h"
#include "engine/GridLayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "progression/ActiveBooster.h"
#include "progression/BoosterBuyViewScript.h"
#include "progression/BoosterCatalog.h"
#include "progression/BoosterListPanel.h"
#include "progression/BoosterView.h"
#include "progression/RefusalFeedback.h"
#include "shop/ShopScene.h"

namespace corvanta {
namespace {

// Buys, opens and runs things in the shop and checks the balances, the stock and the texts on
// screen. A test prepares the saved record first, with or without an income, then loads the scene,
// sets the player's cash and presses the real buttons. Prices and amounts are read from the
// catalog and the shop's own products, so the checks hold when those values are retuned. The
// record has to be filled in before the load, because the scene takes its income and its time away
// from it.
class ShopTest : public shop_test::ShopScene {
 protected:
  // Line 1 bought and every stage seated: the location earns while away, so it has an income.
  void Earning() {
    // The line, the lift and the shop all get the same manager text; the test that leaves this out
    // finds packages worth nothing.
    Record().levels[0].level = 1;
    const std::string seat = "2," + Now().ToString() + ",False,1";
    Record().levels[0].SetManagerStringJson(seat);
    Record().SaveLiftManager(seat);
    Record().SaveShopManager(seat);
  }
  void Start() {
    Record().lastGameTimeOfflineCash = Now();  // no time away, no offline panel
    Load();
    Frames(2);
  }
  // References into the live catalog and shop, so a test sees counts and amounts change after a
  // purchase.
  GameBooster& Sale(std::size_t i) { return BoosterCatalog::Current().sale[i]; }
  BoosterBuyViewScript& Tile(std::size_t i) { return *Shop().boosterSaleView[i]; }
  DaysItem& Package(std::size_t i) { return Shop().products[i]; }
};

TEST_F(ShopTest, PackagesHoldDaysOfTheIncomeOfOneSecond) {
  Earning();
  Start();
  const double perSecond = Shop().IncomePerSecond();
  // With an income of zero the comparisons below would hold as 0 == 0 and prove nothing.
  ASSERT_GT(perSecond, 0);
  Shop().OpenShop();
  ASSERT_FALSE(Shop().products.empty());
  for (const DaysItem& item : Shop().products) {
    // 86400 is the seconds of a day: at 2 per second, a package of 3 days holds 3 * 86400 * 2 =
    // 518400.
    EXPECT_DOUBLE_EQ(item.cash, item.saveCount * 86400.0 * perSecond);
    EXPECT_EQ(item.cashCountText->GetText(), MyMath::ToMyString(item.cash));
    EXPECT_EQ(item.buttonTexts[0]->GetText(), std::to_string(item.hardPrice));
  }
  // The odd 5 must be what remains, which shows that exactly the price was taken.
  PlayerData::SetHardCash(Package(0).hardPrice + 5);
  PlayerData::SetSoftCash(10);
  ASSERT_TRUE(Package(0).buttons[0]->Press());
  EXPECT_EQ(PlayerData::HardCash(), 5);
  EXPECT_DOUBLE_EQ(PlayerData::SoftCash(), 10 + Package(0).cash);
  EXPECT_EQ(Shop().softCashText->GetText(), MyMath::ToMyString(10 + Package(0).cash)) << "the balance follows while open";
  EXPECT_EQ(Shop().hardCashText->GetText(), "5");
}

TEST_F(ShopTest, APackageBuysOnlyWithTheHardCashAndOnlySomething) {
  Start();  // nothing seated: no income
  Shop().OpenShop();
  EXPECT_DOUBLE_EQ(Package(0).cash, 0);
  // Plenty of hard cash, so the refusal can only come from the empty package.
  PlayerData::SetHardCash(1000);
  Package(0).buttons[0]->Press();
  EXPECT_EQ(PlayerData::HardCash(), 1000) << "hard cash is never spent on an empty package";
  EXPECT_EQ(Package(0).refusal->Count(), 1);

  // The first argument is the soft cash to gain, the second the price: 1060 against a balance of
  // 1000 is 60 short.
  EXPECT_FALSE(Shop().BuyDaysByHardCurrency(500, 60 + 1000)) << "short of hard cash";
  EXPECT_EQ(PlayerData::HardCash(), 1000);
  // Subtracting this price would raise the balance to 1005, so it has to be refused and not just
  // found affordable.
  EXPECT_FALSE(Shop().BuyDaysByHardCurrency(500, -5)) << "a price below zero is no price";
  EXPECT_EQ(PlayerData::HardCash(), 1000);
}

TEST_F(ShopTest, TwoOpeningsKeepOnePurchasePerTap) {
  Earning();
  Start();
  Shop().OpenShop();
  Shop().CloseShop();
  Shop().OpenShop();
  // Enough for three purchases: if the second opening hooked the button up again, one tap would
  // pay twice and leave one price instead of two.
  PlayerData::SetHardCash(Package(0).hardPrice * 3);
  Package(0).buttons[0]->Press();
  EXPECT_EQ(PlayerData::HardCash(), Package(0).hardPrice * 2);
}

TEST_F(ShopTest, BoostersAreBoughtForTheirPriceIntoTheStock) {
  Start();
  Shop().OpenShop();
  ASSERT_EQ(Shop().boosterSaleView.size(), BoosterCatalog::Current().sale.size());
  EXPECT_EQ(Tile(0).timeText->GetText(), std::to_string(Sale(0).UseMins()) + " mins");
  EXPECT_EQ(Tile(0).priceText->GetText(), std::to_string(Sale(0).HardPrice()));
  const int price = Sale(0).HardPrice();
  // One below the price is the closest balance that must still be refused.
  PlayerData::SetHardCash(price - 1);
  EXPECT_FALSE(Tile(0).Affordable());
  // Called directly rather than through the button, so the purchase itself must check the price.
  EXPECT_FALSE(Tile(0).BuyBooster());
  EXPECT_EQ(PlayerData::HardCash(), price - 1);
  EXPECT_EQ(Sale(0).Count(), 0);
  EXPECT_EQ(Tile(0).refusal->Count(), 1) << "the tile says no";
  PlayerData::SetHardCash(price + 2);
  EXPECT_TRUE(Tile(0).Affordable());
  ASSERT_TRUE(Tile(0).buyButton->Press());
  EXPECT_EQ(PlayerData::HardCash(), 2);
  EXPECT_EQ(Sale(0).Count(), 1);
  EXPECT_EQ(Tile(0).ownedText->GetText(), "Owned: 1");
}

TEST_F(ShopTest, OpeningFromTheCalendarEndsAtTheDailyRewardEntry) {
  Start();
  Shop().OpenShopFromCalendar();
  EXPECT_TRUE(Shop().IsShopOpened());
  EXPECT_FLOAT_EQ(Shop().scrollView->VerticalNormalizedPosition(), 1) << "at first the top";
  // The move to the entry takes some frames after the opening, so the position is read again only
  // now.
  Frames(3);
  EXPECT_LT(Shop().scrollView->VerticalNormalizedPosition(), 0.05f) << "then down at the daily reward";
  Shop().CloseShop();
  EXPECT_FALSE(Shop().IsShopOpened());
  // A plain opening must start at the top again and not keep the scroll target of the one before.
  Shop().OpenShop();
  Frames(2);
  EXPECT_FLOAT_EQ(Shop().scrollView->VerticalNormalizedPosition(), 1);
}

TEST_F(ShopTest, ARefusedOfflineOfferOpensTheShop) {
  Earning();
  // Sets the time away itself and calls Load directly, since Start would reset it to now and no
  // offer would appear.
  Record().lastGameTimeOfflineCash = Now() - TimeSpan::FromHours(20);
  Load();
  Frames(2);
  OfflineIncomePanel& offline = *OfflineIncomePanel::Instance();
  ASSERT_TRUE(offline.IsShown()) << "pending " << PlayerData::OfflineIncome();
  // Too little for the offer, so the press leads to the shop and the balance stays at 10.
  PlayerData::SetHardCash(10);
  offline.hardButton->Press();
  EXPECT_TRUE(Shop().IsShopOpened());
  EXPECT_TRUE(offline.IsShown()) << "the offer waits behind the shop";
  EXPECT_EQ(PlayerData::HardCash(), 10);
}

TEST_F(ShopTest, ABoosterFromTheListRunsItsTimeAndTheModifierFollows) {
  Start();
  GameBooster& cash = Sale(0);
  ASSERT_EQ(cash.Type(), BoosterType::CASH);
  BoosterListPanel* found = nullptr;
  for (BoosterListPanel* panel : GetEngine().FindObjectsOfType<BoosterListPanel>(true))
    if (panel->emptyText != nullptr) found = panel;  // the list, not the column of running ones
  ASSERT_NE(found, nullptr);
  BoosterListPanel& list = *found;
  list.Object().SetActive(true);
  EXPECT_EQ(list.ShownCount(), 0);
  EXPECT_TRUE(list.emptyText->ActiveSelf()) << "nothing held: the list says where boosters come from";
  cash.AddBooster(2);  // from the calendar, say: the list shows it when it opens
  // Switching the panel off and on is what makes it read the stock again.
  list.Object().SetActive(false);
  list.Object().SetActive(true);
  ASSERT_EQ(list.ShownCount(), 1);
  EXPECT_FALSE(list.emptyText->ActiveSelf());
  BoosterView* view = nullptr;
  // Several views may exist, so the right one is found by the address of its booster.
  for (BoosterView* v : GetEngine().FindObjectsOfType<BoosterView>())
    if (v->Booster() == &cash) view = v;
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->countText->GetText(), "2");
  EXPECT_EQ(view->timeText->GetText(), std::to_string(cash.UseMins()) + "m");

  ASSERT_TRUE(view->button->Press());
  // Starting a booster takes one of the two held and switches it on in the same press, before any
  // frame runs.
  EXPECT_EQ(cash.Count(), 1);
  EXPECT_TRUE(cash.IsActive());
  EXPECT_FLOAT_EQ(GameManager::CashModifier(), cash.BoostAmount());
  ActiveBooster* icon = nullptr;
  for (ActiveBooster* a : GetEngine().FindObjectsOfType<ActiveBooster>())
    if (a->Booster() == &cash) icon = a;
  ASSERT_NE(icon, nullptr) << "its icon shows while it runs";
  // The icon's text is compared with the time left right now, so it needs a frame to catch up
  // first.
  Frames(1);
  EXPECT_EQ(icon->timeText->GetText(), GameManager::SpanToString(cash.EndOfBoosterWorkTime() - Now(), 2));
  EXPECT_EQ(icon->typeText->GetText(), "Cash");

  // Runs past the end by 1.5 seconds, in steps of half a second, so the expiry is noticed before
  // the checks.
  Advance(cash.UseMins() * 60.0 + 1.5, 0.5);
  EXPECT_FALSE(cash.IsActive());
  EXPECT_FLOAT_EQ(GameManager::CashModifier(), 1);
  EXPECT_FALSE(icon->Object().ActiveSelf());
}

}  // namespace
}  // namespace corvanta
