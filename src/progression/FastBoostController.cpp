/*
 * Runs the cycle of offer, boost and idle around one icon. A repeating timer calls Offer, which
 * shows a random booster, and Update drains the offer's radial fill until it expires.
 * ActivateFastBoost turns the offer into a run, which CircleUpdate then counts down on a second
 * timer until it hides the icon. The seconds left in the level record decide whether a boost
 * counts as running, while the booster's stored end time is what they are recomputed from.
 */
#include "progression/FastBoostController.h"

#include <algorithm>
#include <cmath>

#include "core/GameBooster.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/LevelData.h"
#include "core/Settings.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/PropertySink.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "remote/SettingsSO.h"

namespace corvanta {

namespace {

struct FastBoostState {
  FastBoostController* instance = nullptr;
};
FastBoostState& State() { return Runtime::Current().State<FastBoostState>(); }

void Show(SceneObject* object, bool shown) {
  if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}

// Cuts off fractions and negative values: 7.9 gives "7s" and -3 gives "0s".
std::string SecondsText(float seconds) { return std::to_string(static_cast<int>(std::max(0.0f, seconds))) + "s"; }

}  // namespace

FastBoostController* FastBoostController::Instance() { return State().instance; }

float FastBoostController::BoostTime() {
  const LevelData* record = GameManager::CurrentLevelData();
  return record != nullptr ? record->boosters.GetFloat(BoostTimeKey) : 0;
}

// Without level data the value is dropped, and BoostTime goes on returning 0, so IsBoosted stays
// false.
void FastBoostController::SetBoostTime(float seconds) {
  if (LevelData* record = GameManager::CurrentLevelData()) record->boosters.SetFloat(BoostTimeKey, seconds);
}

double FastBoostController::OfferSeconds() { return Settings::Asset().fastBoostAdsTime; }
double FastBoostController::OfferPeriod() { return Settings::Asset().fastBoostMaxIntervalTimer; }

// Rounds down, so 12.7 s left gives 12, 0.4 s gives 0 and a past end gives a negative number. For
// a 30 s booster whose end lies 45 s ahead, the end is moved to 30 s from now, stored, and 30 is
// returned.
float FastBoostController::SecondsLeft(GameBooster& booster) {
  const DateTime now = Time::Now();
  const TimeSpan length = booster.Duration();
  DateTime end = booster.EndOfBoosterWorkTime();
  // A clock turned back would leave more than the booster ever lasts: it ends within its length.
  if (end - now > length) {
    end = now + length;
    booster.SetEndOfBoosterWorkTime(end);
  }
  return static_cast<float>(std::floor((end - now).TotalSeconds()));
}

void FastBoostController::Awake() { State().instance = this; }

// Clears the registration only if it is still this object's, so destroying an older controller
// does not drop a newer one.
void FastBoostController::OnDestroy() {
  FastBoostState& state = State();
  if (state.instance == this) state.instance = nullptr;
}

void FastBoostController::Start() {
  Show(shiningIcon, false);
  if (timeProgressImage != nullptr) Show(&timeProgressImage->Object(), true);
  // One random delay feeds both the timer and nextOfferTime_, which keeps the reported time in
  // step with the real one.
  const double first = Random::Range(FirstOfferMinSeconds, FirstOfferMaxSeconds);
  nextOfferTime_ = Time::GameTime() + first;
  offerTimer_ = InvokeRepeating([this] { Offer(); }, first, OfferPeriod());

  // A boost that ran when the game was left goes on; a time stored without one is stale.
  SetBoostTime(0);
  // The first active booster settles the matter, even if its time is up; in that case the stored
  // time is not positive and no run is resumed.
  for (GameBooster* booster : fastAdsBoosters) {
    if (booster == nullptr || !booster->IsActive()) continue;
    const float left = SecondsLeft(*booster);
    SetBoostTime(left);
    if (left > 0) currentFastBooster = booster;
    break;
  }
  // A positive boost time here means the loop has set currentFastBooster, which is why it is used
  // without a null check.
  if (IsBoosted()) {
    ShowBooster(*currentFastBooster);
    SetRunningSound(true);
    Show(shiningIcon, true);
    if (shiningIconButton != nullptr) shiningIconButton->SetInteractable(false);
    StartCircleUpdate(StartCircleSeconds);
  }
}

void FastBoostController::Offer() {
  // Advanced before the early returns, because the timer has used up a period even when the offer
  // is skipped.
  nextOfferTime_ += OfferPeriod();
  // A visible icon stands for a waiting offer or a running boost; neither is replaced.
  if ((shiningIcon != nullptr && shiningIcon->ActiveSelf()) || GameServices::Current().isTutorial()) return;
  if (fastAdsBoosters.empty()) return;
  timeToOffShiningIcon = Time::GameTime() + OfferSeconds();
  if (shiningIconButton != nullptr) shiningIconButton->SetInteractable(true);
  if (timeProgressImage != nullptr) timeProgressImage->SetFillAmount(1);
  // Relies on the integer Range leaving out its upper bound: three boosters give an index from 0
  // to 2.
  currentFastBooster = fastAdsBoosters[static_cast<std::size_t>(Random::Range(0, static_cast<int>(fastAdsBoosters.size())))];
  ShowBooster(*currentFastBooster);
  if (timeText != nullptr) timeText->SetText("FREE");
  SetRunningSound(false);
  Show(shiningIcon, true);
  // Update switches itself off when no offer is waiting, so each offer has to switch it on again.
  SetNeedsUpdate(true);
}

void FastBoostController::ShowBooster(const GameBooster& booster) {
  if (boosterDescriptionText != nullptr) boosterDescriptionText->SetText(booster.adsBoosterDescription);
  if (uiBoosterImage != nullptr) uiBoosterImage->SetSprite(booster.adsBoosterUISprite);
  if (panelBoosterImage != nullptr) panelBoosterImage->SetSprite(booster.adsBoosterUISprite);
  if (shineBoosterImage != nullptr) shineBoosterImage->SetSprite(booster.adsBoosterShineSprite);
  if (shineCircleImage != nullptr) shineCircleImage->SetSprite(booster.adsCircleSprite);
  if (shineCircleBgImage != nullptr) shineCircleBgImage->SetSprite(booster.adsCircleBgSprite);
}

void FastBoostController::Update() {
  // Only an offer on screen needs the frames: a run is counted down by its timer.
  if (IsBoosted() || shiningIcon == nullptr || !shiningIcon->ActiveSelf()) {
    SetNeedsUpdate(false);
    return;
  }
  const double now = Time::GameTime();
  if (now < timeToOffShiningIcon) {
    // The fill is the share of the offer still left: 12 s of 30 s gives 0.4.
    if (timeProgressImage != nullptr) timeProgressImage->SetFillAmount(static_cast<float>((timeToOffShiningIcon - now) / OfferSeconds()));
  } else if (shiningIcon != nullptr && shiningIcon->ActiveSelf()) {
    // The offer ran out: it goes, with its panel if that is still open.
    HideIcon();
    Show(bonusPanel, false);
  }
}

void FastBoostController::OpenFastBoostPanel() {
  if (!IsOffered()) return;
  Show(bonusPanel, true);
}

void FastBoostController::ActivateFastBoost() {
  // With no booster chosen so far, the first in the list is used.
  if (currentFastBooster == nullptr) {
    if (fastAdsBoosters.empty()) return;
    currentFastBooster = fastAdsBoosters.front();
    ShowBooster(*currentFastBooster);
  }
  if (shiningIconButton != nullptr) shiningIconButton->SetInteractable(false);
  // Makes IsBoosted true before the listeners are told below. The value is provisional:
  // CircleUpdate replaces it with the booster's own seconds left.
  SetBoostTime(static_cast<float>(OfferSeconds()));
  timeToOffShiningIcon = 0;
  Show(bonusPanel, false);
  // The advert may have outlasted the offer: the boost it earned still shows.
  Show(shiningIcon, true);
  OnFastBoostChangeEvent.Raise(true);
  SetRunningSound(true);
  StartCircleUpdate(RunningCircleSeconds);
  // A flag left from a run that just ended would add this run to that one's past end.
  if (currentFastBooster->IsActive() && !currentFastBooster->IsBoostActive()) currentFastBooster->DeactivateBooster();
  currentFastBooster->ActivateBooster();
}

// Cancels the previous timer first, so that only one countdown runs, whatever its period.
void FastBoostController::StartCircleUpdate(double period) {
  if (circleTimer_) CancelInvoke(circleTimer_);
  circleTimer_ = InvokeRepeating([this] { CircleUpdate(); }, 0, period);
}

void FastBoostController::CircleUpdate() {
  const float left = currentFastBooster != nullptr ? SecondsLeft(*currentFastBooster) : 0;
  SetBoostTime(left);
  // A 30 s booster with 12 s left shows a fill of 0.4 and "12s". The divisor is kept at 1 or more,
  // so a zero length cannot divide by zero.
  const double length = currentFastBooster != nullptr ? currentFastBooster->Duration().TotalSeconds() : OfferSeconds();
  if (timeProgressImage != nullptr) timeProgressImage->SetFillAmount(static_cast<float>(left / std::max(1.0, length)));
  if (timeText != nullptr) timeText->SetText(SecondsText(left));
  if (left > 0) return;
  // The seconds left may be negative by now, so the stored time is set to exactly 0. This comes
  // before the event, so listeners already find IsBoosted false.
  SetBoostTime(0);
  HideIcon();
  OnFastBoostChangeEvent.Raise(false);
  if (circleTimer_) CancelInvoke(circleTimer_);
  // The cleared handle keeps the next StartCircleUpdate from cancelling a timer that has already
  // ended.
  circleTimer_ = {};
}

void FastBoostController::DisableIcon() {
  // A zero expiry makes IsOffered false at once, before the listeners run.
  timeToOffShiningIcon = 0;
  OnFastBoostChangeEvent.Raise(false);
  HideIcon();
  Show(bonusPanel, false);
}

void FastBoostController::HideIcon() { Show(shiningIcon, false); }

// The two sounds exclude each other: enabling one disables the other.
void FastBoostController::SetRunningSound(bool running) {
  if (workTimer != nullptr) workTimer->SetEnabled(running);
  if (noWorkTimer != nullptr) noWorkTimer->SetEnabled(!running);
}

bool FastBoostController::IsOffered() const {
  return !IsBoosted() && shiningIcon != nullptr && shiningIcon->ActiveSelf() && Time::GameTime() < timeToOffShiningIcon;
}

double FastBoostController::OfferSecondsLeft() const { return IsOffered() ? timeToOffShiningIcon - Time::GameTime() : 0; }

void FastBoostController::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  const bool shown = shiningIcon != nullptr && shiningIcon->ActiveSelf();
  // A running boost takes precedence over an offer. The sounds below count only with the icon
  // shown, because hiding it leaves their enabled flags unchanged.
  sink.Set("state", IsBoosted() ? "running" : (IsOffered() ? "offered" : "idle"));
  sink.Set("iconShown", shown);
  sink.Set("interactable", shiningIconButton != nullptr && shiningIconButton->Interactable());
  sink.Set("panelOpen", bonusPanel != nullptr && bonusPanel->ActiveSelf());
  sink.Set("booster", currentFastBooster != nullptr ? currentFastBooster->SaveName() : "");
  sink.Set("boostTime", BoostTime());
  sink.Set("isBoosted", IsBoosted());
  sink.Set("offerSecondsLeft", OfferSecondsLeft());
  sink.Set("nextOfferTime", nextOfferTime_);
  sink.Set("fill", timeProgressImage != nullptr ? timeProgressImage->FillAmount() : 0.0f);
  sink.Set("runningSound", workTimer != nullptr && workTimer->Enabled() && shown);
  sink.Set("waitingSound", noWorkTimer != nullptr && noWorkTimer->Enabled() && shown);
}

}  // namespace corvanta
