#pragma once
// The one entry point of rewarded adverts. Other parts hand it the reward to grant; it asks the
// advertising service for an advert and grants the reward once the service reports the advert
// watched to the end (skipped or failed grants nothing). It keeps the scene's advert buttons
// interactable only while an advert is ready, and runs the panel of the advert booster
// ("BOOST X2"), earned only by watching adverts.
//
// The reward waiting for an advert belongs to the run, not to a scene: WatchAd(callback) works in
// any scene, and a later request replaces an earlier one. A reward is granted once: a second
// finish notice without a new request grants nothing.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "base/TimeSpan.h"
#include "engine/Component.h"
#include "platform/Adverts.h"

namespace corvanta {

class Button;
class GameBooster;
class GameManager;
class SceneButton;
class SceneObject;
class Slider;
class Text;

class AdsManager : public Component {
 public:
  static constexpr std::string_view BoostButtonText = "BOOST X2";
  static constexpr std::string_view WatchText = "Watch Ad";
  static constexpr std::string_view NoAdText = "No Ad";
  static constexpr int OfflineIncomeMultiplier = 5;

  static AdsManager* Instance();

  // ---- Scene references ----
  Button* watchAdButton = nullptr;           // its child "Text" reads "Watch Ad" or "No Ad"
  Text* timerText = nullptr;                 // the booster's time left, while the panel is open
  Text* openBoostPanelButtonText = nullptr;  // "BOOST X2", or the booster's time left
  std::vector<SceneButton*> adsSceneButtons;
  std::vector<Button*> adsButtons;
  GameBooster* adsBooster = nullptr;
  SceneObject* adsBoosterPanel = nullptr;
  Slider* currentSlider = nullptr;           // the booster's time now, one eighth an hour
  Slider* futureSlider = nullptr;            // and after one more advert
  GameManager* gm = nullptr;
  std::string gameId;
  std::string placementId{Adverts::RewardedPlacement};

  // ---- The general entry ----
  // Stores `callback` as the reward and asks for an advert. No readiness check here: the buttons
  // are interactable only while an advert is ready.
  static void WatchAd(std::function<void()> callback);
  // Whether a reward waits for an advert now.
  static bool HasPendingReward();
  // Raised for every advert watched to the end, before its reward (the analytics listen).
  static Event<const std::string&>& OnRewardedAdvertFinishedEvent();
  // The advert entry for the parts below the shop (lines, managers, offline income, airport).
  static void InstallWatchAdEntry();

  // ---- Fixed rewards, bound to buttons ----
  void WatchAd();                  // the advert booster: starts or gains time, up to 8 hours ahead
  void WatchOfflineIncomeAd();     // the offline income five times over
  void WatchBeeBonusIncomeAd();    // the flying bonus five times over (when the scene has bees)
  void WatchFastBonusIncomeAd();   // the fast boost (when the scene has its offer)

  bool IsAdsReady() const;
  void AdsButtonsAreReady(bool ready);

  void OpenAdsBoostPanel();
  void CloseAdsBoostPanel();
  bool IsAdsBoostPanelOpen() const;
  void CheckEndOfAdsBoost();
  // "1d 2h 3m", "2h 30m", "4m 5s" or "59s".
  static std::string TimeFromSpan(TimeSpan span);
  // "hh:mm:ss" of the day component.
  static std::string TimerText(TimeSpan span);
  void PushRewardEvent(const std::string& eventType);
  void ResetBoost();

  void OnAdsReady(const std::string& placement);
  void OnAdsDidStart(const std::string& placement);
  void OnAdsDidError(const std::string& message);
  void OnAdsDidFinish(const std::string& placement, AdvertResult result);

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<Connection> listenerConnections_;
  std::vector<Connection> buttonConnections_;
};

}  // namespace corvanta
