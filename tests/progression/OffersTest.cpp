// The fast boost and the flying bonus in a real location scene, against the virtual clock: when
// the offer shows and goes, its advert and the boost it starts (with the modifier, the stored time
// and the change event), a boost that was running at a restart; when a bee flies, how, and what
// its panel pays, plain and after an advert.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/ChainGame.h"
#include "core/MyMath.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "platform/AdvertsScripted.h"
#include "progression/BoosterCatalog.h"
#include "progression/FastBoostController.h"
#include "progression/FlyingBonus.h"
#include "progression/FlyingBonusMove.h"
#include "progression/FlyingBonusesController.h"
#include "ui/TutorialController.h"

namespace corvanta {
namespace {

// Plays the timed offers of a loaded location by moving the virtual clock and letting a scripted
// service decide how adverts end. The fixture installs that service before a scene exists. Tests
// then prepare the record, call Start and move time forward. The fast boost goes from an offer,
// through a panel and an advert, to a booster whose remaining time is stored in the record. The
// flying bonus goes from a flight, through a tap, to a panel that pays once, with or without an
// advert.
class OffersTest : public chain_test::ChainGame {
 protected:
  OffersTest() {
    auto service = std::make_unique<ScriptedAdvertService>();
    // The service is handed over below, so this plain pointer is taken first. It stays usable only
    // as long as the service remains the current one.
    adverts_ = service.get();
    SetCurrentAdverts(std::move(service));
    EnsureAdvertsInitialized();
    adverts_->SetReloadAfterShow(true);
  }

  // Adds bought lines to the record as it stands and does not clear it. Tests that start a second
  // time assign a fresh record first.
  void Start(int lines, int level = 1) {
    for (int i = 0; i < lines; ++i) {
      Record().levels[static_cast<std::size_t>(i)].level = level;
      Record().levels[static_cast<std::size_t>(i)].isUnlocked = true;
    }
    Load();
  }
  FastBoostController& Fast() { return *scene.fastBoost; }
  FlyingBonusesController& Bees() { return *scene.flyingBonuses; }
  double GameTime() { return GetEngine().GetClock().Time(); }
  // Takes a time on the game clock, not a span, so it must lie ahead of the present time.
  void AdvanceTo(double gameTime) { Advance(gameTime - GameTime()); }
  bool IconShown() { return Fast().shiningIcon->ActiveSelf(); }
  // The path must lead to a child with a Button, since neither lookup is checked for null.
  Button& PanelButton(SceneObject* panel, const char* path) { return *panel->Find(path)->GetComponent<Button>(); }
  // A bee flies while its object is active. Gives the first such bee, or null when none is in the
  // air.
  FlyingBonus* FlyingBee() {
    for (FlyingBonus* bee : Bees().flyingBonuses)
      if (bee->Object().ActiveSelf()) return bee;
    return nullptr;
  }

