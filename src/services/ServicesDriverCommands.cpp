/*
 * Answers driver commands about analytics events, local notifications and opened links, in JSON.
 * Each handler reads its parameters from the request, checks them, and reports a bad value or an
 * impossible operation by throwing. The notification commands go through Schedule, which insists
 * on the local implementation, and reply with the state NotificationsState collects, so a caller
 * that taps or sends a notification sees the resulting schedule and tray in the same answer.
 */
#include "services/ServicesDriverCommands.h"

#include <algorithm>
#include <limits>

#include "driverapi/DriverCommandRegistry.h"
#include "platform/AnalyticsLog.h"
#include "platform/LocalNotificationSchedule.h"
#include "platform/UrlOpener.h"
#include "services/NotificationsManager.h"

namespace corvanta {

namespace {

// Changes only the time's kind, not its clock reading, before formatting it.
std::string WallClock(DateTime time) { return DateTime::SpecifyKind(time, DateTimeKind::Unspecified).ToString(); }

// The file's form, the fire time as the driver writes dates.
DriverJson NotificationJson(const ScheduledNotification& n) {
  // The round trip through text carries the schedule's JSON over into the driver's JSON type; the
  // fire time is then overwritten in the driver's form.
  DriverJson out = DriverJson::parse(LocalNotificationSchedule::NotificationJson(n).dump());
  out["fireTime"] = WallClock(n.notification.fireTime);
  return out;
}

DriverJson ChannelJson(const NotificationChannel& c) { return DriverJson::parse(LocalNotificationSchedule::ChannelJson(c).dump()); }

// The channel, schedule and tray lists are read from the concrete local class, so any other
// implementation of the service ends in a driver error rather than a null dereference.
LocalNotificationSchedule& Schedule() {
  auto* schedule = dynamic_cast<LocalNotificationSchedule*>(&CurrentLocalNotifications());
  if (schedule == nullptr) {
    throw DriverError(DriverErrorType::couldNotPerformOperation, "the notification service of this program is not the local one");
  }
  return *schedule;
}

// The title filters the scheduled and displayed lists only; the channels and the opening
// notification are reported whatever it is.
DriverJson NotificationsState(const LocalNotificationSchedule& schedule, const std::optional<std::string>& title = std::nullopt) {
  DriverJson out = DriverJson::object();
  DriverJson channels = DriverJson::array();
  for (const NotificationChannel& c : schedule.Channels()) channels.push_back(ChannelJson(c));
  out["channels"] = std::move(channels);
  DriverJson scheduled = DriverJson::array();
  for (const ScheduledNotification& n : schedule.Scheduled())
    if (!title || n.notification.title == *title) scheduled.push_back(NotificationJson(n));
  out["scheduled"] = std::move(scheduled);
  DriverJson displayed = DriverJson::array();
  for (const ScheduledNotification& n : schedule.Displayed())
    if (!title || n.notification.title == *title) displayed.push_back(NotificationJson(n));
  out["displayed"] = std::move(displayed);
  out["openedFrom"] = schedule.PendingIntent() ? NotificationJson(*schedule.PendingIntent()) : DriverJson(nullptr);
  return out;
}

DriverJson GetAnalytics(const DriverRequest& request) {
  const std::optional<std::string> name = request.OptionalString("name");
  const std::optional<std::string> service = request.OptionalString("service");
  const std::optional<std::int64_t> max = request.OptionalInt("max");
  // Must come before the cast to an unsigned size below, where a negative value would turn into a
  // huge limit.
  if (max && *max < 0) DriverRequest::Fail("max", "must not be negative");
  const AnalyticsLog& log = CurrentAnalyticsLog();
  DriverJson events = DriverJson::array();
  for (nlohmann::json& event : log.Read()) {
    if (name && event.value("name", std::string()) != *name) continue;
    if (service && event.value("service", std::string()) != *service) continue;
    // Invalid UTF-8 in a recorded event is replaced while dumping; the default handler would throw
    // and lose the whole reply.
    events.push_back(DriverJson::parse(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
  }
  const std::size_t count = events.size();
  // Drops from the front, so the newest events stay: with 5 matches and a max of 2, the first 3
  // go. The count was taken before, so it still says 5, and a max of 0 returns just the count.
  if (max && static_cast<std::size_t>(*max) < count) {
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(count - static_cast<std::size_t>(*max)));
  }
  DriverJson out = DriverJson::object();
  out["file"] = log.File().empty() ? DriverJson(nullptr) : DriverJson(log.File().string());
  out["count"] = count;
  out["events"] = std::move(events);
  return out;
}

DriverJson GetOpenedUrls(const DriverRequest&) {
  DriverJson urls = DriverJson::array();
  for (const UrlRequest& r : UrlRequests()) {
    urls.push_back(DriverJson{{"time", r.time.ToString()}, {"url", r.url}, {"opened", r.opened}, {"refusal", r.refusal}});
  }
  return DriverJson{{"urls", std::move(urls)}};
}

}  // namespace

void RegisterServicesDriverCommands(DriverCommandRegistry& registry) {
  registry.Register("getAnalytics", GetAnalytics);
  registry.Register("getNotifications",
                    [](const DriverRequest& request) { return NotificationsState(Schedule(), request.OptionalString("title")); });
  registry.Register("tapNotification", [](const DriverRequest& request) {
    LocalNotificationSchedule& schedule = Schedule();
    const std::int64_t id = request.RequireInt("id");
    // The range is tested before the narrowing to int, so that an id such as 4294967297 cannot
    // wrap round to 1 and tap another notification. An id out of range and one absent from the
    // tray get the same error.
    if (id < 1 || id > std::numeric_limits<int>::max() || !schedule.TapDisplayed(static_cast<int>(id))) {
      throw DriverError(DriverErrorType::objectNotFound, "no notification " + std::to_string(id) + " in the tray");
    }
    return NotificationsState(schedule);
  });
  registry.Register("getOpenedUrls", GetOpenedUrls);
  registry.Register("sendTestNotification", [](const DriverRequest& request) {
    NotificationsManager* notifications = NotificationsManager::Instance();
    if (notifications == nullptr) {
      throw DriverError(DriverErrorType::couldNotPerformOperation, "no notifications manager in the current scene");
    }
    const std::int64_t minutes = request.OptionalInt("minutes").value_or(0);
    // The upper bound is one year, 60 * 24 * 365 = 525600 minutes, which also keeps the cast to
    // int below within range.
    if (minutes < 0 || minutes > 60 * 24 * 365) DriverRequest::Fail("minutes", "must be 0 to 525600");
    notifications->SendTestNotifications(static_cast<int>(minutes));
    return NotificationsState(Schedule());
  });
}

}  // namespace corvanta
