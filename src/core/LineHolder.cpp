/*
 * Takes a column slot through its stages: locked, waiting, for sale, bought. SetupLine takes the
 * lock's duration and hard price from the line's stats, and ActivateLine decides what the slot
 * shows. For a locked line it hands over to LineBlockStatus, which shows either the offer to pay
 * or the countdown. UnlockByCash starts the wait; CheckUnlockWait or UnlockByHardCash ends the
 * lock and reports it to the LinesManager. Waiting, unlocked and end time live in the bound
 * record, so these methods write the record first and then call ActivateLine to redraw from it.
 */
#include "core/LineHolder.h"

#include <cmath>

#include "core/BaseStats.h"
#include "core/FeedbackServices.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/Line.h"
#include "core/LineController.h"
#include "core/LineSeller.h"
#include "core/LineView.h"
#include "core/LinesManager.h"
#include "core/MyMath.h"
#include "core/ResourcesSilo.h"
#include "core/SceneButton.h"
#include "engine/Engine.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "persistence/PlayerData.h"
#include "platform/Adverts.h"

namespace corvanta {

namespace {
// Objects already in the wanted state are left alone, so repeated refreshes do not toggle them
// again.
void Show(SceneObject* object, bool show) {
  if (object != nullptr && object->ActiveSelf() != show) object->SetActive(show);
}
void Show(Component* component, bool show) {
  if (component != nullptr) Show(&component->Object(), show);
}
}  // namespace

// ---- Record ----

int LineHolder::LineLevel() const { return lineData != nullptr ? lineData->level : 0; }
// Until SetLineData has bound a record, the setters in this section drop the value, and the
// getters answer level 0, MinValue or false.
void LineHolder::SetLineLevel(int level) {
  if (lineData != nullptr) lineData->level = level;
}
DateTime LineHolder::BlockEndTime() const { return lineData != nullptr ? lineData->unlockTime : DateTime::MinValue(); }
void LineHolder::SetBlockEndTime(DateTime time) {
  if (lineData != nullptr) lineData->unlockTime = time;
}
bool LineHolder::IsUnlocked() const { return lineData != nullptr && lineData->isUnlocked; }
void LineHolder::SetIsUnlocked(bool unlocked) {
  if (lineData != nullptr) lineData->isUnlocked = unlocked;
}
bool LineHolder::IsLineWaiting() const { return lineData != nullptr && lineData->isLineWaiting; }
void LineHolder::SetIsLineWaiting(bool waiting) {
  if (lineData != nullptr) lineData->isLineWaiting = waiting;
}
int LineHolder::HardLinePrice() const {
  return line != nullptr && line->baseStats != nullptr ? line->baseStats->hardLinePrice : 0;
}
ResourcesSilo* LineHolder::GetResourcesSilo() const { return line != nullptr ? line->RSForLift() : nullptr; }
std::string LineHolder::FlowerSprite() const { return line != nullptr ? line->FlowerSprite() : std::string(); }

double LineHolder::SecondsLeftToUnlock() const {
  // Both flags are needed: a wait that runs out sets the unlocked flag but leaves the waiting flag
  // on.
  if (!IsLineWaiting() || IsUnlocked()) return 0;
  const double left = (BlockEndTime() - Time::Now()).TotalSeconds();
  return left > 0 ? left : 0;
}

// ---- Set-up ----

void LineHolder::Awake() {
  // The buttons live inside this holder's object, so they never outlive it.
  if (unlockByCashButton != nullptr) unlockByCashButton->AddListener([this] { UnlockByCash(); });
  if (unlockByHardButton != nullptr) unlockByHardButton->AddListener([this] { UnlockByHardCash(); });
  if (watchAdButton != nullptr) watchAdButton->AddListener([this] { DecreaseTimeByAd(); });
  if (arrowButton != nullptr) arrowButton->AddListener([this] { GoToBottom(); });
}

void LineHolder::SetLineData(corvanta::Line& record) {
  lineData = &record;
  if (line == nullptr) return;
  // The saver captures this record rather than the holder, so it keeps writing to the same record
  // even if another is bound later. The record must therefore outlive the saver.
  corvanta::Line* bound = &record;
  line->SetManagerSaver([bound](const std::string& managerString) { bound->SetManagerStringJson(managerString); },
                        record.managerJson.value_or(std::string()));
}

void LineHolder::SetupLine(const BaseStats* stats, const LineView* lineView, int index, LinesManager* manager) {
  lineIndex = index;
  linesManager = manager;
  if (stats != nullptr && index > 1 && stats->blockTime > 0) {
    isLineBlocked = true;
    secondsToUnlock = stats->blockTime;
    unlockHardPrice = stats->hardBlockPrice;
  }
  if (line != nullptr) line->SetupStats(stats, lineView);
  if (lineView != nullptr) {
    const int prestige = GameManager::CurrentPrestigeLevel();
    for (SpriteRenderer* renderer : linesRenderers)
      if (renderer != nullptr) renderer->SetSprite(LineView::ForLevel(lineView->floorLines, prestige));
    for (SpriteRenderer* renderer : floorNumBack)
      if (renderer != nullptr) renderer->SetSprite(LineView::ForLevel(lineView->floorNum, prestige));
  }
}

// ---- What the slot shows ----

void LineHolder::ActivateLine(bool activate, bool hidePipe) {
  if (hidePipe || (lineIndex == 2 && GameServices::Current().isTutorial())) return;
  // A level of 2 or more overrides the lock even if the record was never marked unlocked.
  if (!isLineBlocked || IsUnlocked() || LineLevel() >= 2) {
    Show(seller, !activate);
    Show(hardSeller, !activate);
    Show(line, activate);
    return;
  }
  ShowBlockPanel(true);
  // Must be set before LineBlockStatus, since RefreshCashButton and UnlockByCash compare the
  // balance with this stored price.
  softPrice = line != nullptr ? line->LineSoftPrice() : 0;
  LineBlockStatus(IsLineWaiting());
}

void LineHolder::ShowBlockPanel(bool show) { Show(blockLine, show); }

// Stores the flag, then swaps the panel between two layouts: cash button with the full duration,
// or hard-cash and advert buttons with the running countdown.
void LineHolder::LineBlockStatus(bool isWaiting) {
  SetIsLineWaiting(isWaiting);
  if (!isWaiting) {
    if (unlockByCashButton != nullptr) {
      unlockByCashButton->SetButtonText(MyMath::ToMyString(line != nullptr ? line->LineSoftPrice() : softPrice));
      Show(unlockByCashButton, true);
    }
    Show(unlockByHardButton, false);
    Show(watchAdButton, false);
    if (timerTotalText != nullptr) {
      Show(timerTotalText, true);
      timerTotalText->SetText(GameManager::SpanToString(TimeSpan::FromSeconds(secondsToUnlock), 3));
    }
    Show(timerText, false);
    softCashConnection_ = PlayerData::OnPlayerSoftCashChange().Subscribe([this](double cash) { RefreshCashButton(cash); });
    // The subscription only reports later changes, so the button's first state is set from the
    // current balance.
    RefreshCashButton(PlayerData::SoftCash());
    return;
  }
  Show(unlockByCashButton, false);
  if (unlockByHardButton != nullptr) {
    Show(unlockByHardButton, lineIndex != 1);
    unlockByHardButton->SetButtonText(std::to_string(unlockHardPrice));
    unlockByHardButton->SetInteractable(true);
    // It stays tappable (a tap says what is missing) but looks off while the hard cash falls short.
    hardCashConnection_ = PlayerData::OnPlayerHardCashChange().Subscribe([this](std::int32_t cash) { RefreshHardButton(cash); });
    RefreshHardButton(PlayerData::HardCash());
  }
  if (watchAdButton != nullptr) {
    // The advert manager keeps it in step with the service from here on.
    const Adverts& adverts = CurrentAdverts();
    watchAdButton->SetInteractable(adverts.IsInitialized() && adverts.IsReady(Adverts::RewardedPlacement));
    Show(watchAdButton, true);
  }
  Show(timerTotalText, false);
  Show(timerText, true);
  // The panel can be refreshed while a wait already runs; without this stop a second repeating
  // check would be started beside the first.
  StopWaitCheck();
  waitCheck_ = InvokeRepeating([this] { CheckUnlockWait(); }, 0, 1);
  // The cash button is hidden during the wait, so it no longer needs to follow the balance.
  softCashConnection_.Disconnect();
}

void LineHolder::RefreshHardButton(int hardCash) {
  if (unlockByHardButton != nullptr) unlockByHardButton->RefreshView(hardCash >= unlockHardPrice);
}

void LineHolder::RefreshCashButton(double softCash) {
  if (unlockByCashButton != nullptr) unlockByCashButton->SetInteractable(softCash >= softPrice);
}

// Clearing the handle makes a second call harmless, so callers need not know whether a check is
// running.
void LineHolder::StopWaitCheck() {
  if (waitCheck_) CancelInvoke(waitCheck_);
  waitCheck_ = {};
}

// Each tick compares the stored end time with the clock instead of counting down. Time that passed
// without ticks therefore counts, and an end time moved by an advert shows at the next tick.
void LineHolder::CheckUnlockWait() {
  const TimeSpan remaining = BlockEndTime() - Time::Now();
  if (remaining <= TimeSpan::Zero()) {
    Show(timerText, false);
    ShowBlockPanel(false);
    // Has to come before ActivateLine, which would otherwise still see a locked line and open the
    // block panel again instead of the sellers.
    SetIsUnlocked(true);
    ActivateLine(false, false);
    if (linesManager != nullptr) linesManager->LineBlockDisabled(lineIndex);
    StopWaitCheck();
    return;
  }
  if (timerText != nullptr) {
    Show(timerText, true);
    timerText->SetText(GameManager::SpanToString(remaining, 3));
  }
}

// ---- The block panel's buttons ----

void LineHolder::UnlockByCash() {
  // The button is only interactable when the balance suffices; a stale tap must not overdraw it.
  const double cash = PlayerData::SoftCash();
  if (cash < softPrice) return;
  PlayerData::SetSoftCash(cash - softPrice);
  FeedbackServices::SpendCashUiEffect();
  // Flag and end time are both written before ActivateLine, because its path into LineBlockStatus
  // starts the check at once against that end time. With secondsToUnlock at 600, the line opens
  // ten minutes from now.
  SetIsLineWaiting(true);
  SetBlockEndTime(Time::Now().AddSeconds(secondsToUnlock));
  GameServices::Current().logLineUnlockPurchase(lineIndex, false);
  ActivateLine(false, false);
}

// Skips the wait, whether or not much of it is left: the price is the same fixed unlockHardPrice.
// When the balance falls short, nothing is changed and the shop opens.
void LineHolder::UnlockByHardCash() {
  const int hardCash = PlayerData::HardCash();
  if (hardCash < unlockHardPrice) {
    GameServices::RefuseHardCashPurchase(unlockHardPrice);
    GameServices::Current().openShop();
    return;
  }
  PlayerData::SetHardCash(hardCash - unlockHardPrice);
  FeedbackServices::SpendHardCashUiEffect();
  SetIsLineWaiting(false);
  // ActivateLine reads this flag, so it must be set first for the sellers to appear.
  SetIsUnlocked(true);
  ActivateLine(false, false);
  ShowBlockPanel(false);
  if (linesManager != nullptr) linesManager->LineBlockDisabled(lineIndex);
  GameServices::Current().logLineUnlockPurchase(lineIndex, true);
  StopWaitCheck();
}

void LineHolder::DecreaseTimeByAd() {
  // The advert may finish after this scene is gone: find the holder again by its object's id.
  Engine* engine = &GetEngine();
  const SceneObject::Id id = Object().GetId();
  // The advert manager shows it through the advert service and rewards it once watched to the end.
  GameServices::Current().watchAd([engine, id] {
    SceneObject* object = engine->FindObjectById(id);
    // An object already marked for destruction counts as gone, and the reward is then dropped.
    LineHolder* holder = object != nullptr && !object->IsDestroyRequested() ? object->GetComponent<LineHolder>() : nullptr;
    // With 45 minutes left, 15 remain. With 20 left, the end moves 10 minutes into the past and
    // the next CheckUnlockWait opens the line.
    if (holder != nullptr) holder->SetBlockEndTime(holder->BlockEndTime() - TimeSpan::FromMinutes(30));
  });
}

// ---- Prestige and camera ----

void LineHolder::ResetLine(int level) {
  if (line == nullptr) return;
  line->ResetResourceSilo();
  line->ResetController(level);
}

// Puts the lock back as if it had never been paid for: neither unlocked nor waiting. Nothing is
// redrawn here; the panel returns with the next ActivateLine that is not hidden, provided the
// level is below 2.
void LineHolder::RestoreBlock() {
  SetBlockEndTime(Time::Now());
  isLineBlocked = true;
  SetIsUnlocked(false);
  SetIsLineWaiting(false);
}

void LineHolder::GoToBottom() { GameServices::Current().cameraMoveDown(); }

void LineHolder::SetMoveArrowEnable(bool enable) { Show(static_cast<Component*>(arrowButton), enable); }

void LineHolder::OnApplicationPause(bool paused) {
  if (!paused || lineData == nullptr || BlockEndTime() == DateTime::MinValue()) return;
  // Rounded down to whole minutes: 3 min 50 s gives 3 and plans a notification, 2 min 59 s gives 2
  // and does not. An end time in the past gives a negative number and plans nothing.
  const double minutes = std::floor((BlockEndTime() - Time::Now()).TotalMinutes());
  if (minutes >= 3) GameServices::Current().planLineOpenNotification(static_cast<int>(minutes), lineIndex);
}

void LineHolder::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("line", lineIndex);
  sink.Set("level", LineLevel());
  sink.Set("isLineBlocked", isLineBlocked);
  sink.Set("isUnlocked", IsUnlocked());
  sink.Set("isLineWaiting", IsLineWaiting());
  sink.Set("secondsToUnlock", secondsToUnlock);
  sink.Set("secondsLeftToUnlock", SecondsLeftToUnlock());
  sink.Set("unlockTime", BlockEndTime().ToString());
  sink.Set("softPrice", softPrice);
  sink.Set("unlockHardPrice", unlockHardPrice);
}

}  // namespace corvanta
