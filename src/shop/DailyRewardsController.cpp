/*
 * Drives the reward calendar from fetched world time. Enabling, starting and resuming all call
 * GetCurrentDate(); its answer reaches OnWorldTime() and then SetTimer(), which takes one of three
 * paths: wait for the tutorial, count down, or open the claim at once. Each path ends in
 * EnableCalendarButton(), which sets claimOpen_, the flag CanClaim() tests along with
 * worldTimeKnown_. A successful ClaimButton() clears that flag, pays, stores an estimated claim
 * moment and restarts the countdown; SetClaimDate() has to follow it to replace the estimate.
 * currentDateTime and fetchedAtRealtime_ form a pair and must change together.
 */
#include "shop/DailyRewardsController.h"

#include "core/FeedbackServices.h"
#include "core/GameBooster.h"
#include "core/GameServices.h"
#include "engine/Button.h"
#include "engine/CustomDebug.h"
#include "engine/Image.h"
#include "engine/PropertySink.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "progression/RefusalFeedback.h"
#include "shop/DailyReward.h"
#include "shop/DailyRewardClock.h"
#include "shop/DailyRewardsBlock.h"

namespace corvanta {

namespace {
// Kept in the Runtime's state instead of in globals, so the instance and the event's listeners
// belong to one Runtime.
struct CalendarStatics {
  DailyRewardsController* instance = nullptr;
  Event<DateTime> claimed;
};
CalendarStatics* Statics() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime != nullptr ? &runtime->State<CalendarStatics>() : nullptr;
}
// Scene references may be null, and an object already in the wanted state is left alone.
void SetActive(SceneObject* object, bool active) {
  if (object != nullptr && object->ActiveSelf() != active) object->SetActive(active);
}
}  // namespace

DailyRewardsController* DailyRewardsController::Instance() {
  CalendarStatics* statics = Statics();
  return statics != nullptr ? statics->instance : nullptr;
}

// Needs a current Runtime, because the result of Statics() is dereferenced without a test;
// Instance() can be called without one.
Event<DateTime>& DailyRewardsController::OnRewardClaimedEvent() { return Statics()->claimed; }

// ---------------------------------------------------------------- lifecycle

void DailyRewardsController::Awake() {
  Statics()->instance = this;
  rewardKey = DailyRewardClock::ClaimedKey;
  onApplicationStartHandle = true;
  if (claimButton != nullptr) {
    buttonConnections_.push_back(claimButton->onClick.Subscribe([this] {
      // The fetch that rewrites the claim moment runs only after a successful claim. After a
      // refused tap it would move the stored moment forward and lengthen the wait.
      if (ClaimButton()) SetClaimDate();
    }));
  }
  if (closeButton != nullptr) buttonConnections_.push_back(closeButton->onClick.Subscribe([this] { ClosePopup(); }));
  // Until a world time says otherwise, nothing can be claimed.
  if (buttonImg != nullptr && !disabledSprite.empty()) buttonImg->SetSprite(disabledSprite);
}

void DailyRewardsController::OnEnable() { GetCurrentDate(false); }

void DailyRewardsController::Start() { StartCoroutine(StartSequence()); }

Coroutine DailyRewardsController::StartSequence() {
  InitDailyRewardPopup();
  GetCurrentDate(false);
  co_await WaitSeconds(1);
}

// The button listeners capture this, so they are dropped here. The instance is cleared only if it
// is still this object, since a later Awake() may have replaced it.
void DailyRewardsController::OnDestroy() {
  buttonConnections_.clear();
  CalendarStatics* statics = Statics();
  if (statics != nullptr && statics->instance == this) statics->instance = nullptr;
}

void DailyRewardsController::OnApplicationPause(bool paused) {
  // The resume that comes with the start of the game is skipped: the start fetches anyway.
  if (!paused && !onApplicationStartHandle) GetCurrentDate(false);
  // Cleared by the first call of either kind: a first call that pauses fetches nothing anyway, and
  // the resume after it then does fetch.
  onApplicationStartHandle = false;
}

// ---------------------------------------------------------------- the calendar

void DailyRewardsController::InitDailyRewardPopup() {
  currentDay = DailyRewardClock::Day();
  FillButtons();
}

