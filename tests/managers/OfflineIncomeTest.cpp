// Offline income: the check at start and on return, the amounts the seats compute for the time
// away, and the three ways to collect them.

#include <gtest/gtest.h>

#include "core/OfflineIncome.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "managers/ManagersScene.h"
#include "platform/Adverts.h"
#include "platform/AdvertsScripted.h"
#include "presentation/AudioController.h"

namespace corvanta {
namespace {

using managers_test::ManagersScene;

// Prepares the record as an earlier session would have left it. SeatAll and AwayFor write to the
// record, not to live seats, so they take effect through Load or a later income check.
class OfflineIncomeTest : public ManagersScene {
 protected:
  // Speed managers on every seat unless told otherwise: each stage earns its capacity per second.
  void SeatAll(bool lift = true) {
    const std::string saved = "2," + Now().ToString() + ",False,1";
    Record().levels[0].SetManagerStringJson(saved);
    // Passing false leaves the lift's saved text as it was, so a caller that reuses the record
    // must clear it.
    if (lift) Record().SaveLiftManager(saved);
    Record().SaveShopManager(saved);
  }
  // Moves the start of the period back and leaves the clock alone, so Now() stays the same before
  // and after.
  void AwayFor(TimeSpan span) { Record().lastGameTimeOfflineCash = Now() - span; }
  double Pending() { return PlayerData::OfflineIncome(); }
  // A missing label gives a readable mismatch in the test's output where a null pointer would
  // crash it.
  std::string TextOf(const Text* text) { return text != nullptr ? text->GetText() : "<none>"; }
  // Shares its name with the Adverts that holds RewardedPlacement. Name lookup before :: passes
  // over functions, so Adverts::RewardedPlacement still finds the other one.
  ScriptedAdvertService& Adverts() { return dynamic_cast<ScriptedAdvertService&>(CurrentAdverts()); }
};

TEST(OfflineIncomeSpan, CountsFromTwoMinutesUpToThirtyDays) {
  struct Case {
    TimeSpan elapsed;
    TimeSpan span;
  };
  // The limit is inclusive and not subtracted: 120 s counts in full, while 119 s and a clock set
  // back count as nothing. Forty days are cut to thirty.
  for (Case c : {Case{TimeSpan::FromSeconds(119), TimeSpan::Zero()}, {TimeSpan::FromSeconds(120), TimeSpan::FromSeconds(120)},
                 {TimeSpan::FromSeconds(-3600), TimeSpan::Zero()}, {TimeSpan::FromDays(40), TimeSpan::FromDays(30)},
                 {TimeSpan::FromHours(5), TimeSpan::FromHours(5)}}) {
    EXPECT_EQ(OfflineIncome::OfflineSpan(c.elapsed), c.span) << c.elapsed.ToString();
  }
}

TEST_F(OfflineIncomeTest, OfferForAnHourAwayIsTheSlowestStageOverFifteen) {
  SeatAll();
  AwayFor(TimeSpan::FromHours(1));
  Load();
  // Lines 300/s, lift 200/s, shop 500/s: the lift bounds it (the two frames of the load count too).
  EXPECT_NEAR(Pending(), 200.0 * 3600 / 15, 0.5);
  ASSERT_TRUE(offline->IsShown());
  // 200 × 3600 ÷ 15 = 48,000, and the two larger offers are five and three times that: 240,000 and
  // 144,000.
  EXPECT_EQ(TextOf(offline->incomePrice), "48K");
  EXPECT_EQ(TextOf(offline->adsGetLabel), "Get x5 per video");
  EXPECT_EQ(TextOf(offline->adsGetPrice), "240K");
  EXPECT_EQ(TextOf(offline->hardGetLabel), "Get x3 per");
  EXPECT_EQ(TextOf(offline->hardPriceOnGetButton), "50");
  EXPECT_EQ(TextOf(offline->hardGetPrice), "144K");
  EXPECT_EQ(TextOf(offline->totalTime), " 1h");
  EXPECT_EQ(AudioController::Instance()->effectsPlayer->LastOneShot(), "offlineIncomePopup");
  EXPECT_TRUE(UiManager::IsAnyUiOrPanel()) << "the panel holds taps back from the factory";
}

TEST_F(OfflineIncomeTest, AmountsForTheTimeAway) {
  struct Case {
    const char* name;
    TimeSpan away;
    bool liftSeated;
    double pending;
    bool shown;
  };
  // The second case pays 200 × 2,592,000 s ÷ 15 = 34,560,000. In the third the lift has no manager
  // and earns nothing, which brings the whole chain to zero.
  const Case cases[] = {
      {"119 s", TimeSpan::FromSeconds(119), true, 0, false},
      {"40 days, paid as 30", TimeSpan::FromDays(40), true, 200.0 * 30 * 86400 / 15, true},
      {"no lift manager", TimeSpan::FromHours(1), false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record().offlineIncome = 12345;  // replaced, not added to
    SeatAll(c.liftSeated);
    if (!c.liftSeated) Record().liftManagerStringJson.reset();
    AwayFor(c.away);
    // The first case goes through a full load. Later ones repeat the check on the live session,
    // where the seats no longer read their saved texts, so the lift has to be emptied directly.
    if (session == nullptr) {
      Load();
    } else {
      if (!c.liftSeated) liftSeat->SetManagerEntity(nullptr);
      // The panel may still be open from the case before; hiding it makes the state checked below
      // the work of this check.
      offline->ShowOfflineIncome(false);
      session->OfflineIncomeCheck();
    }
    EXPECT_NEAR(Pending(), c.pending, 0.5);
    EXPECT_EQ(offline->IsShown(), c.shown);
  }
}

TEST_F(OfflineIncomeTest, SmallAmountStaysPendingAndThePauseKeepsTheStartOfThePeriod) {
  SeatAll();
  // Set before Load, because the stage takes its capacity from the stats when it starts.
  liftStats.baseCapacityAmount = 3.75;  // 3.75 × 3600 ÷ 15 = 900
  AwayFor(TimeSpan::FromHours(1));
  const DateTime start = Record().lastGameTimeOfflineCash;
  Load();
  EXPECT_NEAR(Pending(), 900, 0.01);
  EXPECT_FALSE(offline->IsShown());
  GetEngine().SendApplicationPause(true);
  // An amount is still pending, so leaving must not restart the period; otherwise the first hour
  // would be lost.
  EXPECT_EQ(Record().lastGameTimeOfflineCash, start);
  EXPECT_DOUBLE_EQ(Record().resPerSecond, 3.75) << "income per second when leaving";
  SetLocalNow(Now().AddHours(1));
  GetEngine().SendApplicationPause(false);
  // One hour before the pause and one after make 7200 s, so the amount is 1800 and not 900 for the
  // second hour alone. This time it is enough for the panel to open.
  EXPECT_NEAR(Pending(), 3.75 * 7200 / 15, 0.01) << "measured from the old start";
  EXPECT_TRUE(offline->IsShown());
}

TEST_F(OfflineIncomeTest, CollectingPaysTheAmountAndRestartsThePeriod) {
  SeatAll();
  AwayFor(TimeSpan::FromHours(1));
  PlayerData::SetSoftCash(100);
  Load();
  // Kept in a variable because collecting sets the pending amount to zero.
  const double pending = Pending();
  offline->collectButton->Press();
  EXPECT_DOUBLE_EQ(PlayerData::SoftCash(), 100 + pending);
  EXPECT_EQ(Pending(), 0);
  EXPECT_EQ(Record().lastGameTimeOfflineCash, Now());
  EXPECT_FALSE(offline->IsShown());
  EXPECT_EQ(offline->lastCollectLabel, "No Ads");
  GetEngine().SendApplicationPause(true);
  EXPECT_EQ(Record().lastGameTimeOfflineCash, Now()) << "nothing pending: a pause starts the period anew";
}

TEST_F(OfflineIncomeTest, AdvertOfferPaysFiveTimesOnlyWhenWatchedToTheEnd) {
  SeatAll();
  AwayFor(TimeSpan::FromHours(1));
  PlayerData::SetSoftCash(0);
  Load();
  const double pending = Pending();
  EXPECT_FALSE(offline->adsButton->Interactable()) << "no advert ready";
  EnsureAdvertsInitialized();
  Adverts().SetNextResult(AdvertResult::Skipped);
  Adverts().SetReady(std::string(Adverts::RewardedPlacement), true);
  // The button follows the advert's readiness while the panel is already open.
  EXPECT_TRUE(offline->adsButton->Interactable());
  offline->adsButton->Press();
  // A skipped advert pays nothing and leaves the offer whole, so the player can try again with the
  // same amount.
  EXPECT_EQ(PlayerData::SoftCash(), 0);
  EXPECT_TRUE(offline->IsShown());
  EXPECT_DOUBLE_EQ(Pending(), pending);

  Adverts().SetNextResult(AdvertResult::Finished);
  Adverts().SetReady(std::string(Adverts::RewardedPlacement), true);
  offline->adsButton->Press();
  EXPECT_DOUBLE_EQ(PlayerData::SoftCash(), 5 * pending);
  EXPECT_EQ(offline->lastCollectLabel, "Click Ads");
  EXPECT_FALSE(offline->IsShown());
}

TEST_F(OfflineIncomeTest, HardCashOfferNeedsFiftyAndPaysThreeTimes) {
  SeatAll();
  AwayFor(TimeSpan::FromHours(1));
  PlayerData::SetSoftCash(0);
  PlayerData::SetHardCash(40);
  Load();
  const double pending = Pending();
  offline->hardButton->Press();
  // 40 is less than the price of 50, so neither balance moves and the panel stays open for another
  // choice.
  EXPECT_EQ(PlayerData::HardCash(), 40);
  EXPECT_EQ(PlayerData::SoftCash(), 0);
  EXPECT_EQ(AudioController::Instance()->effectsPlayer->LastOneShot(), "notEnoughHardCash");
  EXPECT_TRUE(offline->IsShown());

  PlayerData::SetHardCash(60);
  offline->hardButton->Press();
  // 60 less the price of 50 leaves 10, and the payment is three times the amount noted before the
  // first press.
  EXPECT_EQ(PlayerData::HardCash(), 10);
  EXPECT_DOUBLE_EQ(PlayerData::SoftCash(), 3 * pending);
  EXPECT_EQ(offline->lastCollectLabel, "Click Ads");
  offline->hardButton->Press();
  EXPECT_EQ(PlayerData::HardCash(), 10) << "nothing pending, nothing spent";
}

}  // namespace
}  // namespace corvanta
