/*
 * Forwards requests from the production chain to the panels, sounds, saving, analytics,
 * notifications and camera, looking up the target object anew on each call instead of keeping a
 * pointer. Where an instance may be absent, the call is skipped or a default is returned, so
 * callers need no null checks of their own. Saving and notification planning also catch standard
 * exceptions and log them, which keeps such a failure from interrupting gameplay. The advert entry
 * is the one thing stored from here, in the current Runtime's state: SetWatchAdEntry fills it and
 * WatchAd calls it.
 */
#include "core/ChainServices.h"

#include <exception>
#include <string>

#include "core/BaseController.h"
#include "core/FeedbackServices.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "engine/CustomDebug.h"
#include "engine/Runtime.h"
#include "managers/ManagersController.h"
#include "persistence/PData.h"
#include "persistence/SaveLoadManager.h"
#include "presentation/CameraMoveController.h"
#include "services/AppsFlyerEventManager.h"
#include "services/FacebookController.h"
#include "services/NotificationsManager.h"
#include "ui/TutorialController.h"
#include "ui/UiManager.h"

namespace corvanta {

bool ChainServices::IsAnyUiOrPanel() { return UiManager::IsAnyUiOrPanel(); }

bool ChainServices::IsTutorial() { return TutorialController::IsTutorial(); }

// The short circuit matters: the tutorial is not asked about its progress until PData has been
// initialised, and before that the answer is false.
bool ChainServices::IsTutorialDone() { return PData::IsInited() && TutorialController::IsTutorialDone(); }

bool ChainServices::IsManagerCanClick() {
  const ManagersController* managers = ManagersController::Instance();
  // With no manager panel there is nothing to block the click, so the default is true, unlike the
  // panel and tutorial gates, whose true answer holds a tap back.
  return managers == nullptr || managers->IsManagerCanClick;
}

bool ChainServices::CheckCurrentTapRaycast() {
  const CameraMoveController* camera = CameraMoveController::Instance();
  return camera == nullptr || camera->CheckCurrentTapRaycast();
}

int ChainServices::CurrentPrestigeLevel() {
  const LevelData* record = GameManager::CurrentLevelData();
  // Read from the current location's record at each call, so a change of location or of prestige
  // shows at the next call.
  return record != nullptr ? record->prestigeLevel : 0;
}

void ChainServices::CommonButtonSound() { FeedbackServices::Sound(SoundCue::CommonButton); }
void ChainServices::BuyOrUpgradeSound() { FeedbackServices::Sound(SoundCue::BuyOrUpgradeButton); }
void ChainServices::NotEnoughHardCashSound() { FeedbackServices::Sound(SoundCue::NotEnoughHardCash); }

// Gives feedback alone: it neither checks the balance nor changes it, so the caller must already
// have found that the hard cash falls short of `price`.
void ChainServices::RefuseHardCashPurchase(int price) {
  NotEnoughHardCashSound();
  ShowNotice(NotEnoughHardCashText(price));
}

// Kept apart from RefuseHardCashPurchase so that the same wording can be had without the sound or
// the notice. A price of 50 gives "Not enough gems: this costs 50".
std::string ChainServices::NotEnoughHardCashText(int price) {
  return "Not enough gems: this costs " + std::to_string(price);
}

void ChainServices::ShowNotice(const std::string& text) {
  if (UiManager* ui = UiManager::Instance()) ui->ShowNotice(text);
}
void ChainServices::SpendCashEffect() { FeedbackServices::SpendCashUiEffect(); }
void ChainServices::SpendHardCashEffect() { FeedbackServices::SpendHardCashUiEffect(); }

void ChainServices::SaveLocalData() {
  SaveLoadManager* manager = SaveLoadManager::Instance();
  if (manager == nullptr) return;
  // A failed save is logged and swallowed, so the caller carries on and gets no sign that nothing
  // was written. Exceptions not derived from std::exception still pass through.
  try {
    manager->SaveLocalData();
  } catch (const std::exception& e) {
    CustomDebug::Error(std::string("Local save failed: ") + e.what(), LogColor::Red, LogType_::General);
  }
}

void ChainServices::LogLineBuyPurchase(int lineIndex, bool isHard) {
  if (FacebookController* facebook = FacebookController::Instance()) facebook->LogLineBuyPurchase(lineIndex, isHard);
}
void ChainServices::LogLineUnlockPurchase(int lineIndex, bool isHard) {
  if (FacebookController* facebook = FacebookController::Instance()) facebook->LogLineUnlockPurchase(lineIndex, isHard);
}
void ChainServices::LogCustomEvent(const std::string& appEventName, const std::string& customEventId) {
  if (FacebookController* facebook = FacebookController::Instance()) facebook->LogCustomEvent(appEventName, customEventId);
}
void ChainServices::LogCustomEvent(const std::string& appEventName, int customEventId) {
  if (FacebookController* facebook = FacebookController::Instance()) facebook->LogCustomEvent(appEventName, customEventId);
}
void ChainServices::LogCustomEventNoParams(const std::string& appEventName) {
  if (FacebookController* facebook = FacebookController::Instance()) facebook->LogCustomEventNoParams(appEventName);
}
void ChainServices::LogOfflineIncomeEvent(const std::string& adsStatus) {
  if (FacebookController* facebook = FacebookController::Instance()) facebook->LogOfflineIncomeEvent(adsStatus);
}
void ChainServices::SendPlayerLevelEvent(int level) {
  if (AppsFlyerEventManager* attribution = AppsFlyerEventManager::Instance()) attribution->SendPlayerLevelEvent(level);
}
void ChainServices::SendPrestigeLevelEvent(int level) {
  if (AppsFlyerEventManager* attribution = AppsFlyerEventManager::Instance()) attribution->SendPrestigeLevelEvent(level);
}

void ChainServices::OpenUpgradePanel(BaseController& controller) {
  if (UiManager* ui = UiManager::Instance()) ui->OpenUpgradePanel(controller);
}

void ChainServices::OpenGameShop() {
  if (UiManager* ui = UiManager::Instance()) ui->OpenGameShop();
}

// The shop itself, without the button sound of the UI's shop button.
void ChainServices::OpenShop() {
  // openShop is a callable that may not be set yet, so it is tested as well as the UI manager;
  // calling an empty std::function would throw.
  if (UiManager* ui = UiManager::Instance(); ui != nullptr && ui->openShop) ui->openShop(true, false);
}

namespace {
// Wraps the callback in a type of its own, since the runtime's state is requested by type and a
// bare std::function could coincide with another user's.
struct WatchAdEntry {
  std::function<void(std::function<void()>)> entry;
};
}  // namespace

void ChainServices::WatchAd(std::function<void()> onRewarded) {
  // Held by reference, so the installed callback is invoked in place and stays available for the
  // next advert.
  auto& entry = Runtime::Current().State<WatchAdEntry>().entry;
  if (entry) {
    entry(std::move(onRewarded));
  } else {
    // Here onRewarded is dropped without being called: with no advert shown there must be no
    // reward. A caller that waits for the callback will not hear back.
    CustomDebug::Log("No advert manager in this game: the advert is not shown", LogColor::Grey, LogType_::General);
  }
}

void ChainServices::SetWatchAdEntry(std::function<void(std::function<void()>)> entry) {
  // Replaces whatever entry was installed before; passing an empty function brings back the logged
  // no-advert path of WatchAd.
  Runtime::Current().State<WatchAdEntry>().entry = std::move(entry);
}

void ChainServices::PlanLineOpenNotification(int minutes, int lineIndex) {
  NotificationsManager* notifications = NotificationsManager::Instance();
  if (notifications == nullptr) return;
  // Both calls share one try block and their order counts: if rescheduling throws, the line's own
  // notification is not made either. The error is logged and the caller continues.
  try {
    notifications->ResheduleNotifications();
    notifications->MakeLineOpenNotification(minutes, lineIndex);
  } catch (const std::exception& e) {
    CustomDebug::Error(std::string("Notifications: ") + e.what());
  }
}

void ChainServices::CameraMoveDown() {
  if (CameraMoveController* camera = CameraMoveController::Instance()) camera->MoveDown();
}

void ChainServices::CameraMoveUpTo(float worldY) {
  if (CameraMoveController* camera = CameraMoveController::Instance()) camera->MoveUpTo(worldY);
}

}  // namespace corvanta