// Compares each cell's position with currentDay. With currentDay 2 and seven cells, cells 0 and 1
// are ticked, cell 2 is highlighted and cells 3 to 6 stay plain. A null cell is skipped but still
// uses up its day index.
void DailyRewardsController::FillButtons() {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    DailyReward* cell = buttons[i];
    if (cell == nullptr) continue;
    const int index = static_cast<int>(i);
    cell->SetCurrent(index == currentDay);
    if (index > currentDay) {
      // Days still to come keep the common look and no tick.
      cell->SetLook(commonDayImg, commonDayColor);
      cell->SetClaimed(false);
      continue;
    }
    if (index == currentDay) {
      cell->SetLook(currentDayImg, currentDayColor);
      cell->SetClaimed(false);
    } else {
      cell->SetLook(commonDayImg, commonDayColor);
      cell->SetClaimed(true);
    }
  }
}

void DailyRewardsController::ResetButtons() {
  for (DailyReward* cell : buttons) {
    if (cell == nullptr) continue;
    cell->SetLook(commonDayImg, commonDayColor);
    cell->SetClaimed(false);
    cell->SetCurrent(false);
  }
}

void DailyRewardsController::OpenPopup() {
  // The cells are refilled from the stored day before the popup shows, so it does not appear with
  // an old highlight.
  InitDailyRewardPopup();
  SetActive(dailyRewardsPopup, true);
  FeedbackServices::Sound(SoundCue::CommonButton);
}

void DailyRewardsController::ClosePopup() { SetActive(dailyRewardsPopup, false); }

bool DailyRewardsController::IsPopupOpen() const { return dailyRewardsPopup != nullptr && dailyRewardsPopup->ActiveInHierarchy(); }

void DailyRewardsController::ClaimButtonInShop() {
  // This flag guards only the opening of the popup; the claim itself is checked separately by
  // CanClaim().
  if (!isButtonDisabled) OpenPopup();
}

// ---------------------------------------------------------------- the claim

bool DailyRewardsController::CanClaim() const { return !isNetworkError && worldTimeKnown_ && claimOpen_ && PData::IsInited(); }

// The order of the tests matters: the last text is computed from WorldNow(), which means nothing
// until a world time has been fetched.
std::string DailyRewardsController::RefusalText() const {
  if (!worldTimeKnown_) return "The daily reward needs a connection: try again later";
  if (PData::IsInited() && !DailyRewardClock::EverClaimed()) return "The first reward waits for the end of the tutorial";
  const DailyRewardClock::Wait wait = DailyRewardClock::Evaluate(WorldNow());
  return "The next reward comes in " + DailyRewardClock::CountdownText(wait.remaining);
}

DateTime DailyRewardsController::WorldNow() const {
  // The world time fetched, moved on by the real time since: never the device's date.
  return currentDateTime.AddSeconds(Time::UnscaledTime() - fetchedAtRealtime_);
}

// Refuses with sound, notice and animation and changes no stored state, or else carries the whole
// claim through and returns true. The caller uses the result to decide whether to fetch the exact
// moment.
bool DailyRewardsController::ClaimButton() {
  if (!CanClaim()) {
    CustomDebug::Log(worldTimeKnown_ ? "Daily reward: not yet" : "Daily reward: no world time, no claim", LogColor::Yellow, LogType_::Gameplay);
    FeedbackServices::Sound(SoundCue::NotEnoughHardCash);
    GameServices::Current().showNotice(RefusalText());
    if (refusal != nullptr) refusal->Play();
    return false;
  }
  DailyRewardClock::SetClaimed();
  // Closed before anything is paid, so another call is refused until EnableCalendarButton() opens
  // the claim again.
  claimOpen_ = false;
  SetActive(calendarButton, false);
  // Read before the stored day moves on: Pay() and SetReward() below both need the day being
  // claimed, not the next one.
  const int n = DailyRewardClock::Day();
  const int cells = static_cast<int>(buttons.size());
  // The number of cells sets the length of the cycle. With seven cells, day index 5 moves on to 6,
  // while index 6 gives 7 >= 7 and goes back to 0.
  if (n + 1 >= cells) {
    DailyRewardClock::SetDay(0);
    ResetButtons();
  } else {
    DailyRewardClock::SetDay(n + 1);
  }
  Pay(n);
  // Recorded at once: a claim whose moment waited for the network could be taken again. The
  // countdown starts from it; the fresh fetch of SetClaimDate() then sets the exact moment.
  currentDateTime = WorldNow();
  // Must come after WorldNow(), which still needs the old value. A time of 10:00:00 fetched at
  // real second 50 and claimed at second 80 becomes 10:00:30; with the pair now based on second
  // 80, those 30 seconds are not added twice.
  fetchedAtRealtime_ = Time::UnscaledTime();
  DailyRewardClock::SetClaimMoment(currentDateTime);
  // Runs after the claim moment is stored, because the wait it evaluates counts from that moment.
  SetTimer();
  Statics()->claimed.Raise(currentDateTime);
  if (rewardsBlockController != nullptr) {
    rewardsBlockController->Object().SetActive(true);
    rewardsBlockController->SetReward(n);
  }
  SetActive(dailyRewardsPopup, false);
  // Takes over the day stored above, so FillButtons() moves the highlight to the next reward, or
  // to the first cell after the last day.
  currentDay = DailyRewardClock::Day();
  FillButtons();
  return true;
}