  ScriptedAdvertService* adverts_ = nullptr;
};

TEST_F(OffersTest, AnOfferComesEveryTwoMinutesAndGoesAfterThirtySeconds) {
  Start(1);
  // The first offer comes at a varying time between 15 and 120 s after the start, so the test
  // reads it from the controller and measures from there.
  const double first = Fast().NextOfferTime();
  EXPECT_GE(first - GameTime(), 15 - 0.1);
  EXPECT_LE(first - GameTime(), 120 + 0.1);
  struct Moment {
    double after;  // seconds after the first offer
    bool shown;
  };
  // The offer stays for 30 s and the next comes 120 s after the one before, counted from its start
  // and not from its end: shown at 0.1, gone at 30.2, back at 120.1 and gone again at 150.2.
  const Moment moments[] = {{-0.5, false}, {0.1, true}, {29.5, true}, {30.2, false}, {119.5, false}, {120.1, true}, {150.2, false}};
  for (const Moment& m : moments) {
    AdvanceTo(first + m.after);
    EXPECT_EQ(IconShown(), m.shown) << m.after << " s after the first offer";
    if (m.after == 0.1) {
      EXPECT_TRUE(Fast().shiningIconButton->Interactable());
      EXPECT_NEAR(Fast().timeProgressImage->FillAmount(), 1, 0.01);
      EXPECT_TRUE(Fast().noWorkTimer->IsPlaying()) << "the waiting clock ticks";
      EXPECT_FALSE(Fast().workTimer->IsPlaying());
      EXPECT_NE(Fast().currentFastBooster, nullptr);
    }
    if (m.after == 29.5) {
      // Half a second of 30 is left, so the ring is down to about 0.017.
      EXPECT_NEAR(Fast().timeProgressImage->FillAmount(), 0.5 / 30, 0.01);
    }
  }
}

TEST_F(OffersTest, NoOfferDuringTheTutorialOrWhileOneIsOnScreen) {
  Start(1);
  TutorialController::SetIsTutorial(true);
  // The planned time of the offer passes during the tutorial, and no icon may appear.
  AdvanceTo(Fast().NextOfferTime() + 0.1);
  EXPECT_FALSE(IconShown());
  TutorialController::SetIsTutorial(false);
  Fast().Offer();
  ASSERT_TRUE(IconShown());
  GameBooster* offered = Fast().currentFastBooster;
  const double expiry = Fast().timeToOffShiningIcon;
  // Lets time pass, so that an offer started anew would have a later expiry than the one noted.
  Advance(5);
  Fast().Offer();
  EXPECT_EQ(Fast().timeToOffShiningIcon, expiry) << "the offer on screen is not renewed";
  EXPECT_EQ(Fast().currentFastBooster, offered);
}

TEST_F(OffersTest, WatchingTheAdvertStartsTheBoostAndItsEndIsAnnounced) {
  Start(1);
  // Collects the change events in order, so a missing or repeated one shows up as well as a wrong
  // one.
  std::vector<bool> changes;
  Connection watch = Fast().OnFastBoostChangeEvent.Subscribe([&](bool on) { changes.push_back(on); });
  Fast().Offer();
  // Replaces the booster the offer chose with a known one, so the factor 3 and the 45 s below hold
  // whatever was picked. This has to happen before the advert starts it.
  Fast().currentFastBooster = &BoosterCatalog::Current().fast.front();  // "Fast Cash", x3 for 45 s
  ASSERT_TRUE(Fast().shiningIconButton->Press());
  ASSERT_TRUE(Fast().bonusPanel->ActiveSelf());
  adverts_->SetReady(std::string(Adverts::RewardedPlacement), true);
  // The panel was open before the advert became ready, so a frame runs before the button is
  // pressed.
  Frames(1);
  ASSERT_TRUE(PanelButton(Fast().bonusPanel, "Window/WatchButton").Press());
  EXPECT_EQ(adverts_->Results(), (std::vector<AdvertResult>{AdvertResult::Finished}));

  EXPECT_FALSE(Fast().bonusPanel->ActiveSelf());
  EXPECT_TRUE(IconShown());
  // The icon stays on screen to show the running boost, but it can no longer open the panel.
  EXPECT_FALSE(Fast().shiningIconButton->Interactable());
  EXPECT_TRUE(FastBoostController::IsBoosted());
  EXPECT_EQ(changes, (std::vector<bool>{true}));
  EXPECT_FLOAT_EQ(GameManager::CashModifier(), 3);
  EXPECT_TRUE(Fast().workTimer->IsPlaying());
  EXPECT_FALSE(Fast().noWorkTimer->IsPlaying());
  Advance(10);
  // The remaining time is also kept in the record, and after 10 of 45 s both must say about 35.
  // The next check allows a difference of about one second.
  EXPECT_FLOAT_EQ(Record().boosters.GetFloat("FastBoostStop"), FastBoostController::BoostTime());
  EXPECT_NEAR(FastBoostController::BoostTime(), 35, 1.01);
  EXPECT_NEAR(Fast().timeProgressImage->FillAmount(), 35.0 / 45, 0.03);

  Fast().Offer();
  // Zero means that no offer is waiting to expire.
  EXPECT_EQ(Fast().timeToOffShiningIcon, 0) << "no offer while a boost runs";
  // With the 10 s before, 46 s have passed, one more than the booster lasts.
  Advance(36);
  EXPECT_FALSE(IconShown());
  EXPECT_FALSE(FastBoostController::IsBoosted());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_FLOAT_EQ(GameManager::CashModifier(), 1) << "the booster has ended";
}

TEST_F(OffersTest, AnAdvertNotWatchedToTheEndOrATurnedDownOfferStartsNothing) {
  Start(1);
  // Both endings run in the same scene. Turning the offer down at the end of a round clears it, so
  // the next call to Offer can start a new one.
  for (AdvertResult result : {AdvertResult::Skipped, AdvertResult::Failed}) {
    Fast().Offer();
    adverts_->SetNextResult(result);
    // The advert is ready before the panel opens here, so no frame is needed in between.
    adverts_->SetReady(std::string(Adverts::RewardedPlacement), true);
    Fast().OpenFastBoostPanel();
    PanelButton(Fast().bonusPanel, "Window/WatchButton").Press();
    EXPECT_FALSE(FastBoostController::IsBoosted());
    EXPECT_TRUE(IconShown()) << "the offer stands";
    ASSERT_TRUE(PanelButton(Fast().bonusPanel, "Window/NoThanks").Press());
    EXPECT_FALSE(IconShown());
    EXPECT_FALSE(Fast().bonusPanel->ActiveSelf());
    EXPECT_EQ(Fast().timeToOffShiningIcon, 0);
  }
  EXPECT_FLOAT_EQ(GameManager::CashModifier(), 1);
}

TEST_F(OffersTest, ABoostRunningAtARestartGoesOnAndAStaleTimeIsForgotten) {
  GameBooster& fast = BoosterCatalog::Current().fast.front();
  // Writes the two entries of an active booster, its flag and its end time, before the scene
  // loads, which is how a boost looks after a restart.
  Record().boosters.SetBool(fast.ActiveKey(), true);
  Record().boosters.SetString(fast.EndTimeKey(), Now().AddSeconds(20).ToString());
  Start(1);
  EXPECT_TRUE(IconShown());
  EXPECT_FALSE(Fast().shiningIconButton->Interactable());
  EXPECT_TRUE(Fast().workTimer->IsPlaying());
  EXPECT_NEAR(FastBoostController::BoostTime(), 20, 1.01);
  Advance(21);
  EXPECT_FALSE(IconShown());

  // A stored time with no booster behind it is no boost: the offers come and go as usual.
  Record() = LevelData(Now());
  // A remaining time alone, with no active booster in the record. If it were taken for a boost,
  // the Offer below would be refused.
  Record().boosters.SetFloat("FastBoostStop", 17);
  Start(1);
  EXPECT_FALSE(FastBoostController::IsBoosted());
  Fast().Offer();
  Advance(30.5);
  EXPECT_FALSE(IconShown()) << "the offer expires";

  // A clock turned back leaves no boost longer than the booster lasts.
  Record() = LevelData(Now());
  Record().boosters.SetBool(fast.ActiveKey(), true);
  Record().boosters.SetString(fast.EndTimeKey(), Now().AddHours(3).ToString());
  Start(1);
  // The stored end lies three hours ahead, but the time left is held to the booster's own 45 s, so
  // it is over after 46.
  EXPECT_LE(FastBoostController::BoostTime(), 45);
  Advance(46);
  EXPECT_FALSE(IconShown());
}

TEST_F(OffersTest, BeesFlyFromAMinuteEveryThreeMinutesOnceThreeLinesStand) {
  struct Case {
    int lines;
    bool flies;
  };
  for (const Case c : {Case{2, false}, Case{3, true}}) {
    SCOPED_TRACE(std::to_string(c.lines) + " lines");
    // Clears the lines of the round before, so each round has exactly its own number of them.
    Record() = LevelData(Now());
    Start(c.lines);
    const double start = GameTime();
    AdvanceTo(start + 59.5);
    EXPECT_EQ(FlyingBee(), nullptr);
    // Flights are due at 60 s and again 180 s later, at 240. The checks stand half a second before
    // and 0.2 s after those times to leave room for whole frames.
    AdvanceTo(start + 60.2);
    EXPECT_EQ(FlyingBee() != nullptr, c.flies);
    AdvanceTo(start + 239.5);
    EXPECT_EQ(FlyingBee(), nullptr) << "the bee has left the screen";
    AdvanceTo(start + 240.2);
    EXPECT_EQ(FlyingBee() != nullptr, c.flies);
  }
}

TEST_F(OffersTest, ABeeRisesSwaysAndLeavesAtItsTarget) {
  Start(3);
  // Starts a flight directly, with no wait for the first minute.
  Bees().StartFlight();
  FlyingBonus* bee = FlyingBee();
  ASSERT_NE(bee, nullptr);
  FlyingBonusMove& move = *bee->moveScript;
  EXPECT_GE(move.leftRightMoveOffset, 1);
  EXPECT_LE(move.leftRightMoveOffset, 2);
  const Vector3 start = bee->GetTransform().Position();
  Advance(2);
  const Vector3 later = bee->GetTransform().Position();
  EXPECT_NEAR(later.y - start.y, 2, 0.05) << "one world unit a second";
  // The sway goes up to the offset on both sides of the middle, so two positions can differ by at
  // most twice the offset.
  EXPECT_LE(std::fabs(later.x - start.x), 2 * move.leftRightMoveOffset + 0.01);
  // The sway follows the sine of the height, so the sign of that sine tells which way the sprites
  // must face.
  EXPECT_EQ(move.spriteR->FlipX(), std::sin(later.y) >= 0) << "facing the way it sways";
  EXPECT_EQ(move.spriteR1->FlipX(), move.spriteR->FlipX());

  const float exit = move.targetPosTransform->Position().y;
  // At one unit a second the distance left equals the seconds left. The extra 0.1 carries the bee
  // past its target.
  Advance(exit - later.y + 0.1);
  EXPECT_FALSE(bee->Object().ActiveSelf());
  // The same bee is used for later flights, so it has to be put back where it starts.
  EXPECT_FLOAT_EQ(bee->GetTransform().LocalPosition().y, move.startPosition.y) << "back at its start";
}

TEST_F(OffersTest, ATappedBeePaysTwentyLoadsOfTheLastLineAndFiveTimesAfterAnAdvert) {
  Start(3, 10);
  const double income = Lines().GetLasLineCurrentCashIncome();
  ASSERT_GT(income, 0);
  PlayerData::SetSoftCash(100);

  Bees().StartFlight();
  ASSERT_NE(FlyingBee(), nullptr);
  FlyingBee()->Tap();
  EXPECT_EQ(FlyingBee(), nullptr) << "the tapped bee goes";
  ASSERT_TRUE(Bees().bonusPanel->ActiveSelf());
  // The bonus is worked out at the tap: 20 times the income of the last bought line. The advert
  // button shows five times that, 100 times the income.
  EXPECT_DOUBLE_EQ(Bees().currentBonus, 20 * income);
  EXPECT_EQ(Bees().cashBonusCount->GetText(), MyMath::ToMyString(20 * income));
  EXPECT_EQ(Bees().cashBonusOnButtonCount->GetText(), MyMath::ToMyString(100 * income));

  // While the panel is open another bee is not for tapping.
  Bees().StartFlight();
  ASSERT_NE(FlyingBee(), nullptr);
  FlyingBee()->Tap();
  // The tap was ignored, so the second bee is still in the air and the open panel keeps its bonus.
  EXPECT_NE(FlyingBee(), nullptr);

  adverts_->SetReady(std::string(Adverts::RewardedPlacement), true);
  Frames(1);
  ASSERT_TRUE(PanelButton(Bees().bonusPanel, "Window/AdvertButton").Press());
  // The 100 held before plus 5 * 20 = 100 times the income. The advert pays the larger sum in
  // place of the plain one, not on top of it.
  EXPECT_DOUBLE_EQ(PlayerData::SoftCash(), 100 + 100 * income);
  EXPECT_FALSE(Bees().bonusPanel->ActiveSelf());
  // Called again after the payment to show that the bonus is used up and adds nothing.
  Bees().GetBonus();
  EXPECT_DOUBLE_EQ(PlayerData::SoftCash(), 100 + 100 * income) << "the bonus is paid once";
}

TEST_F(OffersTest, CollectingPaysThePlainBonusAndAnAdvertAfterItAddsNothing) {
  Start(4, 5);
  const double income = Lines().GetLasLineCurrentCashIncome();
  PlayerData::SetSoftCash(0);
  Bees().StartFlight();
  FlyingBee()->Tap();
  // Keeps the advert open until CompleteShow is called, so the collect button can be pressed while
  // it plays.
  adverts_->SetHold(true);
  adverts_->SetReady(std::string(Adverts::RewardedPlacement), true);
  Frames(1);
  PanelButton(Bees().bonusPanel, "Window/AdvertButton").Press();  // the advert plays ...
  ASSERT_TRUE(PanelButton(Bees().bonusPanel, "Window/CollectButton").Press());  // ... and the plain bonus is taken
  EXPECT_DOUBLE_EQ(PlayerData::SoftCash(), 20 * income);
  // The reward arrives after the plain bonus was taken. The cash must stay at 20 times the income
  // and not grow by the advert's 100.
  adverts_->CompleteShow(AdvertResult::Finished);
  EXPECT_DOUBLE_EQ(PlayerData::SoftCash(), 20 * income) << "no second payment for the same bee";
}

}  // namespace
}  // namespace corvanta
