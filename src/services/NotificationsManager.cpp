/*
 * Builds the game's local notification schedule from scratch and reports notifications that arrive
 * or open the game. Start registers the channel, subscribes to arrivals and then rebuilds:
 * ResheduleNotifications cancels what is scheduled, queues reminders at the hours ReminderHours
 * picks, and adds the expedition's notice if one is under way. A line unlock notice is queued
 * separately and has to follow a rebuild, which would otherwise cancel it. The enabled manager is
 * found through a pointer kept per runtime, while the scheduled flag lives in the player record
 * and works only once that record is ready.
 */
#include "services/NotificationsManager.h"

#include <exception>
#include <stdexcept>

#include "airport/AirportController.h"
#include "engine/CustomDebug.h"
#include "engine/PropertySink.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "persistence/PData.h"
#include "persistence/StorageKeys.h"
#include "platform/LocalNotifications.h"
#include "services/FacebookController.h"

namespace corvanta {

namespace {

// Kept in the runtime's state rather than in a global, so each runtime has its own current
// manager.
struct NotificationsStatics {
  NotificationsManager* instance = nullptr;
};

// Gives null without a current runtime; Instance, OnEnable and OnDisable each check for that
// before touching the pointer.
NotificationsStatics* Statics() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime != nullptr ? &runtime->State<NotificationsStatics>() : nullptr;
}

void LogCustomEvent(const std::string& name, const std::string& id) {
  if (FacebookController* facebook = FacebookController::Instance()) facebook->LogCustomEvent(name, id);
}

// Replaces the first {0} only: floor 4 turns LineOpenText into "Good news! Floor 4 can be unlocked
// now!". A text without the mark comes back unchanged.
std::string WithFloor(std::string text, int floor) {
  const std::string mark = "{0}";
  const std::size_t at = text.find(mark);
  if (at != std::string::npos) text.replace(at, mark.size(), std::to_string(floor));
  return text;
}

}  // namespace

NotificationsManager* NotificationsManager::Instance() {
  NotificationsStatics* statics = Statics();
  return statics != nullptr ? statics->instance : nullptr;
}

std::vector<std::string> NotificationsManager::DefaultReminderTexts() {
  return {
      "Your workers are waiting for orders. Come back and keep the factory running!",
      "The lift is waiting at the top floor. Time to bring the goods down!",
      "Customers are queuing at the shop. Don't keep them waiting!",
      "Your managers have had a rest. Put their skills to work!",
      "Fresh goods are piling up in the silos. Come and sell them!",
      "Your factory kept earning while you were away. Collect your income!",
      "A new floor is within reach. Come and build it!",
  };
}

// Reads as false until the player record is ready; the setter silently drops a write made that
// early.
bool NotificationsManager::IsScheduledNotification() {
  return PData::IsInited() && PData::GetBool(keys::IsScheduledNotification);
}

void NotificationsManager::SetIsScheduledNotification(bool scheduled) {
  if (PData::IsInited()) PData::SetBool(keys::IsScheduledNotification, scheduled);
}

void NotificationsManager::OnEnable() {
  if (NotificationsStatics* statics = Statics()) statics->instance = this;
  if (!currentExpedition) currentExpedition = &NotificationsManager::AirportExpedition;
}

std::optional<ExpeditionSchedule> NotificationsManager::AirportExpedition() {
  if (!PData::IsInited()) return std::nullopt;
  const Expedition& expedition = AirportController::Expedition();
  return ExpeditionSchedule{expedition.eta, expedition.State() == AirportState::EXP_PROGRESS};
}

// Being static, it does not touch sent_, so the count in DescribeProperties leaves expedition
// notices out.
void NotificationsManager::SendExpeditionNotification(DateTime arrival, const std::string& channel) {
  if (arrival <= Time::Now()) return;
  GameNotification notification;
  notification.title = ExpeditionTitle;
  notification.text = ExpeditionText;
  notification.smallIcon = SmallIcon;
  notification.largeIcon = LargeIcon;
  notification.fireTime = arrival;
  std::string error;
  if (!CurrentLocalNotifications().SendNotification(notification, channel, &error)) CustomDebug::Error("Notifications: " + error);
}

void NotificationsManager::OnDisable() {
  NotificationsStatics* statics = Statics();
  // Clears the pointer only if it still names this component, so disabling an old manager after a
  // new one was enabled leaves the new one current.
  if (statics != nullptr && statics->instance == this) statics->instance = nullptr;
}

void NotificationsManager::Start() {
  // Seeded before the rebuild below, which already draws the reminder texts.
  textPicker_.Seed(static_cast<std::uint64_t>(Time::Now().Ticks()) ^ 0x6e6f74696365ULL);
  try {
    LocalNotifications& service = CurrentLocalNotifications();
    NotificationChannel channel;
    channel.id = notificatinsChannel;
    channel.name = ChannelName;
    channel.description = ChannelDescription;
    channel.importance = 4;
    channel.canBypassDnd = false;
    channel.canShowBadge = true;
    channel.enableLights = false;
    channel.enableVibration = true;
    channel.vibrationPattern.clear();
    channel.lockScreenVisibility = "Public";
    service.RegisterNotificationChannel(channel);

    received_ = service.onNotificationReceived.Subscribe([this](const ScheduledNotification& n) { OnReceived(n); });

    // A throw here, as with a pool under seven texts, goes straight to the handler: the tray is
    // then not cleared and no opening intent is reported, while the channel and the subscription
    // above stay in place.
    ResheduleNotifications();
    service.CancelAllDisplayedNotifications();

    CustomDebug::Log("CheckNotificationIntent", LogColor::Grey, LogType_::General);
    if (std::optional<ScheduledNotification> intent = service.GetLastNotificationIntent()) {
      CustomDebug::Error("CheckNotificationIntent notificationIntentData");
      LogCustomEvent("Notification Enter", intent->notification.text);
    }
  } catch (const std::exception& failure) {
    CustomDebug::Error(std::string("Notifications: ") + failure.what());
  }
}

