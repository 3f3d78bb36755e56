#pragma once
// The social network's side of the game: starts its SDK (the save orchestration waits for it) and
// reports what the player does through its app events, one operation per kind of event. One per
// game: a second copy removes its own object before its first frame, the first survives scene loads.
//
// Parameterised events carry exactly "fb_content_id" (the event's subject), "fb_description" and
// "fb_success" = 1. They are dropped while the SDK is not initialised and for test players;
// events without parameters always go out.

#include <string>

#include "engine/Component.h"

namespace corvanta {

class FacebookController : public Component {
 public:
  static constexpr const char* ContentIdParameter = "fb_content_id";
  static constexpr const char* DescriptionParameter = "fb_description";
  static constexpr const char* SuccessParameter = "fb_success";

  static FacebookController* Instance();

  bool isForDestroy = false;

  // The SDK reports that it is initialised.
  bool IsInited() const;

  // "Tutorial Finished", the tutorial's name.
  void TutorialEndEvent(const std::string& tutorialName);
  // "Line Unlock", "Line " + the line.
  void LogLineUnlockPurchase(int lineIndex, bool isHard);
  // "Line Buy " + the line, "Hard: True" or "Hard: False".
  void LogLineBuyPurchase(int lineIndex, bool isHard);
  // "Offline Income Ads Status": "Click Ads", "No Click Ads" or "No Ads".
  void LogOfflineIncomeEvent(const std::string& adsStatus);
  // "fb_mobile_spent_credits" for a rewarded advert watched to its end.
  void RewardedVideoWatchFinishEvent();
  // "Rewarded Video Custom" with the type a control reports.
  void RewardedVideoCustomEvent(const std::string& type);
  void LogCustomEvent(const std::string& appEventName, const std::string& customEventId);
  void LogCustomEvent(const std::string& appEventName, int customEventId);
  void LogCustomEventNoParams(const std::string& appEventName);

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool MaySend() const;
  void Send(const std::string& name, const std::string& contentId, const std::string& description);
};

}  // namespace corvanta
