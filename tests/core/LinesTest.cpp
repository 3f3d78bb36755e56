// The column of lines: what each slot shows, buying lines with soft or hard cash, blocked lines
// and their unlock wait on the virtual clock, and the silo's stock.

#include <gtest/gtest.h>

#include <vector>

#include "ChainGame.h"
#include "core/SceneButton.h"
#include "engine/Text.h"
#include "platform/AdvertsScripted.h"
#include "shop/ShopManager.h"

namespace corvanta::chain_test {
namespace {

// A null pointer counts as not shown, so a check that something is hidden also holds for a part
// that does not exist.
bool Shown(const Component* c) { return c != nullptr && c->Object().ActiveInHierarchy(); }
bool Shown(const SceneObject* o) { return o != nullptr && o->ActiveInHierarchy(); }

class LinesTest : public ChainGame {
 protected:
  // Changes the record only. Load or RefreshLines has to follow before the scene shows the lines
  // as bought, and a smaller count does not take back lines bought earlier.
  void BuyFirst(int count) {
    for (int i = 0; i < count; ++i) Record().levels[static_cast<std::size_t>(i)].level = 1;
  }
  double LinePrice(int line) { return Line(line).LineSoftPrice(); }
};

TEST_F(LinesTest, AFreshLocationOffersLineOneAndBuyingItOffersTheNext) {
  PlayerData::SetSoftCash(20);
  Load();
  EXPECT_TRUE(Shown(Holder(1).seller));
  EXPECT_TRUE(Shown(Holder(1).hardSeller));
  EXPECT_FALSE(Shown(&Line(1).Object()));
  EXPECT_FALSE(Shown(Holder(2).seller));
  EXPECT_FALSE(Shown(&Silo(1).Object())) << "an unbought line shows no silo";

  std::vector<int> bought;
  // Collects the line numbers in a list, so a second event or one for the wrong line would fail
  // the comparison below.
  Connection c = Lines().OnLineBuyEvent.Subscribe([&](int line) { bought.push_back(line); });
  Holder(1).seller->OnSellerTap();
  EXPECT_EQ(Holder(1).LineLevel(), 1);
  EXPECT_DOUBLE_EQ(PlayerData::SoftCash(), 20 - LinePrice(1));
  EXPECT_EQ(bought, std::vector<int>{1});
  EXPECT_FALSE(Shown(Holder(1).seller));
  EXPECT_TRUE(Shown(&Line(1).Object()));
  EXPECT_TRUE(Shown(&Silo(1).Object()));
  EXPECT_TRUE(Shown(&Worker(1).Object()));
  EXPECT_TRUE(Shown(Holder(2).seller));
  EXPECT_EQ(Lines().GetMaxLineIndex(), 1);
}

TEST_F(LinesTest, WithTooLittleCashTheSoftSellerBuysNothingAndShowsItIsOff) {
  PlayerData::SetSoftCash(3);
  Load();
  LineSeller& seller = *Holder(1).seller;
  EXPECT_FALSE(seller.IsButtonActive());
  seller.OnSellerTap();
  EXPECT_EQ(Holder(1).LineLevel(), 0);
  EXPECT_DOUBLE_EQ(PlayerData::SoftCash(), 3);
  // A balance equal to the price is enough, and the button must turn on without the scene being
  // loaded again.
  PlayerData::SetSoftCash(LinePrice(1));
  EXPECT_TRUE(seller.IsButtonActive()) << "the seller follows the balance";
}

TEST_F(LinesTest, TheHardSellerPaysTheHardPriceOrBuysNothing) {
  Load();
  const int price = Line(1).LineHardPrice();
  ASSERT_GT(price, 0);
  // One below the price is the closest balance that must still be refused.
  PlayerData::SetHardCash(price - 1);
  Holder(1).hardSeller->OnSellerTap();
  EXPECT_EQ(Holder(1).LineLevel(), 0);
  ASSERT_NE(ShopManager::Instance(), nullptr);
  EXPECT_TRUE(ShopManager::Instance()->IsShopOpened()) << "a refused purchase opens the shop";
  // Closed so that the second tap is made with the shop out of the way, as the first one was.
  ShopManager::Instance()->CloseShop();
  // The 3 on top must be all that is left, which shows that the price is taken once and in full.
  PlayerData::SetHardCash(price + 3);
  Holder(1).hardSeller->OnSellerTap();
  EXPECT_EQ(Holder(1).LineLevel(), 1);
  EXPECT_EQ(PlayerData::HardCash(), 3);
}

TEST_F(LinesTest, TheGoToLastLineButtonAppearsFromLineFiveAndTheTopLineGetsTheArrow) {
  BuyFirst(4);
  Load();
  EXPECT_FALSE(Shown(Lines().goToLastActiveLineButton));
  BuyFirst(5);
  // Refreshing must be enough to carry a changed record into the scene, with no new load.
  Lines().RefreshLines();
  EXPECT_TRUE(Shown(Lines().goToLastActiveLineButton));
  BuyFirst(30);
  Lines().RefreshLines();
  EXPECT_TRUE(Shown(Holder(30).arrowButton));
  EXPECT_FALSE(Shown(Holder(29).arrowButton));
  EXPECT_EQ(Lines().ActiveLinesCount(), 30);
}

class BlockedLineTest : public LinesTest {
 protected:
  void SetUp() override {
    BuyFirst(5);
    Load();
    ASSERT_TRUE(Holder(6).isLineBlocked);
    wait = Holder(6).secondsToUnlock;
    ASSERT_GT(wait, 60);
  }
  int wait = 0;
};

TEST_F(BlockedLineTest, PayingStartsTheWaitAndTheOnceASecondCheckOpensTheLineWhenItIsOver) {
  LineHolder& holder = Holder(6);
  EXPECT_TRUE(Shown(holder.blockLine));
  EXPECT_FALSE(Shown(holder.seller));
  EXPECT_FALSE(holder.unlockByCashButton->Interactable());
  // One more than the price, so the balance of 1 after paying shows exactly what was taken.
  PlayerData::SetSoftCash(LinePrice(6) + 1);
  EXPECT_TRUE(holder.unlockByCashButton->Interactable());
  EXPECT_EQ(holder.timerTotalText->GetText(), GameManager::SpanToString(TimeSpan::FromSeconds(wait), 3));

  std::vector<double> opened;
  Connection c = Lines().OnLineBlockDisableEvent.Subscribe([&](double line) { opened.push_back(line); });
  // Read right before the tap with no time advanced in between, so the end of the wait can be
  // compared exactly.
  const DateTime paidAt = Now();
  ASSERT_TRUE(holder.unlockByCashButton->Tap());
  EXPECT_DOUBLE_EQ(PlayerData::SoftCash(), 1);
  EXPECT_TRUE(holder.IsLineWaiting());
  EXPECT_EQ(holder.BlockEndTime(), paidAt.AddSeconds(wait));
  EXPECT_FALSE(Shown(holder.unlockByCashButton));
  EXPECT_TRUE(Shown(holder.unlockByHardButton));
  EXPECT_TRUE(Shown(holder.timerText));

  // Stops two seconds before the end, when the line must still be blocked. The next 3 seconds go
  // one second past the end, which leaves time for a check that runs once a second.
  Advance(wait - 2.0, 0.25);
  EXPECT_TRUE(Shown(holder.blockLine));
  EXPECT_FALSE(holder.IsUnlocked());
  // The remaining time is worked out from the end of the wait and the current clock, so the text
  // must have kept up with the frames.
  EXPECT_EQ(holder.timerText->GetText(), GameManager::SpanToString(holder.BlockEndTime() - Now(), 3));
  Advance(3, 0.25);
  EXPECT_TRUE(holder.IsUnlocked());
  EXPECT_FALSE(Shown(holder.blockLine));
  EXPECT_TRUE(Shown(holder.seller)) << "the line is now for sale, at its price again";
  // A single entry shows that the event came once and carried the number of the line.
  EXPECT_EQ(opened, std::vector<double>{6});
}

TEST_F(BlockedLineTest, HardCashSkipsTheWaitOnlyWhenThereIsEnough) {
  LineHolder& holder = Holder(6);
  PlayerData::SetSoftCash(LinePrice(6));
  holder.UnlockByCash();
  ASSERT_TRUE(holder.IsLineWaiting());
  PlayerData::SetHardCash(holder.unlockHardPrice - 1);
  holder.unlockByHardButton->Tap();
  EXPECT_FALSE(holder.IsUnlocked());
  // A refused unlock must leave the hard cash as it was.
  EXPECT_EQ(PlayerData::HardCash(), holder.unlockHardPrice - 1);
  ASSERT_NE(ShopManager::Instance(), nullptr);
  EXPECT_TRUE(ShopManager::Instance()->IsShopOpened()) << "a refused unlock opens the shop";
  ShopManager::Instance()->CloseShop();
  PlayerData::SetHardCash(holder.unlockHardPrice);
  holder.unlockByHardButton->Tap();
  EXPECT_TRUE(holder.IsUnlocked());
  // Paying must end the wait as well as open the line; otherwise the repeated check would go on
  // for a line that no longer needs it.
  EXPECT_FALSE(holder.IsLineWaiting());
  EXPECT_EQ(PlayerData::HardCash(), 0);
  EXPECT_TRUE(Shown(holder.seller));
  EXPECT_FALSE(holder.IsInvoking()) << "the wait check has stopped";
}

TEST_F(BlockedLineTest, AWaitThatRanOutWhileTheGameWasClosedEndsAtTheFirstCheck) {
  Record().levels[5].isLineWaiting = true;
  Record().levels[5].unlockTime = StartTime.AddMinutes(-1);
  // SetUp loaded the scene before the record was changed, so it has to be loaded again to see the
  // old wait.
  Load();
  Frames(2);
  EXPECT_TRUE(Holder(6).IsUnlocked());
  EXPECT_TRUE(Shown(Holder(6).seller));
}

// The advert button of a waiting line goes through the advert manager to the advert service: an
// advert watched to the end takes 30 minutes off the wait; a skipped or failed one takes nothing,
// and while none is ready the button is off.
TEST_F(BlockedLineTest, AnAdvertWatchedToTheEndTakesHalfAnHourOffTheWait) {
  // The game's own advert service here is the scripted one, set up by the scene's advert manager.
  auto& adverts = dynamic_cast<ScriptedAdvertService&>(CurrentAdverts());
  ASSERT_TRUE(adverts.IsInitialized());
  // While held, an advert stays on show until CompleteShow ends it, which lets the test choose
  // each result.
  adverts.SetHold(true);
  LineHolder& holder = Holder(6);
  PlayerData::SetSoftCash(LinePrice(6));
  holder.UnlockByCash();
  ASSERT_TRUE(holder.IsLineWaiting());
  ASSERT_TRUE(Shown(holder.watchAdButton));
  const DateTime end = holder.BlockEndTime();

  EXPECT_FALSE(holder.watchAdButton->Tap()) << "no advert ready: the button is off";
  EXPECT_FALSE(adverts.Showing());

  ASSERT_TRUE(adverts.SetReady(std::string(Adverts::RewardedPlacement), true));
  for (AdvertResult result : {AdvertResult::Skipped, AdvertResult::Failed}) {
    ASSERT_TRUE(holder.watchAdButton->Tap());
    ASSERT_TRUE(adverts.Showing());
    adverts.CompleteShow(result);
    EXPECT_EQ(holder.BlockEndTime(), end) << AdvertResultName(result);
    // Makes an advert ready for the next tap, including the one that follows the loop.
    adverts.SetReady(std::string(Adverts::RewardedPlacement), true);
  }
  ASSERT_TRUE(holder.watchAdButton->Tap());
  EXPECT_EQ(adverts.ShowingPlacement(), Adverts::RewardedPlacement);
  adverts.CompleteShow(AdvertResult::Finished);
  // Exactly 30 minutes from the original end: the skipped and the failed advert before it have
  // added nothing.
  EXPECT_EQ(holder.BlockEndTime(), end.AddMinutes(-30));
}

TEST_F(BlockedLineTest, AStaleCashTapCannotOverdrawTheBalance) {
  PlayerData::SetSoftCash(LinePrice(6) - 1);
  // Calls the method directly, past the button that would be off at this balance, so the method
  // itself has to check the price before it takes the cash.
  Holder(6).UnlockByCash();
  EXPECT_FALSE(Holder(6).IsLineWaiting());
  EXPECT_DOUBLE_EQ(PlayerData::SoftCash(), LinePrice(6) - 1);
}

TEST_F(LinesTest, TheSiloNeverGoesBelowZeroAndItsPileRestartsWhenEmptied) {
  BuyFirst(1);
  Load();
  ResourcesSilo& silo = Silo(1);
  silo.SetResources(-5);
  EXPECT_EQ(silo.Resources(), 0);
  // The limited value must reach the record too, so a negative stock is never stored.
  EXPECT_EQ(Record().levels[0].currentResources, 0);
  EXPECT_EQ(silo.counterText->GetText(), "0");
  for (int i = 0; i < 3; ++i) silo.PutResources(2);
  // The counter follows the number of deliveries and not the goods: three puts of 2 make it 3
  // while the stock is 6.
  EXPECT_EQ(silo.counter, 3);
  EXPECT_TRUE(silo.boxSpriteRenderer->Enabled());
  // Asking for more than there is gives what is in stock, 6 of the 100. That empties the silo, so
  // the pile starts again from 0 and its box is hidden.
  EXPECT_DOUBLE_EQ(silo.GetResources(100), 6);
  EXPECT_EQ(silo.counter, 0);
  EXPECT_FALSE(silo.boxSpriteRenderer->Enabled());
}

}  // namespace
}  // namespace corvanta::chain_test