// A day without an entry in rewards pays nothing and returns before the save, but ClaimButton()
// still moves the calendar on. The log shows days counted from 1, so index 0 reads as day 1.
void DailyRewardsController::Pay(int day) {
  if (day < 0 || static_cast<std::size_t>(day) >= rewards.size()) {
    CustomDebug::Log("Daily reward: day " + std::to_string(day + 1) + " pays nothing", LogColor::Yellow, LogType_::Gameplay);
    return;
  }
  const DailyRewardDay& reward = rewards[static_cast<std::size_t>(day)];
  if (reward.IsBooster()) {
    // The booster number is an index into boosters. An index past the end or a null entry is
    // skipped instead of being dereferenced.
    if (static_cast<std::size_t>(reward.booster) < boosters.size() && boosters[static_cast<std::size_t>(reward.booster)] != nullptr) {
      GetBooster(*boosters[static_cast<std::size_t>(reward.booster)]);
    }
  } else if (reward.hardCash > 0) {
    PlayerData::SetHardCash(PlayerData::HardCash() + reward.hardCash);
  }
  CustomDebug::Log("Daily reward: day " + std::to_string(day + 1) + " claimed", LogColor::Green, LogType_::Gameplay);
  GameServices::SaveLocalData();
}

void DailyRewardsController::GetBooster(GameBooster& booster) { booster.AddBooster(1); }

// Fetches once more and stores the answer as the claim moment. If the fetch fails, the estimate
// written by ClaimButton() stays in force.
void DailyRewardsController::SetClaimDate() {
  CustomDebug::Log("SetClaimDate", LogColor::White, LogType_::General);
  GetCurrentDate(true);
}

// ---------------------------------------------------------------- world time and the countdown

void DailyRewardsController::GetCurrentDate(bool setDate) {
  // setDate travels with the request, so the answer to an ordinary refresh never rewrites the
  // claim moment.
  source_.Fetch([this, setDate](DateTime now) { OnWorldTime(now, setDate); }, [this] { OnWorldTimeFailed(); });
}

void DailyRewardsController::OnWorldTime(DateTime now, bool setDate) {
  currentDateTime = now;
  fetchedAtRealtime_ = Time::UnscaledTime();
  worldTimeKnown_ = true;
  // Stored before SetTimer(), which would otherwise measure the wait from the earlier moment.
  if (setDate) DailyRewardClock::SetClaimMoment(now);
  SetTimer();
}

void DailyRewardsController::OnWorldTimeFailed() {
  isButtonDisabled = true;
  if (buttonImg != nullptr && !disabledSprite.empty()) buttonImg->SetSprite(disabledSprite);
  // Only when nothing else is known: a claim already open from an earlier answer stays open.
  if (!worldTimeKnown_ && dailyRewardText != nullptr) dailyRewardText->SetText(std::string(NoConnectionText));
}

