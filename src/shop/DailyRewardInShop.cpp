/*
 * Switches the shop entry between a tappable invitation and a countdown. World time arrives by
 * Fetch or with the calendar's claim event, is kept in currentDateTime, and SetTimer then compares
 * it with the stored claim moment. From there either EnableButton shows the invitation or
 * SetTimerEnum counts down and enables the entry at zero. OnEnable asks for the time again
 * whenever the entry is shown.
 */
#include "shop/DailyRewardInShop.h"

#include "engine/Button.h"
#include "engine/CustomDebug.h"
#include "engine/Image.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "shop/DailyRewardClock.h"
#include "shop/DailyRewardsController.h"

namespace corvanta {

void DailyRewardInShop::Awake() {
  rewardKey = DailyRewardClock::ClaimedKey;
  if (button != nullptr) click_ = button->onClick.Subscribe([this] { ClaimButton(); });
}

void DailyRewardInShop::OnEnable() {
  // Lets the countdown write its text again; OnDisable sets the flag to stop that.
  countInTray = false;
  // A claim made while the entry shows: the countdown starts from it, no fetch needed.
  claimed_ = DailyRewardsController::OnRewardClaimedEvent().Subscribe([this](DateTime moment) {
    currentDateTime = moment;
    SetTimer();
  });
  GetCurrentDate();
}

void DailyRewardInShop::OnDisable() {
  claimed_.Disconnect();
  countInTray = true;
  countdownRunning_ = false;  // its steps stop with the object
}

void DailyRewardInShop::Start() { StartCoroutine(StartSequence()); }

Coroutine DailyRewardInShop::StartSequence() {
  GetCurrentDate();
  co_await WaitSeconds(1);
}

void DailyRewardInShop::ClaimButton() {
  // Disabling is a flag and a sprite, not the button's own interactable state, so the tap still
  // arrives and is dropped here.
  if (isButtonDisabled) return;
  if (DailyRewardsController* calendar = DailyRewardsController::Instance()) {
    // The calendar opens its own popup; the direct reference serves scenes without a calendar.
    calendar->OpenPopup();
  } else if (dailyRewardPopup != nullptr) {
    dailyRewardPopup->SetActive(true);
  }
}

void DailyRewardInShop::SetClaimDate() {
  CustomDebug::Log("SetClaimDate", LogColor::White, LogType_::General);
  SetCurrentDate();
}

void DailyRewardInShop::GetCurrentDate() { Fetch(false); }
void DailyRewardInShop::SetCurrentDate() { Fetch(true); }

// Both kinds of fetch end in SetTimer on success; `setDate` also makes the received time the new
// claim moment.
void DailyRewardInShop::Fetch(bool setDate) {
  source_.Fetch(
      [this, setDate](DateTime now) {
        currentDateTime = now;
        // Must come before SetTimer, which reads the stored moment back; the other way round it
        // would time the wait from the previous claim.
        if (setDate) DailyRewardClock::SetClaimMoment(now);
        SetTimer();
      },
      [this, setDate] {
        // A plain fetch only logs; a storing one also takes the entry out of use.
        if (!setDate) return;
        isButtonDisabled = true;
        if (buttonImg != nullptr && !disabledSprite.empty()) buttonImg->SetSprite(disabledSprite);
      });
}

void DailyRewardInShop::SetTimer() {
  CustomDebug::Log("SET TIMER", LogColor::White, LogType_::General);
  if (!DailyRewardClock::EverClaimed()) {
    // Never claimed: the entry simply invites the first claim.
    EnableButton();
    return;
  }
  CustomDebug::Log("SET TIMER1", LogColor::White, LogType_::General);
  if (auto text = DailyRewardClock::ClaimText()) CustomDebug::Log(*text, LogColor::White, LogType_::General);
  const DailyRewardClock::Wait wait = DailyRewardClock::Evaluate(currentDateTime);
  if (wait.open) {
    // Stopped before the entry is enabled, or its next step would write a time over the
    // invitation.
    if (countdown_) StopCoroutine(countdown_);
    countdown_ = {};
    countdownRunning_ = false;
    EnableButton();
    return;
  }
  CustomDebug::Log("SET TIMER2", LogColor::White, LogType_::General);
  isButtonDisabled = true;
  // One countdown at a time: two would write the same text.
  if (countdown_) StopCoroutine(countdown_);
  countdown_ = {};
  // Started only on an object active in the scene; for a hidden entry, the fetch in OnEnable leads
  // back here when it is shown.
  if (Object().ActiveInHierarchy()) countdown_ = StartCoroutine(SetTimerEnum(wait.elapsed));
}

// Counts its own one-second steps and does not read the clock again; SetTimer replaces it with a
// fresh one whenever a new time arrives. With 20 hours elapsed it starts at "04:00:00".
Coroutine DailyRewardInShop::SetTimerEnum(TimeSpan elapsed) {
  countdownRunning_ = true;
  TimeSpan remaining = TimeSpan::FromHours(24) - elapsed;
  if (buttonImg != nullptr && !disabledSprite.empty()) buttonImg->SetSprite(disabledSprite);
  while (remaining > TimeSpan::Zero()) {
    if (!countInTray && dailyRewardText != nullptr) dailyRewardText->SetText(DailyRewardClock::CountdownText(remaining));
    remaining -= TimeSpan::FromSeconds(1);
    co_await WaitSeconds(1);
  }
  countdownRunning_ = false;
  if (!countInTray) EnableButton();
}

// An empty sprite name leaves the image as it is, while the flag and the text still change.
void DailyRewardInShop::EnableButton() {
  isButtonDisabled = false;
  if (buttonImg != nullptr && !enabledSprite.empty()) buttonImg->SetSprite(enabledSprite);
  if (dailyRewardText != nullptr) dailyRewardText->SetText(std::string(ClaimText));
}

void DailyRewardInShop::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("text", dailyRewardText != nullptr ? dailyRewardText->GetText() : "");
  sink.Set("isButtonDisabled", isButtonDisabled);
  sink.Set("countdown", countdownRunning_);
  sink.Set("connectionRetries", source_.ConnectionRetries());
}

}  // namespace corvanta
