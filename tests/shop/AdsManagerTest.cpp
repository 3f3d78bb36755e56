// Rewarded adverts in the real location scene with the scripted advertising service: one reward
// per advert watched to the end, the buttons following readiness, and the advert booster panel.

#include <gtest/gtest.h>

#include <string>

#include "core/GameBooster.h"
#include "core/SceneButton.h"
#include "engine/Button.h"
#include "engine/SceneObject.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "managers/ManagersController.h"
#include "progression/BoosterCatalog.h"
#include "shop/ShopScene.h"

namespace corvanta {
namespace {

const std::string Rewarded(Adverts::RewardedPlacement);

class AdsManagerTest : public shop_test::ShopScene {
 protected:
  // Loads the scene and lets two frames pass, so the start code has run before a test looks at it.
  // Anything that must be in place at the start, such as an unsupported device or stored levels,
  // is set before this call.
  void Start() {
    Load();
    Frames(2);
  }
  // Makes one rewarded advert available. It is used up by being shown, so a test calls this again
  // for the next one unless reloading is switched on.
  void Ready() { Adverts().SetReady(Rewarded, true); }
  GameBooster& AdvertBooster() { return BoosterCatalog::Current().advert; }
  std::string WatchText() { return Ads().watchAdButton->Object().FindChild("Text")->GetComponent<Text>()->GetText(); }
};

TEST(AdsManagerTexts, TheBoosterButtonShowsTheTimeLeftInShortForm) {
  struct Case {
    TimeSpan left;
    const char* text;
  };
  // Units of zero in front are left out, and seconds appear only in the cases under an hour: 150
  // minutes is "2h 30m" and 245 seconds "4m 5s". A part of a second is cut off, so 0.4 seconds
  // shows "0s". The timer text below keeps a fixed form with all three parts.
  for (const Case& c : {Case{TimeSpan::FromHours(26) + TimeSpan::FromMinutes(3), "1d 2h 3m"},
                        Case{TimeSpan::FromMinutes(150), "2h 30m"}, Case{TimeSpan::FromSeconds(245), "4m 5s"},
                        Case{TimeSpan::FromSeconds(59), "59s"}, Case{TimeSpan::FromSeconds(0.4), "0s"}}) {
    EXPECT_EQ(AdsManager::TimeFromSpan(c.left), c.text);
  }
  EXPECT_EQ(AdsManager::TimerText(TimeSpan::FromMinutes(150)), "02:30:00");
}

TEST_F(AdsManagerTest, OfTwoRequestsInARowOnlyTheLaterIsGrantedAndOnlyOnce) {
  Start();
  // Holding keeps the advert on screen until CompleteShow, which leaves time for a second request
  // while the first advert plays.
  Adverts().SetHold(true);
  Ready();
  int first = 0, second = 0;
  AdsManager::WatchAd([&] { ++first; });
  ASSERT_TRUE(Adverts().Showing());
  AdsManager::WatchAd([&] { ++second; });  // the advert on screen keeps playing
  ASSERT_TRUE(Adverts().CompleteShow(AdvertResult::Finished));
  // Only one reward can wait at a time, and the second request has replaced the first. The
  // finished advert therefore pays the later one.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // The service tells of another advert nobody asked for: no reward is waiting any more.
  Adverts().SetHold(false);
  Ready();
  // Shown through the service itself and not through WatchAd, so no new reward is set. The count
  // staying at 1 shows that the earlier reward was cleared when granted.
  CurrentAdverts().Show(Rewarded);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(AdsManager::HasPendingReward());
}

TEST_F(AdsManagerTest, AFinishForAnotherPlacementStillGrantsThePendingReward) {
  Start();
  int granted = 0;
  AdsManager::WatchAd([&] { ++granted; });  // no advert ready: fails at once, the reward waits
  EXPECT_EQ(granted, 0);
  EXPECT_TRUE(AdsManager::HasPendingReward());
  Adverts().SetReady("interstitial", true);
  // The finish is not matched by placement, so any finished advert grants the reward that waits
  // from the failed request.
  CurrentAdverts().Show("interstitial");
  EXPECT_EQ(granted, 1);
}

TEST_F(AdsManagerTest, SkippedOrFailedAdvertsGrantNothingAndTheButtonsWaitForTheNextAdvert) {
  Start();
  EXPECT_EQ(WatchText(), "No Ad");
  EXPECT_FALSE(Ads().watchAdButton->Interactable());
  // The loop also shows recovery: after a skipped advert the buttons are off, and making the next
  // one ready turns them on again before the failed case runs.
  for (AdvertResult result : {AdvertResult::Skipped, AdvertResult::Failed}) {
    Ready();
    EXPECT_EQ(WatchText(), "Watch Ad");
    EXPECT_TRUE(Ads().watchAdButton->Interactable());
    EXPECT_TRUE(Holder(1).watchAdButton->Interactable()) << "the scene's advert buttons follow too";
    Adverts().SetNextResult(result);
    int granted = 0;
    AdsManager::WatchAd([&] { ++granted; });
    EXPECT_EQ(granted, 0) << AdvertResultName(result);
    EXPECT_EQ(WatchText(), "No Ad") << "spent until the service has the next one";
    EXPECT_FALSE(Holder(1).watchAdButton->Interactable());
  }
}

TEST_F(AdsManagerTest, AnUnsupportedDeviceNeverOffersAnAdvert) {
  // Set before the scene loads, because support is looked at when the adverts are started.
  Adverts().SetSupported(false);
  Start();
  EXPECT_FALSE(Ads().IsAdsReady());
  EXPECT_EQ(WatchText(), "No Ad");
  EXPECT_FALSE(Ads().watchAdButton->Interactable());
  for (Button* button : Ads().adsButtons) EXPECT_FALSE(button->Interactable()) << button->Object().Name();
  EXPECT_FALSE(Adverts().IsInitialized()) << "nothing is initialised on such a device";
}

TEST_F(AdsManagerTest, TheBoosterPanelShowsTheTimeLeftAndTheBars) {
  Start();
  Ads().OpenAdsBoostPanel();
  struct Case {
    TimeSpan left;
    const char* button;
    const char* timer;
    float current, future;
  };
  // The bar covers eight hours and a begun hour counts in full: 2h 30m fills 3 of 8, which is
  // 0.375, and 59 seconds fill 1 of 8. The future bar is one eighth further in both cases.
  for (const Case& c : {Case{TimeSpan::FromMinutes(150), "2h 30m", "02:30:00", 0.375f, 0.5f},
                        Case{TimeSpan::FromSeconds(59), "59s", "00:00:59", 0.125f, 0.25f}}) {
    SetLocalNow(StartTime + TimeSpan::FromHours(1));  // a whole second: stored end times keep whole seconds
    AdvertBooster().SetEndOfBoosterWorkTime(Now() + c.left);
    AdvertBooster().SetIsActive(true);
    // Called directly, so the texts and bars are refreshed at once without waiting for the regular
    // check.
    Ads().CheckEndOfAdsBoost();
    EXPECT_EQ(Ads().openBoostPanelButtonText->GetText(), c.button);
    EXPECT_TRUE(Ads().timerText->Object().ActiveSelf());
    EXPECT_EQ(Ads().timerText->GetText(), c.timer);
    EXPECT_FLOAT_EQ(Ads().currentSlider->Value(), c.current);
    EXPECT_FLOAT_EQ(Ads().futureSlider->Value(), c.future);
  }
  // An end time that has passed: switched off on the next check, the button back to its offer.
  AdvertBooster().SetEndOfBoosterWorkTime(Now() - TimeSpan::FromSeconds(5));
  // Still active, as setting an end time in the past changes nothing by itself. The 1.1 seconds
  // below are long enough for the regular check to run.
  EXPECT_TRUE(AdvertBooster().IsActive());
  Advance(1.1);
  EXPECT_FALSE(AdvertBooster().IsActive());
  EXPECT_EQ(Ads().openBoostPanelButtonText->GetText(), "BOOST X2");
  EXPECT_FLOAT_EQ(Ads().currentSlider->Value(), 0);
  EXPECT_FALSE(Ads().timerText->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(GameManager::CashModifier(), 1);
}

TEST_F(AdsManagerTest, EachBoosterAdvertAddsFourHoursUpToEight) {
  Start();
  // The next advert is ready as soon as one has been shown, so the button can be pressed three
  // times without further setup.
  Adverts().SetReloadAfterShow(true);
  Ready();
  Ads().OpenAdsBoostPanel();
  const struct {
    double hours;
  } expected[] = {{4}, {8}, {8}};
  // Each advert adds four hours to the time left, but the end never lies more than eight hours
  // from now, so the third one gains nothing. The tolerance is one second, written in hours.
  for (const auto& e : expected) {
    ASSERT_TRUE(Ads().watchAdButton->Press());
    EXPECT_TRUE(AdvertBooster().IsActive());
    EXPECT_NEAR((AdvertBooster().EndOfBoosterWorkTime() - Now()).TotalHours(), e.hours, 1.0 / 3600);
  }
  EXPECT_FLOAT_EQ(GameManager::CashModifier(), 2);
  // Stored end times keep whole seconds and the short form cuts rather than rounds, so a little
  // under eight hours shows as "7h 59m".
  EXPECT_EQ(Ads().openBoostPanelButtonText->GetText(), "7h 59m");
}

TEST_F(AdsManagerTest, ManagersByAdvertWaitForTheEndOfTheTutorial) {
  Start();
  Record().managersInStackCount = 0;
  ManagersController& managers = *ManagersController::Instance();
  // The count is set in the record and in the running controller, so both start from none.
  managers.SetManagersStackCount(0);
  Ready();
  // An advert is ready in both halves of the test, so the tutorial flag alone decides whether it
  // is shown.
  PData::SetBool("IsTutorialDone3", false);
  managers.AddManagersByAds();
  EXPECT_EQ(Adverts().ShowCount(), 0) << "not even asked for";
  EXPECT_EQ(managers.ManagersStackCount(), 0);
  PData::SetBool("IsTutorialDone3", true);
  managers.AddManagersByAds();
  EXPECT_EQ(managers.ManagersStackCount(), 10);
}

TEST_F(AdsManagerTest, TheLineUnlockAdvertTakesHalfAnHourOffTheWait) {
  for (int i = 0; i < 5; ++i) Record().levels[static_cast<std::size_t>(i)].level = 1;
  Start();
  LineHolder& holder = Holder(6);
  ASSERT_TRUE(holder.isLineBlocked);
  PlayerData::SetSoftCash(holder.softPrice + 1);
  // Paying does not open the line but starts its wait, and only then does the advert button have
  // time to take off.
  ASSERT_TRUE(holder.unlockByCashButton->Tap());
  ASSERT_TRUE(holder.IsLineWaiting());
  EXPECT_FALSE(holder.watchAdButton->Interactable()) << "no advert ready yet";
  Ready();
  ASSERT_TRUE(holder.watchAdButton->Interactable());
  // Read before the tap, as watching the advert moves the stored end time itself, by exactly 30
  // minutes.
  const DateTime end = holder.BlockEndTime();
  ASSERT_TRUE(holder.watchAdButton->Tap());
  EXPECT_EQ(holder.BlockEndTime(), end - TimeSpan::FromMinutes(30));
}

}  // namespace
}  // namespace corvanta
