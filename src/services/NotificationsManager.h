#pragma once
// Calls the player back with local notifications: twenty reminders over the coming days at hours
// when people are awake, a notice when the running airport expedition returns and one when a
// waiting production line can be unlocked. The schedule is rebuilt when the scene starts and when
// a line holder goes to the background with its line still waiting. Notifications that arrive
// while the game runs, and a start of the game from one, are reported to analytics.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Event.h"
#include "engine/Component.h"
#include "engine/RandomSource.h"

namespace corvanta {

struct ScheduledNotification;

// What the notifications need to know about the airport's current expedition.
struct ExpeditionSchedule {
  DateTime arrivalTime;
  bool inProgress = false;  // on its way (not yet returned, not yet claimed)
};

class NotificationsManager : public Component {
 public:
  static constexpr const char* ChannelName = "Default Game Channel";
  static constexpr const char* ChannelDescription = "Generic notifications";
  static constexpr const char* SmallIcon = "icon_0";
  static constexpr const char* LargeIcon = "icon_1";
  static constexpr const char* ReminderTitle = "Make more suits";
  static constexpr const char* ExpeditionTitle = "Let's check your expedition results!";
  static constexpr const char* ExpeditionText = "Get back and take your bonuses!";
  static constexpr const char* LineOpenTitle = "Time to check the building";
  static constexpr const char* LineOpenText = "Good news! Floor {0} can be unlocked now!";
  static constexpr int ReminderCount = 20;
  static constexpr int ReminderStepHours = 5;
  static constexpr int FirstWakingHour = 9;
  static constexpr int LastWakingHour = 22;
  static constexpr std::size_t ReminderDrawCount = 7;  // reminders draw from the pool's first seven
  static constexpr const char* DefaultChannel = "game_channel0";

  static NotificationsManager* Instance();

  // ---- Scene values ----
  std::vector<std::string> notifications = DefaultReminderTexts();  // at least seven
  std::string notificatinsChannel = DefaultChannel;
  // The airport's current expedition (AirportExpedition when the scene sets none), taken when
  // the component is enabled.
  std::function<std::optional<ExpeditionSchedule>()> currentExpedition;

  // Raised with title and text when a notification arrives while the game runs.
  Event<const std::string&, const std::string&> OnNotificationShownEvent;

  // Player record key "IsScheduledNotification": the reminders are scheduled.
  static bool IsScheduledNotification();
  static void SetIsScheduledNotification(bool scheduled);

  // Cancels what the game scheduled, then the reminders and the expedition's notice. Throws
  // std::out_of_range when the reminder pool holds fewer than seven texts.
  void ResheduleNotifications();
  // The line unlock notice in `minutes` (nothing for 0 or less).
  void MakeLineOpenNotification(int minutes, int floor);
  void SendNotification(DateTime fireDate, const std::string& title, const std::string& message);
  // A reminder in `hours` (nothing for 0 or less).
  void SendRandomNotification_Hour(int hours);
  // A reminder drawn from the whole pool in `minutes`, for trying the notifications out.
  void SendTestNotifications(int minutes);
  // The expedition's notice on the game's channel, from any scene (one without the manager too);
  // nothing for a time that has passed.
  static void SendExpeditionNotification(DateTime arrival, const std::string& channel = DefaultChannel);
  // The airport's current expedition as the notices need it.
  static std::optional<ExpeditionSchedule> AirportExpedition();

  // The hours after `now` at which the reminders fire: five-hour steps whose local hour is a waking
  // one (9:00 to 22:59), the first twenty.
  static std::vector<int> ReminderHours(DateTime now);
  static std::vector<std::string> DefaultReminderTexts();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  void OnReceived(const ScheduledNotification& notification);

  Connection received_;
  // The reminders' texts are picked from a stream of their own, so scheduling them never moves the
  // game's random sequence (the same seed still plays the same game). Seeded from the clock at start.
  RandomSource textPicker_;
  int sent_ = 0;
};

}  // namespace corvanta
