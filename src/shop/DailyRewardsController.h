#pragma once
// The seven-day reward calendar: the popup with one cell per day, the claim, the 24-hour countdown
// on the claim button, and the main screen's calendar button, shown only while a claim is open.
// The 24 hours are counted in world time from a web server's date field, never by the device
// clock: without an answer from a time source there is no claim.
//
// A claim is open when a world time has been fetched in this run and either the player never
// claimed (and the tutorial is over), a whole day has passed since the last claim, or the
// countdown has run out. Claiming pays the day's reward, moves the calendar on (after the last
// day back to the first) and records the claim moment at once: the world time fetched, moved on
// by the real time since; a fresh fetch then stores the exact moment.

#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Event.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "shop/DailyRewardDay.h"
#include "shop/WorldTimeSource.h"

namespace corvanta {

class Button;
class DailyReward;
class DailyRewardsBlock;
class GameBooster;
class Image;
class RefusalFeedback;
class SceneObject;
class Text;

class DailyRewardsController : public Component {
 public:
  static constexpr std::string_view ClaimText = "Claim";
  static constexpr std::string_view NoConnectionText = "No connection";

  static DailyRewardsController* Instance();
  // Raised after every claim with its world time (the shop's entry starts its countdown from it).
  static Event<DateTime>& OnRewardClaimedEvent();

  // ---- Scene references ----
  std::string currentDayImg;
  std::string commonDayImg;
  Color currentDayColor = Color::White();
  Color commonDayColor = Color::White();
  SceneObject* dailyRewardsPopup = nullptr;
  DailyRewardsBlock* rewardsBlockController = nullptr;
  std::vector<DailyReward*> buttons;
  std::vector<GameBooster*> boosters;      // paid on the booster days
  std::vector<DailyRewardDay> rewards;     // by day index
  SceneObject* calendarButton = nullptr;
  bool isNetworkError = false;
  int currentDay = 0;
  Image* buttonImg = nullptr;
  std::string disabledSprite;
  std::string enabledSprite;
  Text* dailyRewardText = nullptr;
  Button* claimButton = nullptr;           // runs ClaimButton() and SetClaimDate()
  Button* closeButton = nullptr;
  RefusalFeedback* refusal = nullptr;
  SceneObject* dailyRewardPopup = nullptr; // what ClaimButtonInShop opens
  std::string rewardKey{"reward_claimed"};

  // ---- State ----
  DateTime currentDateTime;
  bool isButtonDisabled = false;
  bool waitingTutorial = false;
  bool onApplicationStartHandle = true;

  void InitDailyRewardPopup();
  void FillButtons();
  void ResetButtons();
  // Pays the day's reward when a claim is open; false (and a refusal) otherwise.
  bool ClaimButton();
  void GetBooster(GameBooster& booster);
  void SetClaimDate();
  void GetCurrentDate(bool setDate);
  void SetTimer();
  void EnableCalendarButton();
  void EnableButton();
  void ClaimButtonInShop();
  void SetRewardNotification() {}

  void OpenPopup();
  void ClosePopup();
  bool IsPopupOpen() const;
  bool CanClaim() const;
  bool WorldTimeKnown() const { return worldTimeKnown_; }
  int ConnectionRetries() const { return source_.ConnectionRetries(); }
  bool CountdownRunning() const { return countdownRunning_; }

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  Coroutine SetTimerEnum(TimeSpan elapsed);
  Coroutine WaitTutorial();
  Coroutine StartSequence();
  void OnWorldTime(DateTime now, bool setDate);
  void OnWorldTimeFailed();
  void Pay(int day);
  DateTime WorldNow() const;
  std::string RefusalText() const;

  WorldTimeSource source_;
  CoroutineHandle setTimerEnum_;
  bool worldTimeKnown_ = false;
  bool claimOpen_ = false;
  bool countdownRunning_ = false;
  double fetchedAtRealtime_ = 0;
  std::vector<Connection> buttonConnections_;
};

}  // namespace corvanta
