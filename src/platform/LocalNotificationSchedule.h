#pragma once
// The local notification service: the channels, the scheduled notifications and the tray are kept
// in "notifications.json" of the data directory, written again after every change, so what the
// game scheduled before it was closed is still there at the next start. Notifications that fell due
// while the game was closed are in the tray when it starts. A desktop shell may show each one that
// falls due (the presenter).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/LocalNotifications.h"

namespace corvanta {

class LocalNotificationSchedule final : public LocalNotifications {
 public:
  static constexpr const char* FileName = "notifications.json";
  static constexpr std::size_t MaxScheduled = 500;
  static constexpr std::size_t MaxDisplayed = 50;

  // `file` empty: kept in memory only. A damaged file is renamed aside (its problem in
  // LoadProblem()) and the service starts empty. Notifications due at `localNow` go to the tray.
  LocalNotificationSchedule(std::filesystem::path file, DateTime localNow);

  void RegisterNotificationChannel(const NotificationChannel& channel) override;
  std::optional<int> SendNotification(const GameNotification& notification, std::string_view channelId,
                                      std::string* error = nullptr) override;
  void CancelAllScheduledNotifications() override;
  void CancelAllDisplayedNotifications() override;
  std::optional<ScheduledNotification> GetLastNotificationIntent() override;
  void Tick(DateTime localNow, bool foreground) override;

  // What a desktop shows for a notification as it falls due (while the game runs).
  void SetPresenter(std::function<void(const ScheduledNotification&)> presenter) { presenter_ = std::move(presenter); }
  // A tap on a notification in the tray: it leaves the tray and is what opened the game.
  bool TapDisplayed(int id);

  const std::vector<NotificationChannel>& Channels() const { return channels_; }
  // Soonest first.
  const std::vector<ScheduledNotification>& Scheduled() const { return scheduled_; }
  const std::vector<ScheduledNotification>& Displayed() const { return displayed_; }
  const std::optional<ScheduledNotification>& PendingIntent() const { return intent_; }
  const std::string& LoadProblem() const { return loadProblem_; }
  const std::string& LastWriteError() const { return writeError_; }

  // The file's form of a channel and of a notification (its fire time as the player's clock reads it).
  static nlohmann::json ChannelJson(const NotificationChannel& channel);
  static nlohmann::json NotificationJson(const ScheduledNotification& notification);
  // The file's form, and its reader (false with the reason for anything unexpected).
  std::string Serialize() const;
  bool Parse(std::string_view text, std::string* error);

 private:
  void MoveDue(DateTime localNow, std::vector<ScheduledNotification>* fired);
  void Save();

  std::filesystem::path file_;
  std::vector<NotificationChannel> channels_;
  std::vector<ScheduledNotification> scheduled_;
  std::vector<ScheduledNotification> displayed_;
  std::optional<ScheduledNotification> intent_;
  std::function<void(const ScheduledNotification&)> presenter_;
  int nextId_ = 1;
  std::string loadProblem_;
  std::string writeError_;
};

}  // namespace corvanta
