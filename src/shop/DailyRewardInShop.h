#pragma once
// The daily reward's entry in the shop: it counts down to the next claim and then reads "Tap to
// claim your Free Daily Reward"; a tap opens the calendar popup. It fetches the world time each
// time the shop shows it, with a failure counter of its own.

#include <string>

#include "base/DateTime.h"
#include "base/Event.h"
#include "engine/Component.h"
#include "shop/WorldTimeSource.h"

namespace corvanta {

class Button;
class Image;
class SceneObject;
class Text;

class DailyRewardInShop : public Component {
 public:
  static constexpr std::string_view ClaimText = "Tap to claim your Free Daily Reward";

  // ---- Scene references ----
  Image* buttonImg = nullptr;
  std::string disabledSprite;
  std::string enabledSprite;
  Text* dailyRewardText = nullptr;
  Button* button = nullptr;                 // runs ClaimButton()
  SceneObject* dailyRewardPopup = nullptr;  // opened through the calendar when there is one
  std::string rewardKey{"reward_claimed"};

  // ---- State ----
  DateTime currentDateTime;
  bool isButtonDisabled = false;
  bool countInTray = false;

  void ClaimButton();
  void SetClaimDate();
  void GetCurrentDate();
  void SetCurrentDate();
  void SetTimer();
  void EnableButton();
  void SetRewardNotification() {}
  int ConnectionRetries() const { return source_.ConnectionRetries(); }

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  Coroutine SetTimerEnum(TimeSpan elapsed);
  Coroutine StartSequence();
  void Fetch(bool setDate);

  WorldTimeSource source_;
  CoroutineHandle countdown_;
  bool countdownRunning_ = false;
  Connection click_;
  Connection claimed_;
};

}  // namespace corvanta
