#pragma once
// The device's local notifications as the game uses them: channels, notifications scheduled for a
// local date-time, the notifications shown in the system tray, the one whose tap opened the game,
// and a notice for each one that arrives while the game runs.
//
// Fire times are local wall-clock times (what the player's clock will read), so a reminder set for
// 11:00 fires at 11:00 on the day after the clocks change too.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "base/Event.h"

namespace corvanta {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // 0 none .. 4 high
  bool canBypassDnd = false;
  bool canShowBadge = true;
  bool enableLights = false;
  bool enableVibration = true;
  std::vector<int> vibrationPattern;  // milliseconds; empty: the system's pattern
  std::string lockScreenVisibility = "Public";  // "Public", "Private" or "Secret"

  bool operator==(const NotificationChannel&) const = default;
};

struct GameNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  DateTime fireTime;  // local

  bool operator==(const GameNotification&) const = default;
};

struct ScheduledNotification {
  int id = 0;
  std::string channelId;
  GameNotification notification;

  bool operator==(const ScheduledNotification&) const = default;
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;

  // Adds the channel, or replaces one with the same id.
  virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
  // Schedules a notification on a registered channel; its id, or nullopt with the reason.
  virtual std::optional<int> SendNotification(const GameNotification& notification, std::string_view channelId,
                                              std::string* error = nullptr) = 0;
  // Every notification still to come.
  virtual void CancelAllScheduledNotifications() = 0;
  // Every notification shown in the system tray.
  virtual void CancelAllDisplayedNotifications() = 0;
  // The notification whose tap opened the game; once per launch (then nullopt).
  virtual std::optional<ScheduledNotification> GetLastNotificationIntent() = 0;

  // Lets notifications fall due: a due one goes to the tray and, while the game is in the
  // foreground, is told through onNotificationReceived. Called by the game every frame and by a
  // desktop shell while the game is in the background.
  virtual void Tick(DateTime /*localNow*/, bool /*foreground*/) {}

  Event<const ScheduledNotification&> onNotificationReceived;
};

// The current runtime's service. Without one configured: the local schedule in the data directory
// (or in memory without one), made on first use.
LocalNotifications& CurrentLocalNotifications();
void SetCurrentLocalNotifications(std::unique_ptr<LocalNotifications> notifications);

}  // namespace corvanta