void DailyRewardsController::SetTimer() {
  if (!DailyRewardClock::EverClaimed()) {
    // With no claim made there is no moment to count from. waitingTutorial keeps later answers
    // from starting a second waiting coroutine beside the first.
    if (!waitingTutorial && Object().ActiveInHierarchy()) StartCoroutine(WaitTutorial());
    return;
  }
  if (auto text = DailyRewardClock::ClaimText()) CustomDebug::Log(*text, LogColor::White, LogType_::General);
  // Uses currentDateTime as it stands, without adding the time since the fetch, so callers must
  // have refreshed it just before, as OnWorldTime() and ClaimButton() do.
  const DailyRewardClock::Wait wait = DailyRewardClock::Evaluate(currentDateTime);
  if (!wait.open) {
    CustomDebug::Log("SET TIMER2", LogColor::White, LogType_::General);
    isButtonDisabled = true;
    claimOpen_ = false;
    SetActive(calendarButton, false);
    // The old countdown has to stop first, or two coroutines would write to the same text.
    if (setTimerEnum_) StopCoroutine(setTimerEnum_);
    setTimerEnum_ = {};
    // A stopped coroutine never reaches its own reset of this flag, so it is cleared here.
    countdownRunning_ = false;
    // No countdown is started on an inactive object; OnEnable() fetches again, and the answer
    // leads back here.
    if (Object().ActiveInHierarchy()) setTimerEnum_ = StartCoroutine(SetTimerEnum(wait.elapsed));
    return;
  }
  // A day or more: the claim is open, and the claim button says so too (a countdown from an
  // earlier answer would otherwise still hold it).
  if (setTimerEnum_) StopCoroutine(setTimerEnum_);
  setTimerEnum_ = {};
  countdownRunning_ = false;
  EnableButton();
  EnableCalendarButton();
}

Coroutine DailyRewardsController::WaitTutorial() {
  // Held for the whole wait as the mark SetTimer() tests, and released before the claim is opened.
  waitingTutorial = true;
  // The first reward waits for the end of the tutorial.
  while (GameServices::Current().isTutorial() || !(PData::IsInited() && PlayerData::IsTutorialDone())) co_await NextFrame();
  waitingTutorial = false;
  EnableButton();
  EnableCalendarButton();
}

Coroutine DailyRewardsController::SetTimerEnum(TimeSpan elapsed) {
  countdownRunning_ = true;
  TimeSpan remaining = TimeSpan::FromHours(24) - elapsed;
  if (buttonImg != nullptr && !disabledSprite.empty()) buttonImg->SetSprite(disabledSprite);
  while (remaining > TimeSpan::Zero()) {
    // Taken off before the text is written. With 23:59:58 elapsed, two seconds remain: the text
    // shows one second, then zero, and the loop ends a second after that.
    remaining -= TimeSpan::FromSeconds(1);
    if (dailyRewardText != nullptr) dailyRewardText->SetText(DailyRewardClock::CountdownText(remaining));
    co_await WaitSeconds(1);
  }
  countdownRunning_ = false;
  // Game time can run faster than the world's (a changed time scale): the world time decides.
  const DailyRewardClock::Wait wait = DailyRewardClock::Evaluate(WorldNow());
  if (!wait.open) {
    // The new handle replaces that of this finishing coroutine, so SetTimer() can still stop the
    // countdown that is really running.
    setTimerEnum_ = StartCoroutine(SetTimerEnum(wait.elapsed));
    co_return;
  }
  if (dailyRewardText != nullptr) EnableButton();
  EnableCalendarButton();
}

void DailyRewardsController::EnableCalendarButton() {
  if (isNetworkError) return;
  // This, and not the look of the button, is what makes CanClaim() accept a claim.
  claimOpen_ = true;
  SetActive(calendarButton, true);
}

// Changes only the claim button's look, its text and the flag read by ClaimButtonInShop(). It does
// not open the claim, which is why EnableCalendarButton() is called after it.
void DailyRewardsController::EnableButton() {
  if (isNetworkError) return;
  isButtonDisabled = false;
  if (buttonImg != nullptr && !enabledSprite.empty()) buttonImg->SetSprite(enabledSprite);
  if (dailyRewardText != nullptr) dailyRewardText->SetText(std::string(ClaimText));
}

void DailyRewardsController::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("currentDay", currentDay);
  // Reported beside currentDay because that field is a copy, refreshed when the popup is
  // initialised or a reward is claimed.
  sink.Set("storedDay", DailyRewardClock::Day());
  sink.Set("canClaim", CanClaim());
  sink.Set("worldTimeKnown", worldTimeKnown_);
  // The base time as last set by a fetch or a claim; it stands still between those and is not the
  // running WorldNow().
  sink.Set("worldTime", worldTimeKnown_ ? currentDateTime.ToString() : "");
  sink.Set("isButtonDisabled", isButtonDisabled);
  sink.Set("connectionRetries", source_.ConnectionRetries());
  sink.Set("countdown", countdownRunning_);
  sink.Set("calendarButtonShown", calendarButton != nullptr && calendarButton->ActiveSelf());
  sink.Set("popupOpen", IsPopupOpen());
  sink.Set("claimText", dailyRewardText != nullptr ? dailyRewardText->GetText() : "");
}

}  // namespace corvanta
