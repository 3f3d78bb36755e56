#pragma once
// What the production chain (workers, lines, lift, shop tower, customers) asks of the rest of the
// game: the panel and tutorial gates of taps, sounds and spend effects, the local save, analytics,
// the shops, adverts, notifications and the camera. Each call reaches the named class of its
// subsystem when that object exists in the current game, and does nothing (or answers the neutral
// value) when it does not, so the chain also runs in a bare test scene.

#include <functional>
#include <string>

namespace corvanta {

class BaseController;

class ChainServices {
 public:
  // UiManager::IsAnyUiOrPanel(); false while the game has no UI manager class.
  static bool IsAnyUiOrPanel();
  // TutorialController::IsTutorial() and IsTutorialDone().
  static bool IsTutorial();
  static bool IsTutorialDone();
  // ManagersController::Instance()->IsManagerCanClick; true without a manager panel.
  static bool IsManagerCanClick();
  // CameraMoveController::CheckCurrentTapRaycast(); true without a camera controller.
  static bool CheckCurrentTapRaycast();
  // The location's prestige level (PrestigeController::CurrentPrestigeLevel, which reads the
  // location record); 0 without a current record.
  static int CurrentPrestigeLevel();

  // Sounds and effects (AudioController, VFXEffector).
  static void CommonButtonSound();
  static void BuyOrUpgradeSound();
  static void NotEnoughHardCashSound();
  // A purchase the hard cash does not cover: the refusal's cue, and a line saying why.
  static void RefuseHardCashPurchase(int price);
  static std::string NotEnoughHardCashText(int price);
  // UiManager::ShowNotice(text): a short line over the factory.
  static void ShowNotice(const std::string& text);
  static void SpendCashEffect();
  static void SpendHardCashEffect();

  // SaveLoadManager::Instance()->SaveLocalData().
  static void SaveLocalData();

  // Analytics (FacebookController and AppsFlyerEventManager, when the game has them).
  static void LogLineBuyPurchase(int lineIndex, bool isHard);
  static void LogLineUnlockPurchase(int lineIndex, bool isHard);
  static void LogCustomEvent(const std::string& appEventName, const std::string& customEventId);
  static void LogCustomEvent(const std::string& appEventName, int customEventId);
  static void LogCustomEventNoParams(const std::string& appEventName);
  static void LogOfflineIncomeEvent(const std::string& adsStatus);
  static void SendPlayerLevelEvent(int level);
  // The attribution service's prestige level event (AppsFlyerEventManager.SendPrestigeLevelEvent).
  static void SendPrestigeLevelEvent(int level);

  // UiManager::OpenUpgradePanel(controller), UiManager::OpenGameShop(), ShopManager::OpenShop().
  static void OpenUpgradePanel(BaseController& controller);
  static void OpenGameShop();
  static void OpenShop();

  // AdsManager::WatchAd(onRewarded): a rewarded advert, and onRewarded once it has been watched
  // to the end. The advert manager installs the entry; until then nothing is shown or rewarded.
  static void WatchAd(std::function<void()> onRewarded);
  static void SetWatchAdEntry(std::function<void(std::function<void()>)> entry);

  // NotificationsManager: ResheduleNotifications() then MakeLineOpenNotification(minutes, line).
  static void PlanLineOpenNotification(int minutes, int lineIndex);

  // CameraMoveController glides.
  static void CameraMoveDown();
  static void CameraMoveUpTo(float worldY);
};

}  // namespace corvanta
