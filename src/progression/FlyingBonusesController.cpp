/*
 * Launches bees on a repeating timer and turns a tapped bee into a single cash payout. Start sets
 * up the timer, and its step, StartFlight, picks a bee into activeBee. OpenBonusMenu then fixes
 * the amount in currentBonus and sends that bee away, and GetBonus pays it, either directly or
 * through IncreaseBonusIncome with another multiplier. currentBonus carries the sum from panel to
 * payout, and zero there means nothing is owed.
 */
#include "progression/FlyingBonusesController.h"

#include "core/FeedbackServices.h"
#include "core/GameServices.h"
#include "core/LinesManager.h"
#include "core/MyMath.h"
#include "core/Settings.h"
#include "engine/AudioSource.h"
#include "engine/ParticleEffect.h"
#include "engine/PropertySink.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "persistence/PlayerData.h"
#include "progression/FlyingBonus.h"
#include "progression/FlyingBonusMove.h"
#include "remote/SettingsSO.h"

namespace corvanta {

namespace {
struct FlyingBonusesState {
  FlyingBonusesController* instance = nullptr;
};
FlyingBonusesState& State() { return Runtime::Current().State<FlyingBonusesState>(); }
}  // namespace

FlyingBonusesController* FlyingBonusesController::Instance() { return State().instance; }

double FlyingBonusesController::IncomeMultiplier() { return Settings::Asset().flyingBonusIncomeMultiplier; }
int FlyingBonusesController::AdvertMultiplier() { return Settings::Asset().flyingBonusAdsMultiplier; }

void FlyingBonusesController::Awake() { State().instance = this; }

void FlyingBonusesController::OnDestroy() {
  FlyingBonusesState& state = State();
  // Another controller may have registered itself in its own Awake since, and that entry must
  // survive this one's destruction.
  if (state.instance == this) state.instance = nullptr;
}

void FlyingBonusesController::Start() {
  const double period = Settings::Asset().flyingBonusMaxIntervalTimer;
  nextFlightTime_ = Time::GameTime() + FirstFlightSeconds;
  // The period is copied into the timer, so a settings change after Start does not alter the
  // rhythm. The time moves on before StartFlight because a step that launches nothing still uses
  // its turn: with a period of 180, steps fall 60, 240 and 420 seconds after Start.
  InvokeRepeating([this, period] {
    nextFlightTime_ += period;
    StartFlight();
  }, FirstFlightSeconds, period);
}

bool FlyingBonusesController::IsAnyBeeFlying() const {
  for (const FlyingBonus* bee : flyingBonuses)
    if (bee != nullptr && bee->Object().ActiveSelf()) return true;
  return false;
}

void FlyingBonusesController::StartFlight() {
  // The empty list is ruled out before the draw below, which needs at least one index to choose
  // from.
  if (GameServices::Current().isTutorial() || IsAnyBeeFlying() || flyingBonuses.empty()) return;
  activeBee = flyingBonuses[static_cast<std::size_t>(Random::Range(0, static_cast<int>(flyingBonuses.size())))];
  if (activeBee == nullptr || linesManager == nullptr || linesManager->GetMaxLineIndex() < startLevel) return;
  activeBee->Object().SetActive(true);
  if (activeBee->moveScript != nullptr) activeBee->moveScript->StartMove();
}

void FlyingBonusesController::OpenBonusMenu() {
  bonusCashMultiplier = 1;
  // With a multiplier of 20 and a last line earning 50, the bonus is 1000; an advert multiplier of
  // 5 makes the button show 5000.
  currentBonus = IncomeMultiplier() * (linesManager != nullptr ? linesManager->GetLasLineCurrentCashIncome() : 0);
  if (cashBonusCount != nullptr) cashBonusCount->SetText(MyMath::ToMyString(currentBonus));
  if (cashBonusOnButtonCount != nullptr) cashBonusOnButtonCount->SetText(MyMath::ToMyString(AdvertMultiplier() * currentBonus));
  if (bonusPanel != nullptr) bonusPanel->SetActive(true);
  if (activeBee != nullptr) {
    if (activeBee->moveScript != nullptr) activeBee->moveScript->Finish();
    else activeBee->Object().SetActive(false);
  }
  activeBee = nullptr;
}

void FlyingBonusesController::GetBonus() {
  // Taken before both factors are reset. With 1000 owed, a multiplier of 5 pays 5000; a later call
  // finds 0, closes the panel and stops before touching the cash.
  const double paid = currentBonus * bonusCashMultiplier;
  // Paid once: a second press (or an advert's reward after the plain collect) adds nothing.
  currentBonus = 0;
  bonusCashMultiplier = 1;
  if (bonusPanel != nullptr) bonusPanel->SetActive(false);
  if (paid <= 0) return;
  PlayerData::SetSoftCash(PlayerData::SoftCash() + paid);
  FeedbackServices::CoinEffect();
  FeedbackServices::Sound(SoftCashSound);
}

void FlyingBonusesController::IncreaseBonusIncome(int multiplier) {
  bonusCashMultiplier = multiplier;
  GetBonus();
}

void FlyingBonusesController::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("beeFlying", IsAnyBeeFlying());
  sink.Set("panelOpen", bonusPanel != nullptr && bonusPanel->ActiveSelf());
  sink.Set("currentBonus", currentBonus);
  sink.Set("advertBonus", currentBonus * AdvertMultiplier());
  sink.Set("multiplier", bonusCashMultiplier);
  sink.Set("startLevel", startLevel);
  sink.Set("nextFlightTime", nextFlightTime_);
  sink.Set("bees", flyingBonuses.size());
}

}  // namespace corvanta
