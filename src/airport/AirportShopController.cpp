/*
 * Decides on each enabling whether the map is unlocked, then checks the expedition on a repeating
 * timer until one badge can be shown. OnEnable resets the icons and flags and fetches the record
 * again; CheckExpedition shows the badge and cancels the timer. A line bought meanwhile goes
 * through Unlock, and the next check picks that up.
 */
#include "airport/AirportShopController.h"

#include "airport/AirportController.h"
#include "airport/Expedition.h"
#include "core/GameManager.h"
#include "core/LinesManager.h"
#include "engine/Button.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "persistence/PData.h"
#include "persistence/StorageKeys.h"

namespace corvanta {

namespace {
void SetShown(SceneObject* object, bool shown) {
  if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}
}  // namespace

// Reads as locked while the player data is not initialised; the setter then does nothing.
bool AirportShopController::IsMapOpened() { return PData::IsInited() && PData::GetBool(keys::IsMapUnlocked); }

void AirportShopController::SetIsMapOpened(bool opened) {
  if (PData::IsInited()) PData::SetBool(keys::IsMapUnlocked, opened);
}

void AirportShopController::Awake() {
  if (airportButton != nullptr) {
    buttonConnection_ = airportButton->onClick.Subscribe([this] {
      if (gameManager != nullptr) gameManager->LoadAirportAsync();
    });
  }
}

void AirportShopController::OnEnable() {
  SetShown(airportIcon, false);
  SetShown(airportEmptyExpeditionIcon, false);
  SetShown(airporCompleteExpeditionIcon, false);
  noticeShown_ = false;
  isExpeditionReady = false;
  // The record as stored now: a new game or another player's record may have replaced it.
  currentExpedition = &AirportController::ReloadExpedition();
  const int location = gameManager != nullptr ? gameManager->CurrentLocationIndex() : 0;
  const int lines = linesManager != nullptr ? linesManager->GetMaxLineIndex() : 0;
  // One condition is enough, and the result is stored, so the map stays unlocked even if the
  // location later reads 0. For the lines, an index of 3 unlocks and 2 does not.
  unlocked_ = IsMapOpened() || location > 0 || lines > 2;
  SetIsMapOpened(unlocked_);
  SetShown(mapButton, unlocked_);
  if (linesManager != nullptr) {
    lineBuyConnection_ = linesManager->OnLineBuyEvent.Subscribe([this](int lineIndex) {
      if (lineIndex > 2) Unlock();
    });
  }
  // Started last, because the check reads unlocked_ and currentExpedition.
  checkTimer_ = InvokeRepeating([this] { CheckExpedition(); }, 0, CheckPeriodSeconds);
}

void AirportShopController::OnDisable() {
  lineBuyConnection_.Disconnect();
  if (checkTimer_) CancelInvoke(checkTimer_);
  checkTimer_ = {};
}

// Subscribed once in Awake, so it is released here, while the line event is connected and dropped
// with each enabling and disabling.
void AirportShopController::OnDestroy() { buttonConnection_.Disconnect(); }

void AirportShopController::Unlock() {
  unlocked_ = true;
  SetIsMapOpened(true);
  SetShown(mapButton, true);
}

void AirportShopController::CheckExpedition() {
  // Returning while locked leaves the timer running, so a later Unlock still leads to a notice.
  if (!unlocked_ || noticeShown_ || currentExpedition == nullptr) return;
  const AirportState state = currentExpedition->State();
  const bool back = Time::Now() >= currentExpedition->eta;
  // The record can still say EXP_PROGRESS after the plane is due, so the clock decides: with an
  // eta of 12:00, a check at 12:03 shows the complete badge, one at 11:58 shows nothing and tries
  // again.
  if (back && (state == AirportState::EXP_PROGRESS || state == AirportState::EXP_REWARD)) {
    isExpeditionReady = true;
    SetShown(airportIcon, true);
    SetShown(airporCompleteExpeditionIcon, true);
  } else if (state == AirportState::EXP_CHOICE || state == AirportState::PILOTS_CHOICE || state == AirportState::EXP_START) {
    SetShown(airportIcon, true);
    SetShown(airportEmptyExpeditionIcon, true);
  } else {
    return;  // still flying: nothing to tell yet
  }
  noticeShown_ = true;
  if (checkTimer_) CancelInvoke(checkTimer_);
  checkTimer_ = {};
}

void AirportShopController::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("mapUnlocked", unlocked_);
  sink.Set("noticeShown", noticeShown_);
  sink.Set("isExpeditionReady", isExpeditionReady);
  sink.Set("notice", !noticeShown_ ? "none" : isExpeditionReady ? "complete" : "empty");
}

}  // namespace corvanta
