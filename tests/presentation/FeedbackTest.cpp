// Feedback: the effects player's pools and its hard-cash rewards, the sound player's cues and
// music, each reached from the game's own call sites in a real location scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/ChainGame.h"
#include "core/FeedbackServices.h"
#include "core/GameBooster.h"
#include "core/GameServices.h"
#include "core/Settings.h"
#include "core/OfflineIncomePanel.h"
#include "engine/AudioSource.h"
#include "engine/Input.h"
#include "engine/InputDispatcher.h"
#include "engine/ParticleEffect.h"
#include "managers/BaseManager.h"
#include "presentation/AudioController.h"
#include "presentation/PanelMotion.h"
#include "presentation/VFXEffector.h"
#include "progression/BoosterCatalog.h"
#include "progression/FastBoostController.h"
#include "progression/FlyingBonusesController.h"
#include "engine/Image.h"
#include "engine/Transform.h"
#include "core/TowerController.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "presentation/RisingNote.h"
#include "ui/BoostCelebration.h"
#include "ui/CountingCounter.h"
#include "ui/UiManager.h"

namespace corvanta::chain_test {
namespace {

// Drives a loaded location scene through the game's own calls, steps the clock, then reads back
// balances, effect pools, audio sources and interface objects. Load() runs before the accessors
// are used, because they dereference the current instances; they look these up at every call, so a
// test may load again inside a loop. Balances and settings are set through static calls around
// that loading. The helpers turn a pool's state into a count and a moment after a start into a
// clock step.
class FeedbackTest : public ChainGame {
 protected:
  VFXEffector& Vfx() { return *VFXEffector::Instance(); }
  AudioController& Audio() { return *AudioController::Instance(); }
  AudioSource& Music() { return *Audio().musicPlayer; }
  AudioSource& Effects() { return *Audio().effectsPlayer; }
  // An effect counts as playing while its own object is switched on. ActiveSelf ignores the
  // parents, so an effect under a hidden parent would still be counted.
  static int Playing(const std::vector<ParticleEffect*>& pool) {
    int n = 0;
    for (const ParticleEffect* e : pool) n += e->Object().ActiveSelf() ? 1 : 0;
    return n;
  }
  // Game time since the scene's first frame, stepped to `at` seconds after `from`.
  void AdvanceTo(double from, double at) { Advance(from + at - GetEngine().GetClock().Time()); }
};

TEST_F(FeedbackTest, GemsAreCreditedWhenTheyReachTheCounterAndOnlyOnce) {
  Load();
  PlayerData::SetHardCash(5);
  const double start = GetEngine().GetClock().Time();
  Vfx().HardEffect(7);
  ASSERT_EQ(Playing(Vfx().retrieveHardCashUiEffects), 1);
  // The reward lands between 0.65 and 0.75 s: 5 + 7 = 12 and nothing is pending any more. The
  // effect plays on past the landing and is off by 1.5 s; the sample at 4 s catches a second
  // credit.
  const struct {
    double at;
    int hardCash;
    int pending;
    int playing;
  } moments[] = {{0.3, 5, 7, 1}, {0.65, 5, 7, 1}, {0.75, 12, 0, 1}, {1.2, 12, 0, 1}, {1.5, 12, 0, 0}, {4, 12, 0, 0}};
  for (const auto& m : moments) {
    // Each moment is measured from the same start, so steps do not add up: going from 0.65 to 0.75
    // advances only 0.1 s.
    AdvanceTo(start, m.at);
    EXPECT_EQ(PlayerData::HardCash(), m.hardCash) << "at " << m.at << " s";
    EXPECT_EQ(Vfx().PendingHardCash(), m.pending) << "at " << m.at << " s";
    EXPECT_EQ(Playing(Vfx().retrieveHardCashUiEffects), m.playing) << "at " << m.at << " s";
  }
}

TEST_F(FeedbackTest, GemsInTheAirAreThePlayersWhenTheirFlightIsCutShort) {
  const struct {
    const char* cut;
    std::function<void()> act;
  } cases[] = {
      {"the scene changes", [this] {
         // Carrying out the pending change here ends the flight inside act(), so the balance can
         // be checked right after it with no time advanced.
         GetEngine().GetSceneManager().LoadScene("Map");
         GetEngine().GetSceneManager().CarryOutPending();
       }},
      {"the game is paused", [this] { GetEngine().SendApplicationPause(true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cut);
    Load();
    PlayerData::SetHardCash(5);
    Vfx().HardEffect(7);
    // Half a second is short of the landing, so the balance must still be 5 and the cut alone can
    // explain the 12 that follows.
    Advance(0.5);
    ASSERT_EQ(PlayerData::HardCash(), 5);
    c.act();
    EXPECT_EQ(PlayerData::HardCash(), 12) << "credited when the flight ends early";
    // Only the pause case leaves the engine paused. It is resumed so that the next two seconds run
    // past the moment the gems would have landed anyway.
    if (GetEngine().IsPaused()) GetEngine().SendApplicationPause(false);
    Advance(2);
    EXPECT_EQ(PlayerData::HardCash(), 12) << "and never again";
  }
}

TEST_F(FeedbackTest, APoolThatRunsOutSkipsTheVisualAndNeverGrows) {
  Load();
  PlayerData::SetHardCash(0);
  // The sizes are read from the loaded scene, so the test holds for pools of other sizes and can
  // later show that neither has grown.
  const std::size_t gems = Vfx().retrieveHardCashUiEffects.size();
  const std::size_t coins = Vfx().retrieveCoinsUiEffects.size();
  // Two more rewards than gems: those two are paid at once, the others on arrival; all are paid.
  for (std::size_t i = 0; i < gems + 2; ++i) Vfx().HardEffect(10);
  // The two rewards that found no free gem are already paid, 2 x 10 = 20, while the others are
  // still in flight.
  EXPECT_EQ(PlayerData::HardCash(), 20);
  EXPECT_EQ(Playing(Vfx().retrieveHardCashUiEffects), static_cast<int>(gems));
  for (std::size_t i = 0; i < coins + 4; ++i) Vfx().CoinEffect();
  EXPECT_EQ(Playing(Vfx().retrieveCoinsUiEffects), static_cast<int>(coins));
  Advance(4);
  // Every reward counts once, with or without a visual: a pool of 5 gems would give 10 x 7 = 70.
  EXPECT_EQ(PlayerData::HardCash(), static_cast<int>(10 * (gems + 2)));
  EXPECT_EQ(Vfx().retrieveHardCashUiEffects.size(), gems);
  EXPECT_EQ(Vfx().retrieveCoinsUiEffects.size(), coins);
  EXPECT_EQ(Playing(Vfx().retrieveCoinsUiEffects) + Playing(Vfx().retrieveHardCashUiEffects), 0) << "every effect free again";

  // Counted coins: the first 0.3 s after the call, one every 0.3 s; none for a count of 0.
  const double start = GetEngine().GetClock().Time();
  Vfx().CoinEffectCounted(0);
  Vfx().CoinEffectCounted(3);
  // Samples fall 0.05 s before the first coin is due at 0.3 s and 0.05 s after each of the starts
  // at 0.3, 0.6 and 0.9 s. The first coin is still playing at 0.95 s, so the count climbs to 3.
  for (const auto& [at, shown] : {std::pair{0.25, 0}, {0.35, 1}, {0.65, 2}, {0.95, 3}}) {
    AdvanceTo(start, at);
    EXPECT_EQ(Playing(Vfx().retrieveCoinsUiEffects), shown) << "at " << at << " s";
  }
}

TEST_F(FeedbackTest, EachPurchaseIncomeAndSkillReachesItsEffectAndCue) {
  // Saved state that seats a manager on the first line, stamped with the current time; the skill
  // case needs that manager.
  const std::string seated = "2," + Now().ToString() + ",False,1";
  const struct {
    const char* what;
    std::function<void()> act;
    // A pointer to member instead of a pool, because the table is built before the loop loads a
    // scene. It is applied to whichever effector exists when the case is checked.
    std::vector<ParticleEffect*> VFXEffector::*pool;
    const char* cue;
  } cases[] = {
      {"a line bought with soft cash", [this] { Holder(2).seller->OnSellerTap(); }, &VFXEffector::spendCashUiEffects,
       "buyOrUpgradeButton"},
      {"a line bought with gems", [this] { Holder(2).hardSeller->OnSellerTap(); },
       &VFXEffector::spendHardCashUiEffects, "minusHardCash"},
      {"an upgrade past a boost level", [this] {
         // One upgrade from level 9 reaches a boost level, which is what sets off the gem reward.
         // The panel is opened first because the purchase acts on the line it shows.
         Line(1).SetLevel(9);
         scene.uiManager->OpenUpgradePanel(Line(1));
         scene.uiManager->BuyCurrentLineUpgrade();
       },
       &VFXEffector::retrieveHardCashUiEffects, "buyOrUpgradeButton"},
      {"the offline income collected", [] {
         PlayerData::SetOfflineIncome(500);
         OfflineIncomePanel::Instance()->GetOfflineIncome();
       },
       &VFXEffector::retrieveCoinsUiEffects, "softCashIncome"},
      {"a bee's bonus collected", [] {
         FlyingBonusesController::Instance()->currentBonus = 50;
         FlyingBonusesController::Instance()->GetBonus();
       },
       &VFXEffector::retrieveCoinsUiEffects, "softCashIncome"},
      {"a manager's skill", [this] { dynamic_cast<BaseManager&>(*Line(1).Manager()).SkillActivate(); }, &VFXEffector::skillActivateGameEffects,
       "managerSkill"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Restored for each case, since the first two buy the second line: the first line is owned and
    // managed, the second is still for sale.
    Record().levels[0].level = 1;
    Record().levels[1].level = 0;
    Record().levels[0].SetManagerStringJson(seated);
    Load();
    // Both balances are ample, so no purchase is refused for lack of money.
    PlayerData::SetSoftCash(1e6);
    PlayerData::SetHardCash(1000);
    GetEngine().GetInput().Tap({540, 1500});  // where the pointer last was
    // Every cue the sound player takes, by its clip.
    std::vector<std::string> heard;
    // The recorder notes the clip and still passes the cue on, so the effects player really plays
    // it and can be compared with the list below.
    GameServices::Current().sound.Install([&heard](SoundCue cue) {
      heard.push_back(AudioController::Instance()->ClipOf(cue));
      AudioController::Play(cue);
    });
    c.act();
    // The recorder holds a reference to this iteration's list, so it must be replaced before the
    // list goes out of scope.
    GameServices::Current().sound.Install([](SoundCue cue) { AudioController::Play(cue); });
    EXPECT_EQ(Playing(Vfx().*c.pool), 1);
    // The cue is searched for anywhere in the list, as one action may sound several; the next
    // check compares only the last of them.
    EXPECT_NE(std::find(heard.begin(), heard.end(), c.cue), heard.end()) << c.cue << " not heard";
    EXPECT_EQ(Effects().LastOneShot(), heard.empty() ? "" : heard.back()) << "the effects player plays them";
  }
}

TEST_F(FeedbackTest, ABoostSwitchesToTheLivelierMusicUntilItEnds) {
  Load();
  // Long enough to get past the start delay, so the common music is really playing before its
  // starts are counted.
  Advance(1.5);
  EXPECT_EQ(Music().Clip(), "commonMusic");
  EXPECT_TRUE(Music().IsPlaying());
  const auto plays = Music().PlayCount();
  AudioController::CommonMusic();
  AudioController::CommonMusic();
  EXPECT_EQ(Music().PlayCount(), plays) << "the music playing is not started again";

  GameBooster& cash = BoosterCatalog::Current().sale.front();
  cash.SetCount(1);
  cash.ActivateBooster();
  EXPECT_EQ(Music().Clip(), "boostedMusic");
  EXPECT_EQ(Music().PlayCount(), plays + 1);
  // No time has passed since the activation, so the whole start delay must still be left.
  EXPECT_NEAR(Music().DelayLeft(), AudioController::MusicStartDelay, 1e-6) << "after a second's pause";
  Advance(cash.Duration().TotalSeconds() + 2);
  EXPECT_EQ(Music().Clip(), "commonMusic") << "the boost is over";
  // Two starts in all since the count was taken: one for the boosted music and one for the return
  // to the common music.
  EXPECT_EQ(Music().PlayCount(), plays + 2);
}

TEST_F(FeedbackTest, TheSwitchesSilenceTheirPlayersAndTheBoostIsHeardWhenTheMusicComesBack) {
  Load();
  Settings& settings = *Settings::Instance();
  AudioSource* ticking = Audio().fastBoostPlayer;
  ASSERT_NE(ticking, nullptr);
  settings.EffectsOn(false);
  // Counted after the switch is off, so the comparison covers just the button cue and the seller's
  // tap below.
  const auto cues = Effects().OneShotCount();
  AudioController::CommonButton();
  Holder(1).seller->OnSellerTap();
  EXPECT_EQ(Effects().OneShotCount(), cues) << "no cue while effects are off";
  EXPECT_FALSE(ticking->Object().ActiveSelf()) << "nor the fast boost's ticking";
  settings.EffectsOn(true);
  EXPECT_TRUE(ticking->Object().ActiveSelf());
  AudioController::CommonButton();
  EXPECT_EQ(Effects().LastOneShot(), "commonButton");

  // The boost begins while the music is off. Switching it on again must pick the clip for the
  // current state, not the one that was playing before.
  settings.MusicOn(false);
  GameBooster& cash = BoosterCatalog::Current().sale.front();
  cash.SetCount(1);
  cash.ActivateBooster();
  EXPECT_FALSE(Music().IsPlaying());
  settings.MusicOn(true);
  EXPECT_EQ(Music().Clip(), "boostedMusic");
  EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(FeedbackTest, APanelEasesOpenAndClosedAndReducedMotionOnlyFades) {
  for (const bool calm : {false, true}) {
    SCOPED_TRACE(calm ? "reduced motion" : "motion");
    Settings::SetIsReducedMotion(calm);
    Load();
    UiManager& ui = *scene.uiManager;
    SceneObject& panel = *ui.buyLineUpgradePanel;
    PanelMotion* motion = panel.GetComponent<PanelMotion>();
    ASSERT_NE(motion, nullptr);
    RectTransform& window = *motion->window->GetComponent<RectTransform>();
    // Taken before the panel first opens, so a drop of 0 means exactly in place, positive is below
    // it and negative above it.
    const float rest = window.AnchoredPosition().y;
    // How far below its place the window is drawn (canvas units, down positive).
    const auto drop = [&] { return window.AnchoredPosition().y - rest; };
    const auto shade = [&] { return motion->backdrop->GetColor().a; };
    ui.OpenUpgradePanel(Line(1));
    Frames(1);
    // Opening: lower and lighter at first, in place after the opening time, overshooting never by much.
    if (calm) EXPECT_FLOAT_EQ(drop(), 0);
    else EXPECT_GT(drop(), 20);
    EXPECT_LT(shade(), 0.6f);
    // Keeps the smallest drop, that is the furthest the window rises above its place; the
    // overshoot must stay under 15 units.
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      highest = std::min(highest, drop());
    }
    EXPECT_FLOAT_EQ(drop(), 0);
    EXPECT_FLOAT_EQ(shade(), 0.6f);
    EXPECT_GT(highest, -15);
    // Closing: it sinks and clears, then the panel is off; the next opening starts afresh.
    ui.CloseUpgradePanel();
    // Five frames are within the closing time: the panel has to stay active until its motion ends,
    // or nothing of it would be seen. Twenty more are enough to finish.
    Frames(5);
    ASSERT_TRUE(panel.ActiveSelf());
    if (calm) EXPECT_FLOAT_EQ(drop(), 0);
    else EXPECT_GT(drop(), 0);
    EXPECT_LT(shade(), 0.6f);
    Frames(20);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_FLOAT_EQ(drop(), 0) << "put back in its place";
    ui.OpenUpgradePanel(Line(1));
    Frames(30);
    EXPECT_FLOAT_EQ(drop(), 0);
    EXPECT_FLOAT_EQ(shade(), 0.6f);
  }
  // The last pass leaves reduced motion on, so it is put back for whatever runs next.
  Settings::SetIsReducedMotion(false);
}

TEST_F(FeedbackTest, TheCountersCountUpToIncomeAndShowASpendAtOnceWhileTheirTextIsAlwaysTheAmount) {
  Load();
  PlayerData::SetSoftCash(1000);
  // Lets the count up to 1000 finish, so the next change starts from a settled counter.
  Frames(40);
  Text& counter = *scene.uiManager->cashTexts.at(0);
  CountingCounter& counting = *counter.GetComponent<CountingCounter>();
  ASSERT_FALSE(counting.Counting());
  PlayerData::SetSoftCash(9000);
  EXPECT_EQ(counter.GetText(), "9K") << "whoever reads the counter reads the amount";
  ASSERT_TRUE(counting.Counting());
  EXPECT_EQ(counter.GetColor().a, 0) << "the amount on its way is drawn in its place";
  double last = counting.ShownAmount();
  // A count takes more than these 20 frames and no more than 40: here the amount lies strictly
  // between 1000 and 9000, after the next 20 it has arrived.
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    EXPECT_GE(counting.ShownAmount(), last);
    last = counting.ShownAmount();
  }
  EXPECT_GT(last, 1000);
  EXPECT_LT(last, 9000);
  Frames(20);
  EXPECT_FALSE(counting.Counting());
  EXPECT_EQ(counter.GetColor().a, 1);
  EXPECT_DOUBLE_EQ(counting.ShownAmount(), 9000);
  // A purchase: at once, also in the middle of a count.
  PlayerData::SetSoftCash(20000);
  Frames(5);
  // Five frames into the count from 9000 to 20000, a lower amount ends the count at once instead
  // of turning it downward.
  PlayerData::SetSoftCash(500);
  EXPECT_FALSE(counting.Counting());
  EXPECT_EQ(counter.GetText(), "500");
  EXPECT_EQ(counter.GetColor().a, 1);
  // The gems count up to what arrives too.
  PlayerData::SetHardCash(3);
  Frames(40);
  PlayerData::SetHardCash(10);
  EXPECT_TRUE(scene.uiManager->hardCashTexts.at(0)->GetComponent<CountingCounter>()->Counting());
}

TEST_F(FeedbackTest, ASaleShowsPlusItsAmountBesideTheCoinRisingAndFading) {
  for (const bool calm : {false, true}) {
    SCOPED_TRACE(calm ? "reduced motion" : "motion");
    Settings::SetIsReducedMotion(calm);
    Load();
    Shop().PutResources(1234);
    SceneObject* note = nullptr;
    // The notes are a fixed set of objects switched on when used, so the sale's note is found by
    // being active.
    for (SceneObject* item : Shop().putCashAnimations)
      if (item->ActiveSelf()) note = item;
    ASSERT_NE(note, nullptr);
    Text& text = *note->GetComponentInChildren<Text>();
    EXPECT_EQ(text.GetText(), "+1.2K");
    SpriteRenderer& coin = *note->FindChild("Coin")->GetComponent<SpriteRenderer>();
    EXPECT_GT(coin.GetColor().a, 0.9f);
    const float start = note->GetTransform().Position().y;
    Frames(60);
    const float risen = note->GetTransform().Position().y - start;
    // Reduced motion keeps the note where it appeared; the fading checked below applies in both
    // passes.
    if (calm) EXPECT_FLOAT_EQ(risen, 0);
    else EXPECT_GT(risen, 0.3f);
    Frames(40);  // toward the end of its time it fades, the coin with it
    EXPECT_LT(text.GetColor().a, 0.9f);
    EXPECT_LT(coin.GetColor().a, 0.9f);
    Frames(20);
    EXPECT_FALSE(note->ActiveSelf());
  }
  Settings::SetIsReducedMotion(false);
}

TEST_F(FeedbackTest, ABoostLevelReachedIsCelebratedAndAnUpgradeShortOfOneIsNot) {
  Load();
  PlayerData::SetSoftCash(1e9);
  UiManager& ui = *scene.uiManager;
  BoostCelebration& celebration = *ui.boostCelebration;
  Line(1).SetLevel(5);
  ui.OpenUpgradePanel(Line(1));
  ui.BuyCurrentLineUpgrade();
  EXPECT_FALSE(celebration.Playing()) << "level 6 is no boost level";
  Line(1).SetLevel(9);
  // The level was changed behind the open panel, so the view is refreshed before buying from it.
  ui.UpdateUpgradeView();
  // Read before the purchase: once the level is reached, the next boost level would be a later one
  // than the celebrated one.
  const int boostLevel = Line(1).GetNextBoostLevel();
  ui.BuyCurrentLineUpgrade();
  ASSERT_TRUE(celebration.Playing());
  EXPECT_TRUE(celebration.Object().ActiveInHierarchy());
  EXPECT_EQ(celebration.text->GetText(), BoostCelebration::TextFor(boostLevel));
  EXPECT_EQ(Effects().LastOneShot(), Audio().ClipOf(SoundCue::Achieved));
  Frames(150);
  EXPECT_FALSE(celebration.Playing());
  EXPECT_FALSE(celebration.Object().ActiveSelf());
}

}  // namespace
}  // namespace corvanta::chain_test
