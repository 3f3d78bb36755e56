// The reward calendar in the real location scene, its 24 hours counted in world time from the
// time sources' date field (scripted answers here; the fetch itself is tested against a local
// server in WorldTimeTest).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameBooster.h"
#include "engine/Button.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "progression/BoosterCatalog.h"
#include "progression/RefusalFeedback.h"
#include "shop/DailyReward.h"
#include "shop/DailyRewardInShop.h"
#include "shop/DailyRewardsBlock.h"
#include "shop/ShopCatalog.h"
#include "shop/ShopScene.h"
#include "ui/TutorialController.h"

namespace corvanta {
namespace {

// Plays claims, waits and restarts against the reward calendar and checks what it pays, stores and
// shows. A test first sets the scripted time sources and, where needed, an earlier claim in the
// preferences; loading the scene then makes the calendar fetch its world time. Claims go through
// the popup's button, and the results are read back from the preferences, the hard cash and the
// booster counts. The scripted clock stands still until a test moves it, and the calendar learns
// of a move through a new fetch, which the tests mostly cause by a pause and resume.
class DailyRewardsTest : public shop_test::ShopScene {
 protected:
  // May run more than once in a test: a further call loads the scene anew, as a restart of the
  // game with the same preferences.
  void Start() {
    Load();
    Frames(3);  // the start's fetches are answered
  }
  // The claim control, as a tap on it in the open calendar does it.
  bool Claim() {
    Calendar().OpenPopup();
    // A refusal shows as a rise of this counter, so it is read before the press. True therefore
    // means "not refused"; what was paid is for the test to check.
    const int before = Calendar().refusal->Count();
    Calendar().claimButton->Press();
    Frames(2);
    return Calendar().refusal->Count() == before;
  }
  std::string ClaimText() const { return CurrentPreferences().GetString(DailyRewardClock::ClaimedKey); }
  // The default of -1 keeps "never stored" apart from day 0, which is stored after a seventh
  // claim.
  int StoredDay() const { return CurrentPreferences().GetInt(DailyRewardClock::DaysKey, -1); }
  std::string ButtonText() { return Calendar().dailyRewardText->GetText(); }
  bool CalendarButtonShown() { return Calendar().calendarButton->ActiveSelf(); }
  // Has to run before Start, which reads the stored state. The day is the number of rewards
  // already taken in this round, so 2 makes the third reward the next one.
  void StoreClaim(DateTime worldTime, int day = 0) {
    CurrentPreferences().SetInt(DailyRewardClock::FirstTimeKey, 1);
    CurrentPreferences().SetInt(DailyRewardClock::DaysKey, day);
    CurrentPreferences().SetString(DailyRewardClock::ClaimedKey, worldTime.ToString());
  }
  std::vector<GameBooster*> DailyBoosters() { return ShopCatalog::Current().DailyBoosters(BoosterCatalog::Current()); }
};

TEST_F(DailyRewardsTest, TheCalendarPaysSevenDaysInTurnAndThenStartsAgain) {
  Start();
  ASSERT_TRUE(Calendar().WorldTimeKnown());
  EXPECT_TRUE(CalendarButtonShown()) << "never claimed, tutorial over: the first reward is open";
  const std::vector<GameBooster*> boosters = DailyBoosters();
  // The table below reads boosters[3], so a shorter list must end the test here.
  ASSERT_EQ(boosters.size(), 4u);
  struct Day {
    GameBooster* booster;
    int hardCash;
  };
  // Eight rows for seven days: the last expects the first booster again and so proves the wrap. A
  // null booster marks a day paid in hard cash.
  const std::vector<Day> table = {{boosters[0], 0}, {nullptr, 20}, {nullptr, 45}, {boosters[1], 0},
                                  {nullptr, 45},    {boosters[2], 0}, {boosters[3], 0}, {boosters[0], 0}};
  for (std::size_t k = 0; k < table.size(); ++k) {
    SCOPED_TRACE("claim " + std::to_string(k + 1));
    // Taken anew before each claim, so the checks below measure this claim alone.
    const int hard = PlayerData::HardCash();
    const int owned = table[k].booster != nullptr ? table[k].booster->Count() : 0;
    ASSERT_TRUE(Calendar().CanClaim());
    ASSERT_TRUE(Claim());
    if (table[k].booster != nullptr) {
      EXPECT_EQ(table[k].booster->Count(), owned + 1);
      EXPECT_EQ(PlayerData::HardCash(), hard);
    } else {
      EXPECT_EQ(PlayerData::HardCash(), hard + table[k].hardCash);
    }
    // The sixth claim stores 6, the seventh 7 % 7 = 0 and the eighth 1.
    EXPECT_EQ(StoredDay(), static_cast<int>((k + 1) % 7));
    EXPECT_EQ(ClaimText(), WorldTime().ToString()) << "the claim's world time, in the invariant form";
    EXPECT_EQ(CurrentPreferences().GetInt(DailyRewardClock::FirstTimeKey), 1);
    EXPECT_FALSE(Calendar().CanClaim());
    EXPECT_FALSE(CalendarButtonShown());
    EXPECT_TRUE(Calendar().CountdownRunning());
    // The calendar shows the days claimed so far; after the seventh it starts clean.
    const int next = StoredDay();
    for (int cell = 0; cell < 7; ++cell) {
      // With 2 stored, cells 0 and 1 are claimed, cell 2 is current and the rest are neither. With
      // 0 stored, no cell is claimed and the first is current.
      EXPECT_EQ(Calendar().buttons[static_cast<std::size_t>(cell)]->Claimed(), cell < next) << "cell " << cell + 1;
      EXPECT_EQ(Calendar().buttons[static_cast<std::size_t>(cell)]->Current(), cell == next) << "cell " << cell + 1;
    }
    // Exactly one day after the claim; without the resume that follows, the calendar would not ask
    // for the new time.
    AdvanceWorldTime(TimeSpan::FromHours(24));
    PauseAndResume();
  }
}

TEST_F(DailyRewardsTest, A23HourAnd59MinuteWaitIsNotADay) {
  // The world time starts at 12:00 on 10 March, so this claim lies at 12:01 the day before and one
  // minute is left to wait.
  StoreClaim(WorldTime() - TimeSpan::FromHours(23) - TimeSpan::FromMinutes(59), 2);
  Start();
  const int hard = PlayerData::HardCash();
  EXPECT_FALSE(Calendar().CanClaim());
  EXPECT_FALSE(CalendarButtonShown());
  // The start's frames have used up a fraction of the minute, and the text drops fractions: 59
  // seconds, not 60.
  EXPECT_EQ(ButtonText(), "00:00:59");
  EXPECT_FALSE(Claim()) << "refused, with a shake";
  EXPECT_EQ(PlayerData::HardCash(), hard);
  EXPECT_EQ(StoredDay(), 2);

  AdvanceWorldTime(TimeSpan::FromMinutes(1));
  PauseAndResume();
  EXPECT_TRUE(Calendar().CanClaim());
  EXPECT_TRUE(CalendarButtonShown());
  EXPECT_EQ(ButtonText(), "Claim");
  EXPECT_TRUE(Claim());
  EXPECT_EQ(PlayerData::HardCash(), hard + 45) << "day 3";
}

TEST_F(DailyRewardsTest, TheCountdownsLastSecondAndAFullDay) {
  // One second short of a full day.
  StoreClaim(WorldTime() - TimeSpan::FromHours(24) + TimeSpan::FromSeconds(1));
  Start();
  EXPECT_EQ(ButtonText(), "00:00:00") << "shown once";
  EXPECT_FALSE(Calendar().CanClaim());
  // No fetch is asked for here: the running countdown itself has to open the claim when it ends.
  Advance(1.1);
  EXPECT_EQ(ButtonText(), "Claim");
  EXPECT_TRUE(Calendar().CanClaim());
  EXPECT_TRUE(CalendarButtonShown());
}

TEST_F(DailyRewardsTest, ExactlyADayOpensTheClaimAtOnce) {
  // The limit is inclusive: a wait of 24 hours to the second is enough, and no countdown starts.
  StoreClaim(WorldTime() - TimeSpan::FromHours(24));
  Start();
  EXPECT_TRUE(Calendar().CanClaim());
  EXPECT_FALSE(Calendar().CountdownRunning());
}

TEST_F(DailyRewardsTest, AClaimMomentAheadOfTheWorldTimeWaitsAtMostTwoDays) {
  struct Case {
    const char* what;
    TimeSpan ahead;
    const char* countdown;
    bool rewritten;
  };
  // At 12:00, a claim stamped 14:00 opens at 14:00 the next day, 26 hours on. The one 1095 days
  // ahead is replaced by the current world time, which leaves 24 hours. Both texts are a second
  // lower because of the start's frames.
  for (const Case& c : {Case{"two hours ahead: 26 hours, counted in full", TimeSpan::FromHours(2), "25:59:59", false},
                        Case{"years ahead: a time source was wrong, one day from now", TimeSpan::FromDays(3 * 365), "23:59:59", true}}) {
    SCOPED_TRACE(c.what);
    StoreClaim(WorldTime() + c.ahead);
    Start();
    EXPECT_FALSE(Calendar().CanClaim());
    EXPECT_EQ(ButtonText(), c.countdown);
    EXPECT_EQ(ClaimText(), (c.rewritten ? WorldTime() : WorldTime() + c.ahead).ToString());
  }
}

TEST_F(DailyRewardsTest, YearsLaterTheNextClaimPaysOneDay) {
  Start();
  ASSERT_TRUE(Claim());
  // 1112 days pass, but the stored day counts claims and not days, so it goes from 1 to 2.
  AdvanceWorldTime(TimeSpan::FromDays(3 * 365 + 17));
  PauseAndResume();
  const int hard = PlayerData::HardCash();
  ASSERT_TRUE(Claim());
  EXPECT_EQ(PlayerData::HardCash(), hard + 20) << "day 2, not day 1 + three years";
  EXPECT_EQ(StoredDay(), 2);
}

TEST_F(DailyRewardsTest, WithoutAReadableWorldTimeThereIsNoClaim) {
  struct Case {
    const char* what;
    std::optional<std::string> field;
    bool down;
  };
  // The last case has a valid date, so there the connection alone is at fault. Both settings are
  // given in each case, so none carries over to the next.
  for (const Case& c : {Case{"no date field", std::nullopt, false}, Case{"a malformed date", "tomorrow at noon", false},
                        Case{"both time sources down", "Sun, 10 Mar 2024 10:00:00 GMT", true}}) {
    SCOPED_TRACE(c.what);
    SetDateField(c.field);
    SetSourcesDown(c.down);
    Start();
    const int hard = PlayerData::HardCash();
    EXPECT_FALSE(Calendar().WorldTimeKnown());
    EXPECT_FALSE(Calendar().CanClaim());
    EXPECT_FALSE(CalendarButtonShown()) << "never claimed, yet no world time: nothing is offered";
    EXPECT_EQ(ButtonText(), "No connection");
    EXPECT_TRUE(Calendar().isButtonDisabled);
    EXPECT_FALSE(Claim());
    EXPECT_EQ(PlayerData::HardCash(), hard);
    EXPECT_FALSE(CurrentPreferences().HasKey(DailyRewardClock::ClaimedKey)) << "never a claim on the device clock";
    EXPECT_EQ(Calendar().ConnectionRetries(), WorldTimeSource::RetryLimit + 1) << "two fetches at start share the counter";
    // Spent: a return to the game asks no more while the scene lasts.
    const int requests = Requests();
    PauseAndResume();
    EXPECT_EQ(Requests(), requests);
    bool logged = false;
    for (const std::string& line : Errors()) logged = logged || line.find("World Time hasn't been gotten!") != std::string::npos;
    EXPECT_TRUE(logged);
  }
}

TEST_F(DailyRewardsTest, AClaimIsRecordedAtOnceEvenWhenTheNetworkGoesAway) {
  Start();
  SetSourcesDown(true);
  Advance(30);  // real time passes between the fetch and the tap
  ASSERT_TRUE(Claim());
  // WorldTime() does not move with Advance, so the 30 seconds are added by hand: 12:00:30.
  EXPECT_EQ(ClaimText(), (WorldTime() + TimeSpan::FromSeconds(30)).ToString()) << "the fetched world time, moved on by the time since";
  SetSourcesDown(false);
  // The sources still answer 12:00:00, half a minute before the stored claim, and that must not
  // open the day either.
  Start();  // the next start: the day is not open again
  EXPECT_FALSE(Calendar().CanClaim());
  EXPECT_FALSE(Claim());
}

TEST_F(DailyRewardsTest, TheFirstRewardWaitsForTheEndOfTheTutorial) {
  TutorialController::SetIsTutorial(true);
  Start();
  ASSERT_TRUE(Calendar().WorldTimeKnown());
  // The world time is already known, so these frames show that the tutorial alone holds the reward
  // back.
  Frames(5);
  EXPECT_FALSE(CalendarButtonShown());
  EXPECT_FALSE(Calendar().CanClaim());
  TutorialController::SetIsTutorial(false);
  // One frame is enough, with no resume and no restart: the calendar notices the end of the
  // tutorial by itself.
  Frames(1);
  EXPECT_TRUE(CalendarButtonShown());
  EXPECT_TRUE(Calendar().CanClaim());
}

TEST_F(DailyRewardsTest, AClaimIsRevealedAndTheRevealClosesOnlyOnceShown) {
  Start();
  ASSERT_TRUE(Claim());
  DailyRewardsBlock& reveal = *Calendar().rewardsBlockController;
  EXPECT_TRUE(reveal.Object().ActiveSelf());
  EXPECT_FALSE(Calendar().IsPopupOpen());
  EXPECT_TRUE(reveal.showInProgress);
  // While the reveal is still running its button is hidden, so it cannot be closed before the
  // reward has been seen.
  EXPECT_FALSE(reveal.claimButton->Object().ActiveSelf());
  Advance(1.5);
  EXPECT_FALSE(reveal.showInProgress);
  EXPECT_TRUE(reveal.rewardsViews[0]->ActiveSelf());
  EXPECT_FALSE(reveal.rewardsViews[1]->ActiveSelf());
  ASSERT_TRUE(reveal.claimButton->Press());
  EXPECT_FALSE(reveal.Object().ActiveSelf());
}

TEST_F(DailyRewardsTest, TheShopEntryCountsDownWhileShownAndInvitesOnceADayHasPassed) {
  Start();
  // The shop is still closed, so the search has to include inactive objects.
  DailyRewardInShop* entry = GetEngine().FindObjectOfType<DailyRewardInShop>(true);
  ASSERT_NE(entry, nullptr);
  Shop().OpenShop(true, false);
  Frames(3);
  EXPECT_EQ(entry->dailyRewardText->GetText(), "Tap to claim your Free Daily Reward");
  Shop().CloseShop();
  ASSERT_TRUE(Claim());
  Frames(3);  // the storing fetch
  Shop().OpenShop(true, false);
  Frames(3);
  EXPECT_EQ(entry->dailyRewardText->GetText(), "24:00:00") << "the entry shows before it counts";
  Shop().CloseShop();
  // A marker text: a countdown still running behind the closed shop would overwrite it within the
  // two seconds.
  entry->dailyRewardText->SetText("left alone");
  Advance(2);
  EXPECT_EQ(entry->dailyRewardText->GetText(), "left alone") << "hidden, its countdown stopped";
  // No pause and resume this time: opening the shop must be enough for the entry to notice that
  // the day has passed.
  AdvanceWorldTime(TimeSpan::FromHours(24));
  Shop().OpenShop(true, false);
  Frames(3);
  EXPECT_EQ(entry->dailyRewardText->GetText(), "Tap to claim your Free Daily Reward");
  entry->button->Press();
  EXPECT_TRUE(Calendar().IsPopupOpen());
}

}  // namespace
}  // namespace corvanta