void NotificationsManager::Update() { CurrentLocalNotifications().Tick(Time::Now(), true); }

void NotificationsManager::OnApplicationPause(bool paused) {
  // Runs on the way back into the game only; going to the background leaves the tray as it is.
  if (!paused) CurrentLocalNotifications().CancelAllDisplayedNotifications();
}

void NotificationsManager::OnReceived(const ScheduledNotification& notification) {
  LogCustomEvent("Notification In Game", notification.notification.text);
  OnNotificationShownEvent.Raise(notification.notification.title, notification.notification.text);
}

// At 08:00 the steps land on 13:00, 18:00, 23:00, 04:00 and 09:00, so the list starts 5, 10, 25.
// Because 5 and 24 share no factor, 24 steps in a row meet every hour of the day once, 14 of them
// waking, and the loop is sure to reach twenty. A step of 24 could sit on one sleeping hour
// forever.
std::vector<int> NotificationsManager::ReminderHours(DateTime now) {
  std::vector<int> hours;
  // Wall-clock arithmetic: the local hour a reminder shows is the hour it is checked against, on
  // the days the clocks change too.
  for (int h = ReminderStepHours; static_cast<int>(hours.size()) < ReminderCount; h += ReminderStepHours) {
    const int hour = now.AddHours(h).Hour();
    if (hour >= FirstWakingHour && hour <= LastWakingHour) hours.push_back(h);
  }
  return hours;
}

void NotificationsManager::ResheduleNotifications() {
  LocalNotifications& service = CurrentLocalNotifications();
  // Everything the game scheduled goes, whatever the flag says: a record that lost the flag (a new
  // game, a record from the cloud) must not leave the old reminders beside the new ones.
  service.CancelAllScheduledNotifications();
  // The flag goes down before the queueing and up again only at the end, so a throw in between
  // leaves it false.
  if (IsScheduledNotification()) SetIsScheduledNotification(false);

  for (int hours : ReminderHours(Time::Now())) SendRandomNotification_Hour(hours);

  if (currentExpedition) {
    if (std::optional<ExpeditionSchedule> expedition = currentExpedition();
        expedition && expedition->inProgress && expedition->arrivalTime > Time::Now()) {
      SendExpeditionNotification(expedition->arrivalTime, notificatinsChannel);
    }
  }
  SetIsScheduledNotification(true);
}

void NotificationsManager::MakeLineOpenNotification(int minutes, int floor) {
  if (minutes <= 0) return;
  SendNotification(Time::Now().AddMinutes(minutes), LineOpenTitle, WithFloor(LineOpenText, floor));
}

void NotificationsManager::SendRandomNotification_Hour(int hours) {
  if (hours <= 0) return;
  // Checked before drawing because the draw range is fixed at seven whatever the pool's size, so a
  // shorter pool could be indexed past its end.
  if (notifications.size() < ReminderDrawCount) {
    throw std::out_of_range("the reminder pool holds " + std::to_string(notifications.size()) +
                            " texts; at least 7 are needed");
  }
  const auto index = static_cast<std::size_t>(textPicker_.Range(0, static_cast<int>(ReminderDrawCount)));
  SendNotification(Time::Now().AddHours(hours), ReminderTitle, notifications[index]);
}

// Catches its own failures and only logs them, so the caller cannot tell from the call whether a
// reminder was queued.
void NotificationsManager::SendTestNotifications(int minutes) {
  try {
    if (notifications.empty()) throw std::out_of_range("the reminder pool is empty");
    const auto index = static_cast<std::size_t>(textPicker_.Range(0, static_cast<int>(notifications.size())));
    SendNotification(Time::Now().AddMinutes(minutes), ReminderTitle, notifications[index]);
    CustomDebug::Log("Notification with " + std::to_string(minutes) + " minutes queued", LogColor::Grey, LogType_::Debug);
  } catch (const std::exception& failure) {
    CustomDebug::Error(std::string("Notifications: ") + failure.what());
  }
}

void NotificationsManager::SendNotification(DateTime fireDate, const std::string& title, const std::string& message) {
  GameNotification notification;
  notification.title = title;
  notification.text = message;
  notification.smallIcon = SmallIcon;
  notification.largeIcon = LargeIcon;
  notification.fireTime = fireDate;
  std::string error;
  if (!CurrentLocalNotifications().SendNotification(notification, notificatinsChannel, &error)) {
    CustomDebug::Error("Notifications: " + error);
    return;
  }
  // Counts only what the service accepted; a refused notification is logged and returns above.
  ++sent_;
}

void NotificationsManager::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("channel", notificatinsChannel);
  sink.Set("isScheduledNotification", IsScheduledNotification());
  sink.Set("sent", sent_);
}

}  // namespace corvanta
