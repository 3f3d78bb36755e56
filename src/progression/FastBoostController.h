#pragma once
// The fast boost: every two minutes a shining icon offers one of the short free boosters for 30 s
// (a radial timer runs down); watching an advert starts it, and the icon then shows the boost's
// time running out. Two ticking sounds go with it, one while the offer waits and one while the
// boost runs. The boost survives a restart through the booster's stored end time.

#include <vector>

#include "base/Event.h"
#include "engine/Component.h"

namespace corvanta {

class AudioSource;
class Button;
class GameBooster;
class Image;
class SceneObject;
class Text;

class FastBoostController : public Component {
 public:
  // The first offer comes after a random 15 to 120 s, the next ones every 120 s
  // (SettingsSO::fastBoostMaxIntervalTimer); each lasts 30 s (fastBoostAdsTime).
  static constexpr float FirstOfferMinSeconds = 15;
  static constexpr float FirstOfferMaxSeconds = 120;
  static constexpr double StartCircleSeconds = 0.5;
  static constexpr double RunningCircleSeconds = 1;
  static constexpr const char* BoostTimeKey = "FastBoostStop";

  static FastBoostController* Instance();

  // ---- Scene references ----
  SceneObject* bonusPanel = nullptr;  // the offer panel
  SceneObject* shiningIcon = nullptr;
  Button* shiningIconButton = nullptr;
  AudioSource* workTimer = nullptr;    // ticking while a fast boost runs
  AudioSource* noWorkTimer = nullptr;  // ticking while the offer waits
  Image* timeProgressImage = nullptr;  // the radial fill
  std::vector<GameBooster*> fastAdsBoosters;
  Image* shineBoosterImage = nullptr;
  Image* shineCircleImage = nullptr;
  Image* shineCircleBgImage = nullptr;
  Image* uiBoosterImage = nullptr;
  Image* panelBoosterImage = nullptr;  // the booster's picture on the offer panel
  Text* boosterDescriptionText = nullptr;
  Text* timeText = nullptr;  // under the icon: "FREE" while offered, the seconds left while running

  // ---- State ----
  GameBooster* currentFastBooster = nullptr;
  double timeToOffShiningIcon = 0;  // game time at which the offer expires; 0: no offer
  Event<bool> OnFastBoostChangeEvent;  // whether a fast boost now runs

  // Seconds of fast boost left, kept in the current location's booster record.
  static float BoostTime();
  static void SetBoostTime(float seconds);
  static bool IsBoosted() { return BoostTime() > 0; }

  void OpenFastBoostPanel();
  // The advert was watched: the offered booster starts.
  void ActivateFastBoost();
  // The offer is turned down.
  void DisableIcon();

  // One offer, unless one is on screen or a tutorial runs (the repeating timer's step).
  void Offer();

  bool IsOffered() const;
  double NextOfferTime() const { return nextOfferTime_; }
  double OfferSecondsLeft() const;

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CircleUpdate();
  void StartCircleUpdate(double period);
  void HideIcon();
  void ShowBooster(const GameBooster& booster);
  void SetRunningSound(bool running);
  static double OfferSeconds();
  static double OfferPeriod();
  // Whole seconds left of the booster, never more than it lasts.
  static float SecondsLeft(GameBooster& booster);

  TimerHandle offerTimer_{};
  TimerHandle circleTimer_{};
  double nextOfferTime_ = 0;
};

}  // namespace corvanta
